/*
 * Runs the game inside the test's own process and gathers its trace: the variables are set first,
 * frames are sampled from the step callback, and the step count and log are taken once the run has
 * returned.
 */
#include "tests/support/WholeGame.h"

#include <cstdlib>

#include "engine/core/StepCount.h"
#include "game/flow/GameEntry.h"

namespace ovtest {

WholeGame::WholeGame() : m_ready(copyRunDirectory(m_dir.path())) {}

bool WholeGame::play(const Environment& environment, const std::function<void()>& afterStep) {
    for (const auto& variable : environment) {
#ifdef _WIN32
        _putenv_s(variable.first.c_str(), variable.second.c_str());
#else
        setenv(variable.first.c_str(), variable.second.c_str(), 1);
#endif
    }
    runZavronis([&] {
        // The count already includes the step just run, so the first step is sampled as 0.
        sampleFrame(ov::elapsedSteps() - 1, m_trace);
        if (afterStep) {
            afterStep();
        }
    });
    m_trace.steps = ov::elapsedSteps();
    m_trace.log = comparableLog(m_dir.read("orvane.log"));
    return m_trace.steps > 0;
}

}  // namespace ovtest
