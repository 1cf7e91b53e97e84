// Plays one layer into a buffer: the oscillator, its glide and wobble, the filter sweep and
// the envelope, sample by sample.
#pragma once

#include <cstdint>

#include "tools/soundgen/Layer.h"
#include "tools/soundgen/SampleBuffer.h"

namespace soundgen {

constexpr float SAMPLE_RATE = 44100.0f;

/// Where and how a layer sounds: the defaults play an effect's layer as written.
struct Placement {
    long firstSample = 0;     // the sample at which the layer's own start lands
    float pitchScale = 1.0f;  // multiplies the layer's pitch (an instrument's note)
    float gate = -1.0f;       // seconds held before the release; negative: as the layer says
    std::uint32_t seed = 1;   // the noise of this layer
};

/// Adds `layer` to `out` as `where` says, clipped to a plain buffer or wrapped in a loop.
void renderLayer(const Layer& layer, const Placement& where, SampleBuffer& out);

}  // namespace soundgen
