// Writes test sounds: mono 16-bit PCM WAV files from samples in -1..1.
#pragma once

#include <string>
#include <vector>

namespace ovtest {

/// Writes `samples` (clamped to -1..1) as a mono 16-bit WAV file at `rate` samples per
/// second, making folders as needed. False when the file cannot be written.
bool writeWav(const std::string& path, const std::vector<float>& samples, unsigned rate);

/// `seconds` of a sine of `frequency` Hz whose amplitude goes linearly from `from` to `to`.
std::vector<float> sineRamp(float seconds, float frequency, float from, float to, unsigned rate);

}  // namespace ovtest
