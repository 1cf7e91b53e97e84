#include "tests/support/WholeGame.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/StepCount.h"
#include "game/flow/GameEntry.h"

namespace fs = std::filesystem;

namespace ovtest {

WholeGame::WholeGame() {
    std::error_code error;
    for (const char* part : {"ov-font.ttf", "sprites", "sounds"}) {
        fs::copy(fs::path(OV_RUN_DIR) / part, fs::path(m_dir.path()) / part,
                 fs::copy_options::recursive, error);
        if (error) {
            return;
        }
    }
    m_ready = true;
}

bool WholeGame::play(const Environment& environment, const std::function<void()>& afterStep) {
    for (const auto& variable : environment) {
        setenv(variable.first.c_str(), variable.second.c_str(), 1);
    }
    runZavronis([&] {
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
