// The few operating-system services the engine needs, behind one small interface.
// This folder is the only place that knows which system it runs on.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace ov {
namespace platform {

/// Milliseconds of a monotonic clock, wrapping modulo 2^32 (about every 49.7 days).
/// Only differences of two readings mean anything; take them with elapsedMs.
std::uint32_t monotonicMs();

/// Milliseconds from `earlier` to `later`, correct across a wrap of the clock and
/// free of signed overflow: the unsigned difference read as a 32-bit signed value.
inline std::int32_t elapsedMs(std::uint32_t earlier, std::uint32_t later) {
    const std::uint32_t diff = later - earlier;
    return diff <= 0x7fffffffu ? static_cast<std::int32_t>(diff)
                               : -static_cast<std::int32_t>(~diff) - 1;
}

/// Suspends the calling thread for `ms` milliseconds; 0 yields the rest of the time slice.
void sleepMs(int ms);

/// Asks for 1 ms timer resolution so that sleeps are accurate to about a millisecond.
/// 0 on success, -1 on failure. Systems whose sleeps are already that fine report success.
int requestTimerResolution();

/// Gives back the resolution taken by requestTimerResolution: 0, or -1 when the system
/// refused (nothing was taken).
int releaseTimerResolution();

/// Makes Ctrl-C (SIGINT) and SIGTERM ask the program to stop instead of killing it: the
/// handlers only raise the flag that stopRequested reads, and the game loop ends the game
/// as Escape does. 0 on success, -1 when a handler could not be installed.
int installStopHandlers();

/// Whether Ctrl-C or SIGTERM has arrived since installStopHandlers, or requestStop was called.
bool stopRequested();

/// Asks the program to stop as Ctrl-C does: for a Ctrl-C that arrives as a key (the terminal
/// display reads its keyboard in raw mode, where the key sends no signal).
void requestStop();

/// The system and its C library, whose rand sequences differ: "windows", "linux-glibc"...
const char* name();

/// Why no window can be opened, in a few words ("DISPLAY is not set"); empty when one can.
/// Windows always has its desktop; elsewhere the X display is asked once.
std::string displayProblem();

/// The calendar time `when` in the local time zone (the C library's own localtime shares
/// one buffer between threads); all fields 0 when the system cannot convert it.
std::tm localTime(std::time_t when);

}  // namespace platform
}  // namespace ov
