// A mono signal in floating point, full scale at +-1. A looping buffer folds whatever is
// written past its end back onto its start, so a note that crosses the loop's end is heard
// at its beginning and the loop joins without a seam.
#pragma once

#include <cstddef>
#include <vector>

namespace soundgen {

class SampleBuffer {
public:
    /// `count` samples of silence; `looping` makes writes past the end wrap to the start.
    SampleBuffer(std::size_t count, bool looping);

    /// Adds `value` at sample `index`; outside a plain buffer it is dropped.
    void add(long index, float value);
    /// Adds every sample of `other` at the same index, scaled by `gain`.
    void mix(const SampleBuffer& other, float gain);
    /// Adds `other` delayed by `delay` samples (wrapping when looping), scaled by `gain`.
    void mixDelayed(const SampleBuffer& other, long delay, float gain);
    void scale(float gain);

    /// The largest absolute sample.
    float peak() const;
    /// The root mean square of the whole buffer.
    float rms() const;
    /// The root mean square of the loudest window of `window` samples: how loud a short
    /// sound feels, which the whole-buffer figure understates for a sound with a long tail.
    float loudestRms(std::size_t window) const;

    std::size_t size() const { return m_samples.size(); }
    bool looping() const { return m_looping; }
    const std::vector<float>& samples() const { return m_samples; }

private:
    std::vector<float> m_samples;
    bool m_looping;
};

}  // namespace soundgen
