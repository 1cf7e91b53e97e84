/*
 * Builds test tones in memory and stores them as WAV files. Samples, such as those from sineRamp,
 * go to writeWav, which sends a 44-byte header and then the data through put16 and put32, so
 * numbers land low byte first whatever the machine's byte order.
 */
#include "tests/support/WavWriter.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace ovtest {

namespace {

void put16(std::ofstream& out, std::uint16_t value) {
    const char bytes[2] = {static_cast<char>(value & 0xff), static_cast<char>(value >> 8)};
    out.write(bytes, 2);
}

void put32(std::ofstream& out, std::uint32_t value) {
    put16(out, static_cast<std::uint16_t>(value & 0xffff));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace

bool writeWav(const std::string& path, const std::vector<float>& samples, unsigned rate) {
    std::error_code ignored;
    // An error here is dropped: if the folder is missing, the open below fails too.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        return false;
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // Bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the data chunk's header,
    // then the samples.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (float sample : samples) {
        // Clamping first keeps the product within -32767..32767, which fits 16 bits.
        const float clamped = sample < -1.0f ? -1.0f : (sample > 1.0f ? 1.0f : sample);
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(clamped * 32767.0f)));
    }
    return static_cast<bool>(out);
}

std::vector<float> sineRamp(float seconds, float frequency, float from, float to, unsigned rate) {
    const auto count = static_cast<std::size_t>(seconds * static_cast<float>(rate));
    std::vector<float> samples(count);
    const double pi = std::acos(-1.0);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        // The ramp stops one step short of `to`: four samples from 0 to 1 get 0, 0.25, 0.5, 0.75.
        const double amplitude = from + (to - from) * static_cast<double>(i) / count;
        samples[i] = static_cast<float>(amplitude * std::sin(2.0 * pi * frequency * t));
    }
    return samples;
}

}  // namespace ovtest
