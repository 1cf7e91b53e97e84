// The generator's own noise source: a fixed-seed xorshift, so every build writes the same
// bytes on every machine (the C library's rand() differs between platforms).
#pragma once

#include <cstdint>

namespace soundgen {

class Rng {
public:
    /// A generator started from `seed`; a zero seed is replaced, since xorshift sticks at 0.
    explicit Rng(std::uint32_t seed);

    /// The next raw 32-bit value.
    std::uint32_t next();
    /// The next value spread evenly over [-1, 1).
    float bipolar();

private:
    std::uint32_t m_state;
};

}  // namespace soundgen
