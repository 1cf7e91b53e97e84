#include "tools/soundgen/Rng.h"

namespace soundgen {

Rng::Rng(std::uint32_t seed) : m_state(seed != 0 ? seed : 0x9E3779B9u) {}

std::uint32_t Rng::next() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
}

float Rng::bipolar() {
    // The top 24 bits fit a float's mantissa exactly.
    return static_cast<float>(next() >> 8) / 8388608.0f - 1.0f;
}

}  // namespace soundgen
