// Why the engine could not start, in terms a program can pass on to its player: which part
// failed and, where the system gave one, the system's own reason ("Permission denied").
#pragma once

#include <string>

namespace ov {

enum class StartUpFailure {
    NONE,         // started, or not tried yet
    LOG_FILE,     // the log file cannot be opened for writing
    FONT,         // the font file is missing or unreadable
    NO_DISPLAY,   // there is no display to open the window on
    WINDOW,       // the window could not be made
    NO_TERMINAL,  // the terminal display was asked for, but there is no terminal it can draw on
    OTHER,        // another manager, or the timer resolution; the log says which
};

struct StartUpProblem {
    StartUpFailure failure = StartUpFailure::NONE;
    /// The system's words for it, when it gave any; empty otherwise.
    std::string reason;
};

}  // namespace ov
