// Writes a signal as a canonical 44-byte-header RIFF WAVE file of 16-bit PCM, mono.
#pragma once

#include <string>

#include "tools/soundgen/SampleBuffer.h"

namespace soundgen {

/// Writes `signal` (clamped to full scale) to `path` at `sampleRate`. Returns 0, or -1 when
/// the file cannot be written.
int writeWav(const std::string& path, const SampleBuffer& signal, int sampleRate);

}  // namespace soundgen
