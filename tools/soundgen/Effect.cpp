/*
 * Renders an effect's layers into one buffer long enough for the last to end, and scales a
 * finished signal to a wanted loudness.
 */
#include "tools/soundgen/Effect.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/Voice.h"

namespace soundgen {

SampleBuffer renderEffect(const Effect& effect, std::uint32_t seed) {
    float end = 0.0f;
    for (const Layer& layer : effect.layers) {
        end = std::max(end, layer.start + layer.length);
    }
    const float tail = 0.002f;
    SampleBuffer out(static_cast<std::size_t>(std::ceil((end + tail) * SAMPLE_RATE)), false);
    for (std::size_t i = 0; i < effect.layers.size(); ++i) {
        // Each layer gets its own seed, and the same starting seed gives the same seeds again.
        Placement where;
        where.seed = seed + static_cast<std::uint32_t>(i);
        renderLayer(effect.layers[i], where, out);
    }
    return out;
}

std::size_t effectWindow() {
    return static_cast<std::size_t>(LOUDNESS_WINDOW_SECONDS * SAMPLE_RATE);
}

float setLoudness(SampleBuffer& signal, float loudness, float peakLimit, std::size_t window) {
    float level = signal.loudestRms(window);
    float peak = signal.peak();
    if (level <= 0.0f || peak <= 0.0f) {
        return 0.0f;
    }
    // Loudness is in decibels: -20 asks for 0.1, so a level of 0.2 gives gain 0.5, unless the peak
    // limit allows less.
    float gain = std::min(std::pow(10.0f, loudness / 20.0f) / level, peakLimit / peak);
    signal.scale(gain);
    return gain;
}

}  // namespace soundgen
