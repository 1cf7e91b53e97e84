#include "engine/platform/Platform.h"

#ifdef _WIN32
#include <windows.h>
// timeapi.h needs the types of windows.h first.
#include <timeapi.h>
#else
#include <sched.h>
#include <cerrno>
#include <ctime>
#endif

namespace ov {
namespace platform {

#ifdef _WIN32

std::uint32_t monotonicMs() {
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    // Split the division so that counter x 1000 cannot overflow on long-running machines.
    const LONGLONG ticks = counter.QuadPart;
    const LONGLONG ms = (ticks / frequency) * 1000 + (ticks % frequency) * 1000 / frequency;
    return static_cast<std::uint32_t>(ms);
}

void sleepMs(int ms) {
    Sleep(ms < 0 ? 0 : static_cast<DWORD>(ms));
}

int requestTimerResolution() {
    return timeBeginPeriod(1) == TIMERR_NOERROR ? 0 : -1;
}

void releaseTimerResolution() {
    timeEndPeriod(1);
}

#else

std::uint32_t monotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::uint64_t ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                             static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);
}

void sleepMs(int ms) {
    if (ms <= 0) {
        sched_yield();
        return;
    }
    timespec request{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
    timespec remaining{};
    while (nanosleep(&request, &remaining) == -1 && errno == EINTR) {
        request = remaining;
    }
}

// POSIX sleeps are already fine-grained; there is nothing to request.
int requestTimerResolution() {
    return 0;
}

void releaseTimerResolution() {}

#endif

}  // namespace platform
}  // namespace ov
