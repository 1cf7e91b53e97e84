// A sound effect: the file it is written to, how loud it should feel, and its layers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/soundgen/Layer.h"
#include "tools/soundgen/SampleBuffer.h"

namespace soundgen {

/// No sample of a written file goes above this, so nothing clips however it is mixed down.
constexpr float PEAK_LIMIT = 0.89f;
/// The window over which a short sound's loudness is judged: about one syllable.
constexpr float LOUDNESS_WINDOW_SECONDS = 0.05f;

struct Effect {
    const char* file;
    float loudness;  // dBFS of the loudest 50 ms; the game mixes effects over the music
    std::vector<Layer> layers;
};

/// The effect's layers mixed into one buffer, ending 2 ms after its last layer closes.
SampleBuffer renderEffect(const Effect& effect, std::uint32_t seed);

/// Scales `signal` so that its loudest `window` samples sit at `loudness` dBFS, or lower when
/// that would put its peak above `peakLimit`. Returns the gain applied (0 for silence).
float setLoudness(SampleBuffer& signal, float loudness, float peakLimit, std::size_t window);

/// The number of samples in the loudness window of a short effect.
std::size_t effectWindow();

}  // namespace soundgen
