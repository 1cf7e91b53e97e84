// A stopwatch in whole milliseconds over a TimeSource.
#pragma once

#include <cstdint>

#include "engine/core/TimeSource.h"

namespace ov {

class Clock {
public:
    /// Starts measuring at once.
    explicit Clock(TimeSource& source = TimeSource::platform());

    /// Milliseconds since the last restart; restarts the measurement.
    int delta();
    /// Milliseconds since the last restart, without restarting.
    int split() const;

private:
    TimeSource* m_source;
    std::uint32_t m_previousTime;
};

}  // namespace ov
