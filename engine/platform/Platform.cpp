#include "engine/platform/Platform.h"

#include "engine/platform/StartUpNotice.h"

#include <ctime>

#ifdef _WIN32
#include <windows.h>
// timeapi.h needs the types of windows.h first.
#include <timeapi.h>

#include <vector>
#else
#include <X11/Xlib.h>
#include <sched.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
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

int releaseTimerResolution() {
    return timeEndPeriod(1) == TIMERR_NOERROR ? 0 : -1;
}

// A GUI program has no console whose Ctrl-C could reach it; its window's close button ends
// the game instead.
int installStopHandlers() {
    return 0;
}

bool stopRequested() {
    return false;
}

void requestStop() {}

const char* name() {
    return "windows";
}

std::string displayProblem() {
    return "";
}

namespace {

// Windows' own text functions take UTF-16; the engine's texts are UTF-8.
std::wstring wide(const std::string& text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (length <= 0) {
        return std::wstring(text.begin(), text.end());
    }
    std::vector<wchar_t> converted(static_cast<std::size_t>(length));
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, converted.data(), length);
    return std::wstring(converted.data());
}

}  // namespace

void showStartUpFailure(const std::string& title, const std::string& message) {
    MessageBoxW(nullptr, wide(message).c_str(), wide(title).c_str(),
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

std::tm localTime(std::time_t when) {
    std::tm local{};
    localtime_s(&local, &when);
    return local;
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

int releaseTimerResolution() {
    return 0;
}

namespace {

volatile std::sig_atomic_t g_stopRequested = 0;

// All a handler may safely do: the loop reads the flag between steps, so a signal never
// cuts a step (and a result being saved in it) short.
void onStopSignal(int) {
    g_stopRequested = 1;
}

}  // namespace

int installStopHandlers() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // reads and writes in progress go on
    const bool installed =
        sigaction(SIGINT, &action, nullptr) == 0 && sigaction(SIGTERM, &action, nullptr) == 0;
    return installed ? 0 : -1;
}

bool stopRequested() {
    return g_stopRequested != 0;
}

void requestStop() {
    g_stopRequested = 1;
}

const char* name() {
#if defined(__linux__) && defined(__GLIBC__)
    return "linux-glibc";
#elif defined(__linux__)
    return "linux";
#else
    return "unix";
#endif
}

std::string displayProblem() {
    const char* variable = std::getenv("DISPLAY");
    if (variable == nullptr || *variable == '\0') {
        return "DISPLAY is not set";
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return std::string("the display ") + variable + " cannot be reached";
    }
    XCloseDisplay(display);
    return "";
}

void showStartUpFailure(const std::string&, const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
}

std::tm localTime(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return local;
}

#endif

}  // namespace platform
}  // namespace ov
