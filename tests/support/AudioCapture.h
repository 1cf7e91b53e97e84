// Records what the program plays: points OpenAL Soft at its wave-file backend (a config
// file and ALSOFT_CONF) and reads the recording back. OpenAL Soft reads its configuration
// once per process, so make the capture before any SFML audio object exists; the file is
// complete only once every SFML audio object is gone (the device closes with the last).
#pragma once

#include <string>
#include <vector>

namespace ovtest {

/// How the program that plays names files: as this system does, or as a Windows program
/// under Wine sees this system's files (drive Z:, backslashes).
enum class PathForm { NATIVE, WINE };

/// `path` (absolute) in the form `form`.
std::string pathIn(PathForm form, const std::string& path);

class AudioCapture {
public:
    /// The wave-file device writing `folder`/out.wav at 44100 Hz, 16-bit stereo; the
    /// configuration names its files in `form`, for the program that reads it.
    explicit AudioCapture(const std::string& folder, PathForm form = PathForm::NATIVE);
    /// Another set of drivers (such as "null" or a name no backend has) and no recording.
    AudioCapture(const std::string& folder, const std::string& drivers);

    /// The recording as one level per sample frame: the larger magnitude of its channels,
    /// in 0..1. False when there is no readable recording.
    bool readLevels(std::vector<float>& levels) const;
    /// The recording's levels (magnitudes, 0..1) channel by channel: left, right. False
    /// when there is no readable recording.
    bool readChannels(std::vector<std::vector<float>>& channels) const;
    /// Samples per second of the recording.
    static unsigned rate() { return 44100; }

private:
    void configure(const std::string& folder, const std::string& text,
                   PathForm form = PathForm::NATIVE);

    std::string m_recording;
};

/// The largest level in each window of `window` frames.
std::vector<float> envelope(const std::vector<float>& levels, std::size_t window);

}  // namespace ovtest
