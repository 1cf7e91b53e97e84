/*
 * Writes an OpenAL Soft configuration, names it in ALSOFT_CONF, and later parses the WAV file that
 * the wave driver produced. readChannels() does the parsing and gives magnitudes per channel;
 * readLevels() folds these into one level per frame, and envelope() reduces such levels to peaks
 * per window. The constructor has to run before the audio device is opened, and the reading
 * belongs after it is closed.
 */
#include "tests/support/AudioCapture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace ovtest {

namespace {

// Little-endian, as WAV stores its numbers: bytes 34 12 (hex) give 0x1234. The cast to unsigned
// char keeps bytes from 0x80 up from being sign-extended; the caller makes sure that both bytes
// exist.
std::uint32_t get16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

std::uint32_t get32(const std::string& bytes, std::size_t at) {
    return get16(bytes, at) | get16(bytes, at + 2) << 16;
}

struct Format {
    unsigned tag = 0;  // 1 integer PCM, 3 float
    unsigned channels = 0;
    unsigned bits = 0;
};

// One sample as -1..1, from 16-bit or 32-bit integers or 32-bit floats.
float sampleAt(const std::string& bytes, std::size_t at, const Format& format) {
    if (format.tag == 3 && format.bits == 32) {
        // The four bytes are the float's bit pattern, so they are copied rather than converted as
        // a number.
        const std::uint32_t raw = get32(bytes, at);
        float value = 0.0f;
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }
    if (format.bits == 16) {
        // The cast to int16_t brings the sign back: 0xFFFF becomes -1. Dividing by 32768 maps the
        // lowest value, -32768, to exactly -1.
        return static_cast<float>(static_cast<std::int16_t>(get16(bytes, at))) / 32768.0f;
    }
    return static_cast<float>(static_cast<std::int32_t>(get32(bytes, at))) / 2147483648.0f;
}

}  // namespace

std::string pathIn(PathForm form, const std::string& path) {
    if (form == PathForm::NATIVE) {
        return path;
    }
    // /tmp/out.wav becomes Z:\tmp\out.wav.
    std::string windows = "Z:" + path;
    std::replace(windows.begin(), windows.end(), '/', '\\');
    return windows;
}

AudioCapture::AudioCapture(const std::string& folder, PathForm form)
    : m_recording(folder + "/out.wav") {
    configure(folder,
              "[general]\ndrivers=wave\nfrequency=44100\nchannels=stereo\n"
              "sample-type=int16\n[wave]\nfile=" +
                  pathIn(form, m_recording) + "\n",
              form);
}

AudioCapture::AudioCapture(const std::string& folder, const std::string& drivers) {
    configure(folder, "[general]\ndrivers=" + drivers + "\n");
}

void AudioCapture::configure(const std::string& folder, const std::string& text, PathForm form) {
    const std::string path = folder + "/alsoft.conf";
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the environment names the file. The file is opened by its native path; only the name handed
    // to the player takes the other form.
    std::ofstream(path) << text;
#ifdef _WIN32
    static_cast<void>(form);  // a Windows test names its files as Windows does anyway
    _putenv_s("ALSOFT_CONF", path.c_str());
#else
    setenv("ALSOFT_CONF", pathIn(form, path).c_str(), 1);
#endif
}

bool AudioCapture::readChannels(std::vector<std::vector<float>>& channels) const {
    std::ifstream in(m_recording, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened gives no bytes and fails here as well. Each failure returns
    // before `channels` is touched, so the caller's vector keeps its old contents.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return false;
    }
    Format format;
    // Walks the chunks, each with a four-byte id and a four-byte size, and skips those it does not
    // know.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        std::size_t size = get32(bytes, at + 4);
        at += 8;
        if (id == "fmt " && size >= 16 && at + size <= bytes.size()) {
            format.tag = get16(bytes, at);
            format.channels = get16(bytes, at + 2);
            format.bits = get16(bytes, at + 14);
            // 0xfffe marks the extensible format, whose real tag comes later in the chunk; reading
            // bytes 24 and 25 needs a size of at least 26.
            if (format.tag == 0xfffe && size >= 26) {
                format.tag = get16(bytes, at + 24);  // the sub-format's first two bytes
            }
        } else if (id == "data") {
            // The sizes are written when the device closes; without them read to the end.
            if (size == 0 || at + size > bytes.size()) {
                size = bytes.size() - at;
            }
            // Also catches a data chunk that comes before any format chunk, as the channel count
            // is then still 0.
            if (format.channels == 0 || (format.bits != 16 && format.bits != 32)) {
                return false;
            }
            const std::size_t sampleBytes = format.bits / 8;
            const std::size_t frameBytes = sampleBytes * format.channels;
            channels.assign(format.channels, {});
            // A frame is one sample of each channel, 4 bytes for 16-bit stereo. An incomplete
            // frame at the end is left out, so all channels get the same length.
            for (std::size_t frame = at; frame + frameBytes <= at + size; frame += frameBytes) {
                for (unsigned c = 0; c < format.channels; ++c) {
                    channels[c].push_back(
                        std::fabs(sampleAt(bytes, frame + c * sampleBytes, format)));
                }
            }
            return true;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 6.
        at += size + (size & 1);
    }
    return false;
}

bool AudioCapture::readLevels(std::vector<float>& levels) const {
    std::vector<std::vector<float>> channels;
    if (!readChannels(channels)) {
        return false;
    }
    // A successful read has at least one channel, and all are equally long, so the indexes below
    // hold. Levels of 0.2 left and 0.5 right give 0.5.
    levels = channels[0];
    for (std::size_t c = 1; c < channels.size(); ++c) {
        for (std::size_t i = 0; i < levels.size(); ++i) {
            levels[i] = std::fmax(levels[i], channels[c][i]);
        }
    }
    return true;
}

std::vector<float> envelope(const std::vector<float>& levels, std::size_t window) {
    std::vector<float> peaks;
    // Only full windows count: 1000 levels with a window of 441 give two peaks, and the last 118
    // levels are dropped. `window` must be at least 1, or `start` would never advance.
    for (std::size_t start = 0; start + window <= levels.size(); start += window) {
        float peak = 0.0f;
        for (std::size_t i = start; i < start + window; ++i) {
            peak = std::fmax(peak, levels[i]);
        }
        peaks.push_back(peak);
    }
    return peaks;
}

}  // namespace ovtest
