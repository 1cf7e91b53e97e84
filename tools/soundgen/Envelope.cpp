#include "tools/soundgen/Envelope.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// Falls from 1 to 0 as u goes from 0 to 1, steeply at first for curves above 1.
float fall(float u, float curve) {
    return std::pow(1.0f - std::clamp(u, 0.0f, 1.0f), curve);
}

float heldLevel(const Envelope& e, float t, float gate) {
    if (t < e.attack) {
        return t / e.attack;
    }
    float decay = e.decay > 0.0f ? e.decay : gate - e.attack;
    if (decay <= 0.0f) {
        return e.sustain;
    }
    return e.sustain + (1.0f - e.sustain) * fall((t - e.attack) / decay, e.curve);
}

}  // namespace

float Envelope::level(float t, float gate) const {
    if (t < 0.0f) {
        return 0.0f;
    }
    if (t < gate) {
        return heldLevel(*this, t, gate);
    }
    if (release <= 0.0f) {
        return 0.0f;
    }
    return heldLevel(*this, gate, gate) * fall((t - gate) / release, curve);
}

}  // namespace soundgen
