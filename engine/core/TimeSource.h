// Where the game loop gets its time and how it waits. The default reads the platform's
// monotonic clock and really sleeps; tests install a fake whose sleep advances its clock.
#pragma once

#include <cstdint>

namespace ov {

class TimeSource {
public:
    virtual ~TimeSource() = default;
    /// Milliseconds of a monotonic clock, wrapping modulo 2^32.
    virtual std::uint32_t nowMs() = 0;
    /// Suspends the loop for `ms` milliseconds (0 included).
    virtual void sleepMs(int ms) = 0;

    /// The platform's clock and sleep.
    static TimeSource& platform();
};

}  // namespace ov
