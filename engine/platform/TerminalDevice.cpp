#include "engine/platform/TerminalDevice.h"

#include "engine/platform/Platform.h"

#ifndef _WIN32
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#endif

namespace ov {
namespace platform {

#ifdef _WIN32

TerminalDevice::~TerminalDevice() = default;

bool TerminalDevice::available(std::string& problem) {
    problem = "the terminal display is not available on Windows";
    return false;
}

int TerminalDevice::open(std::string& problem) {
    available(problem);
    return -1;
}

void TerminalDevice::close() {}

void TerminalDevice::setRestoreSequence(const std::string&) {}

int TerminalDevice::write(const std::string&) {
    return -1;
}

int TerminalDevice::read(std::string&) {
    return -1;
}

bool TerminalDevice::size(TerminalSize&) const {
    return false;
}

bool TerminalDevice::takeResized() {
    return false;
}

bool TerminalDevice::takeResumed() {
    return false;
}

bool TerminalDevice::takeGivenBack() {
    return false;
}

void TerminalDevice::suspend() {}

#else

namespace {

constexpr int INPUT = STDIN_FILENO;
constexpr int OUTPUT = STDOUT_FILENO;
constexpr std::size_t RESTORE_CAPACITY = 512;

// Everything a signal handler needs is prepared here while the program runs normally: a
// handler only writes these bytes with write(2) and calls tcsetattr, both safe in a handler.
// The sequence has two buffers: a new one is written into the one not in use, then made
// current with one store, so a handler never sees half a sequence.
struct RestoreBytes {
    char bytes[RESTORE_CAPACITY];
    std::size_t size;
};
RestoreBytes g_restore[2];
volatile std::sig_atomic_t g_restoreIndex = 0;
termios g_found;  // the terminal's mode when the program took it
termios g_raw;
volatile std::sig_atomic_t g_taken = 0;
volatile std::sig_atomic_t g_resized = 0;
volatile std::sig_atomic_t g_resumed = 0;
volatile std::sig_atomic_t g_givenBack = 0;

const int CRASH_SIGNALS[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int CRASH_COUNT = sizeof(CRASH_SIGNALS) / sizeof(CRASH_SIGNALS[0]);
struct sigaction g_previousCrash[CRASH_COUNT];
struct sigaction g_previousStop;
struct sigaction g_previousContinue;
struct sigaction g_previousResize;
struct sigaction g_previousHangUp;

void writeAll(const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(OUTPUT, bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

void giveBack() {
    const RestoreBytes& restore = g_restore[g_restoreIndex];
    writeAll(restore.bytes, restore.size);
    tcsetattr(INPUT, TCSAFLUSH, &g_found);
    g_givenBack = 1;
}

// SA_RESETHAND has put the default action back before the handler runs, and SA_NODEFER
// leaves the signal unblocked: raised again, it ends the program as it would have ended it.
void onCrash(int signal) {
    if (g_taken) {
        giveBack();
    }
    raise(signal);
}

void onStop(int);

void installStop() {
    struct sigaction action {};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &action, nullptr);
}

// The terminal goes back to the shell, the program stops with the default action, and once
// it is continued (or at once, when its process group has no shell to stop for) the raw
// mode returns; the display sends the rest again.
void onStop(int) {
    const int savedErrno = errno;
    if (g_taken) {
        giveBack();
    }
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(SIGTSTP, &defaultAction, nullptr);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(SIGTSTP);
    sigprocmask(SIG_BLOCK, &stop, nullptr);
    installStop();
    if (g_taken) {
        tcsetattr(INPUT, TCSANOW, &g_raw);
        g_resumed = 1;
    }
    errno = savedErrno;
}

// Also after a stop the program could not see coming (SIGSTOP), when a shell may have put
// the terminal in its own mode.
void onContinue(int) {
    const int savedErrno = errno;
    if (g_taken) {
        tcsetattr(INPUT, TCSANOW, &g_raw);
        g_resumed = 1;
    }
    errno = savedErrno;
}

void onResize(int) {
    g_resized = 1;
}

// A terminal that goes away (its window closed, the connection dropped) ends the game as
// SIGTERM does, in order, so that a result being saved is not cut short.
void onHangUp(int) {
    requestStop();
}

void install(int signal, void (*handler)(int), int flags, struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signal, &action, previous);
}

void installHandlers() {
    for (int i = 0; i < CRASH_COUNT; ++i) {
        install(CRASH_SIGNALS[i], onCrash, SA_RESETHAND | SA_NODEFER, &g_previousCrash[i]);
    }
    install(SIGTSTP, onStop, SA_RESTART, &g_previousStop);
    install(SIGCONT, onContinue, SA_RESTART, &g_previousContinue);
    install(SIGWINCH, onResize, SA_RESTART, &g_previousResize);
    install(SIGHUP, onHangUp, SA_RESTART, &g_previousHangUp);
}

void removeHandlers() {
    for (int i = 0; i < CRASH_COUNT; ++i) {
        sigaction(CRASH_SIGNALS[i], &g_previousCrash[i], nullptr);
    }
    sigaction(SIGTSTP, &g_previousStop, nullptr);
    sigaction(SIGCONT, &g_previousContinue, nullptr);
    sigaction(SIGWINCH, &g_previousResize, nullptr);
    sigaction(SIGHUP, &g_previousHangUp, nullptr);
}

// Bytes only, no translation, no echo, no signals from the keyboard (the game reads Ctrl-C
// and Ctrl-Z itself, also where the keyboard protocol encodes them), and reads that return
// at once with whatever has arrived.
termios rawMode(termios mode) {
    mode.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    mode.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    mode.c_cflag |= CS8;
    mode.c_cc[VMIN] = 0;
    mode.c_cc[VTIME] = 0;
    return mode;
}

// Reports the terminal sends just before it reads the restore sequence (a pointer moving,
// a key let go) would land in the shell; they are read and dropped until the input is quiet
// for a moment, at most a fifth of a second.
void dropLateInput() {
    tcdrain(OUTPUT);
    char scratch[1024];
    for (int round = 0; round < 10; ++round) {
        pollfd input{INPUT, POLLIN, 0};
        if (poll(&input, 1, 20) <= 0 || (input.revents & POLLIN) == 0) {
            return;
        }
        if (::read(INPUT, scratch, sizeof scratch) <= 0) {
            return;
        }
    }
}

}  // namespace

TerminalDevice::~TerminalDevice() {
    close();
}

bool TerminalDevice::available(std::string& problem) {
    if (isatty(OUTPUT) == 0) {
        problem = "standard output is not a terminal";
        return false;
    }
    if (isatty(INPUT) == 0) {
        problem = "standard input is not a terminal";
        return false;
    }
    return true;
}

int TerminalDevice::open(std::string& problem) {
    if (m_open || g_taken) {
        problem = "the terminal is in use already";
        return -1;
    }
    if (!available(problem)) {
        return -1;
    }
    if (tcgetattr(INPUT, &g_found) != 0) {
        problem = std::string("the terminal's mode cannot be read (") + std::strerror(errno) + ")";
        return -1;
    }
    g_raw = rawMode(g_found);
    g_restore[0].size = 0;
    g_restore[1].size = 0;
    g_resized = 0;
    g_resumed = 0;
    g_givenBack = 0;
    installHandlers();
    g_taken = 1;
    if (tcsetattr(INPUT, TCSANOW, &g_raw) != 0) {
        problem = std::string("the terminal refuses raw mode (") + std::strerror(errno) + ")";
        g_taken = 0;
        removeHandlers();
        return -1;
    }
    m_open = true;
    return 0;
}

void TerminalDevice::close() {
    if (!m_open) {
        return;
    }
    const RestoreBytes& restore = g_restore[g_restoreIndex];
    writeAll(restore.bytes, restore.size);
    dropLateInput();
    tcsetattr(INPUT, TCSAFLUSH, &g_found);
    g_taken = 0;
    removeHandlers();
    m_open = false;
}

void TerminalDevice::setRestoreSequence(const std::string& bytes) {
    const int next = 1 - g_restoreIndex;
    RestoreBytes& spare = g_restore[next];
    spare.size = std::min(bytes.size(), RESTORE_CAPACITY);
    std::memcpy(spare.bytes, bytes.data(), spare.size);
    g_restoreIndex = next;
}

int TerminalDevice::write(const std::string& bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(OUTPUT, data, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Someone made the descriptor non-blocking: wait until the terminal takes more.
            pollfd output{OUTPUT, POLLOUT, 0};
            poll(&output, 1, 100);
            continue;
        }
        if (written <= 0) {
            return -1;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return 0;
}

int TerminalDevice::read(std::string& into) {
    char buffer[4096];
    // At most this much a call: a flood of input cannot hold the game loop up.
    for (int round = 0; round < 16; ++round) {
        pollfd input{INPUT, POLLIN, 0};
        const int ready = poll(&input, 1, 0);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return ready < 0 ? -1 : 0;
        }
        if ((input.revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
            return 0;
        }
        const ssize_t got = ::read(INPUT, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
            continue;
        }
        if (got <= 0) {
            return -1;  // hung up, or the end of a file
        }
        into.append(buffer, static_cast<std::size_t>(got));
    }
    return 0;
}

bool TerminalDevice::size(TerminalSize& size) const {
    winsize window{};
    if (ioctl(OUTPUT, TIOCGWINSZ, &window) != 0 || window.ws_col == 0 || window.ws_row == 0) {
        return false;
    }
    size.columns = window.ws_col;
    size.rows = window.ws_row;
    size.pixelWidth = window.ws_xpixel;
    size.pixelHeight = window.ws_ypixel;
    return true;
}

bool TerminalDevice::takeResized() {
    if (g_resized == 0) {
        return false;
    }
    g_resized = 0;
    return true;
}

bool TerminalDevice::takeResumed() {
    if (g_resumed == 0) {
        return false;
    }
    g_resumed = 0;
    return true;
}

bool TerminalDevice::takeGivenBack() {
    if (g_givenBack == 0) {
        return false;
    }
    g_givenBack = 0;
    return true;
}

void TerminalDevice::suspend() {
    if (m_open) {
        raise(SIGTSTP);
    }
}

#endif

}  // namespace platform
}  // namespace ov
