// The whole game as the program entry runs it, in a fresh copy of the run directory that
// becomes the working directory: start-up with the environment given, the game loop with a
// look after every step, shut-down. For tests and tools that record or replay a game.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ReplayTrace.h"
#include "tests/support/TempDir.h"

namespace ovtest {

using Environment = std::vector<std::pair<std::string, std::string>>;

class WholeGame {
public:
    /// Copies the run directory's font, sprites and sounds; check ready().
    WholeGame();
    bool ready() const { return m_ready; }
    const TempDir& dir() const { return m_dir; }

    /// Sets `environment` and runs the whole game, sampling the frames into the trace after
    /// every step and then calling `afterStep`. The trace then holds the log too. False
    /// when the game did not run a step.
    bool play(const Environment& environment, const std::function<void()>& afterStep = {});
    const ReplayTrace& trace() const { return m_trace; }

private:
    TempDir m_dir;
    bool m_ready = false;
    ReplayTrace m_trace;
};

}  // namespace ovtest
