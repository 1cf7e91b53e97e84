/*
 * Forwards the time interface to the platform's clock and sleep.
 */
#include "engine/core/TimeSource.h"

#include "engine/platform/Platform.h"

namespace ov {

namespace {

class PlatformTimeSource : public TimeSource {
public:
    std::uint32_t nowMs() override { return platform::monotonicMs(); }
    void sleepMs(int ms) override { platform::sleepMs(ms); }
};

}  // namespace

TimeSource& TimeSource::platform() {
    // Built on first use, so static initialisers can call this too.
    static PlatformTimeSource source;
    return source;
}

}  // namespace ov
