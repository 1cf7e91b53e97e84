/*
 * Builds the whole file in memory, header first and samples after, then writes it in one go. The
 * sizes in the header are worked out from the sample count beforehand, so nothing has to be
 * patched later.
 */
#include "tools/soundgen/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace soundgen {

namespace {

// RIFF is little-endian whatever the machine, so every field is written byte by byte.
void put(std::vector<char>& bytes, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

// Copies exactly four characters without the terminating zero, so a tag must be at least that
// long.
void putTag(std::vector<char>& bytes, const char* tag) {
    bytes.insert(bytes.end(), tag, tag + 4);
}

std::uint16_t toPcm(float sample) {
    // Scaling both signs by 32767 keeps +1 within 16 bits; -1 becomes -32767.
    long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
}

}  // namespace

int writeWav(const std::string& path, const SampleBuffer& signal, int sampleRate) {
    const std::uint32_t channels = 1;
    const std::uint32_t bytesPerSample = 2;
    std::uint32_t dataSize = static_cast<std::uint32_t>(signal.size()) * bytesPerSample;
    std::vector<char> bytes;
    bytes.reserve(44 + dataSize);
    putTag(bytes, "RIFF");
    // This size leaves out the first tag and the field itself, 8 of the 44 header bytes: 100
    // samples give 36 + 200 = 236.
    put(bytes, 36 + dataSize, 4);
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    put(bytes, 16, 4);
    put(bytes, 1, 2);  // integer PCM
    put(bytes, channels, 2);
    put(bytes, static_cast<std::uint32_t>(sampleRate), 4);
    put(bytes, static_cast<std::uint32_t>(sampleRate) * channels * bytesPerSample, 4);
    put(bytes, channels * bytesPerSample, 2);
    put(bytes, 8 * bytesPerSample, 2);
    putTag(bytes, "data");
    put(bytes, dataSize, 4);
    for (float sample : signal.samples()) {
        put(bytes, toPcm(sample), 2);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a late write error shows in the state tested
    // next, as does a failed open.
    file.close();
    return file ? 0 : -1;
}

}  // namespace soundgen
