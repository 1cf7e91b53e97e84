/*
 * Holds a signal's samples, mixes signals together and measures how loud they are. Mixing goes
 * through add one sample at a time, so the choice between wrapping and dropping is made in one
 * place. An empty buffer ignores writes and measures as 0.
 */
#include "tools/soundgen/SampleBuffer.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

SampleBuffer::SampleBuffer(std::size_t count, bool looping)
    : m_samples(count, 0.0f), m_looping(looping) {}

void SampleBuffer::add(long index, float value) {
    long count = static_cast<long>(m_samples.size());
    if (count == 0) {
        return;
    }
    if (m_looping) {
        // The % operator keeps the sign of a negative index, so the count is added and the
        // remainder taken again: with 10 samples, -3 becomes 7 and 23 becomes 3.
        index = ((index % count) + count) % count;
    } else if (index < 0 || index >= count) {
        return;
    }
    m_samples[static_cast<std::size_t>(index)] += value;
}

void SampleBuffer::mix(const SampleBuffer& other, float gain) {
    mixDelayed(other, 0, gain);
}

void SampleBuffer::mixDelayed(const SampleBuffer& other, long delay, float gain) {
    for (std::size_t i = 0; i < other.size(); ++i) {
        add(static_cast<long>(i) + delay, other.m_samples[i] * gain);
    }
}

void SampleBuffer::scale(float gain) {
    for (float& sample : m_samples) {
        sample *= gain;
    }
}

float SampleBuffer::peak() const {
    float peak = 0.0f;
    for (float sample : m_samples) {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

float SampleBuffer::rms() const {
    if (m_samples.empty()) {
        return 0.0f;
    }
    double sum = 0.0;
    for (float sample : m_samples) {
        sum += static_cast<double>(sample) * sample;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(m_samples.size())));
}

float SampleBuffer::loudestRms(std::size_t window) const {
    // At least 1, so that an empty buffer does not divide by zero, and at most the whole buffer,
    // where the result matches rms().
    window = std::clamp<std::size_t>(window, 1, std::max<std::size_t>(m_samples.size(), 1));
    double sum = 0.0;
    double loudest = 0.0;
    for (std::size_t i = 0; i < m_samples.size(); ++i) {
        sum += static_cast<double>(m_samples[i]) * m_samples[i];
        // Dropping the sample that leaves the window keeps this to one pass, whatever the window's
        // length.
        if (i >= window) {
            sum -= static_cast<double>(m_samples[i - window]) * m_samples[i - window];
        }
        loudest = std::max(loudest, sum);
    }
    return static_cast<float>(std::sqrt(std::max(loudest, 0.0) / static_cast<double>(window)));
}

}  // namespace soundgen
