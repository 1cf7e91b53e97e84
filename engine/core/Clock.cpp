/*
 * Measures time between readings of a borrowed source, which must outlive the clock.
 */
#include "engine/core/Clock.h"

#include "engine/platform/Platform.h"

namespace ov {

Clock::Clock(TimeSource& source) : m_source(&source), m_previousTime(source.nowMs()) {}

int Clock::delta() {
    // One reading ends this interval and starts the next, so no time falls between them.
    const std::uint32_t now = m_source->nowMs();
    const int elapsed = platform::elapsedMs(m_previousTime, now);
    m_previousTime = now;
    return elapsed;
}

int Clock::split() const {
    return platform::elapsedMs(m_previousTime, m_source->nowMs());
}

}  // namespace ov
