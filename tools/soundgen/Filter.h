// A state-variable filter (the trapezoidal form), which stays stable while its cutoff is
// swept every sample: the sweeps are what make a whoosh or a surge.
#pragma once

namespace soundgen {

enum class FilterShape { NONE, LOWPASS, HIGHPASS, BANDPASS };

class Filter {
public:
    /// A filter of `shape`; `resonance` is its Q (0.7 is flat, higher rings at the cutoff).
    Filter(FilterShape shape, float resonance);

    /// Filters one sample at `cutoffHz` (kept below the Nyquist limit) and returns it.
    float process(float input, float cutoffHz, float sampleRate);

private:
    void tune(float cutoffHz, float sampleRate);

    FilterShape m_shape;
    float m_damping;
    float m_cutoff = -1.0f;  // the coefficients below are for this cutoff
    float m_a1 = 0.0f;
    float m_a2 = 0.0f;
    float m_a3 = 0.0f;
    float m_state1 = 0.0f;
    float m_state2 = 0.0f;
};

}  // namespace soundgen
