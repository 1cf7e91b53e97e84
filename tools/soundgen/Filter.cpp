/*
 * Filters a stream one sample at a time: a call mixes the input with two stored states and moves
 * them on, so a filter belongs to one signal, fed in order.
 */
#include "tools/soundgen/Filter.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

Filter::Filter(FilterShape shape, float resonance)
    : m_shape(shape), m_damping(1.0f / std::max(resonance, 0.1f)) {}

float Filter::process(float input, float cutoffHz, float sampleRate) {
    if (m_shape == FilterShape::NONE) {
        return input;
    }
    // Only a change of cutoff retunes, so one filter must see the same sample rate throughout.
    if (cutoffHz != m_cutoff) {
        tune(cutoffHz, sampleRate);
    }
    float v3 = input - m_state2;
    float band = m_a1 * m_state1 + m_a2 * v3;
    float low = m_state2 + m_a2 * m_state1 + m_a3 * v3;
    m_state1 = 2.0f * band - m_state1;
    m_state2 = 2.0f * low - m_state2;
    switch (m_shape) {
        case FilterShape::LOWPASS:
            return low;
        case FilterShape::HIGHPASS:
            return input - m_damping * band - low;
        case FilterShape::BANDPASS:
            return band;
        case FilterShape::NONE:
            break;
    }
    return input;
}

// Most layers hold their cutoff, so the tangent is worked out only when it moves.
void Filter::tune(float cutoffHz, float sampleRate) {
    const float pi = 3.14159265f;
    m_cutoff = cutoffHz;
    // The clamp keeps the angle short of pi/2, where the tangent blows up; at 48000 Hz it stops at
    // 21600.
    float g = std::tan(pi * std::clamp(cutoffHz, 10.0f, sampleRate * 0.45f) / sampleRate);
    m_a1 = 1.0f / (1.0f + g * (g + m_damping));
    m_a2 = g * m_a1;
    m_a3 = g * m_a2;
}

}  // namespace soundgen
