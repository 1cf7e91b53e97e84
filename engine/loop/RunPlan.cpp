/*
 * Turns environment variables into one run's choices: play a recording back, record the game, or
 * just play. The work is split around start-up: fromEnvironment() loads and checks the recording
 * and settles the seed, while start() does the logging and hands the steps or the recording's
 * header to the GameManager. Between the two, the plan's fields carry the outcome, including the
 * problem text that start() reports. A refused replay doesn't stop the game, which then runs on
 * its own seed and may still be recorded.
 */
#include "engine/loop/RunPlan.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/LogManager.h"
#include "engine/loop/GameManager.h"
#include "engine/loop/RecordingFormat.h"
#include "engine/loop/ReplayInput.h"
#include "engine/media/DisplayManager.h"

namespace ov {

namespace {

// An unset variable and an empty one both come back as "", so callers only need to test empty().
std::string environment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value != nullptr ? value : "";
}

RecordingHeader thisBuild(unsigned seed) {
    const DisplayManager& display = DisplayManager::getInstance();
    return currentHeader(seed, display.getHorizontal(), display.getVertical(),
                         display.getHorizontalPixels(), display.getVerticalPixels());
}

// The number in `fixed` when it holds one, for tests that replay one game; else the time.
unsigned chosenSeed(const std::string& fixed) {
    // Without this test an empty text would pass the check below, since strtoul stops at its end
    // at once, and the seed would be 0 instead of the time. "42" gives 42; "42x" stops at the x
    // and falls through to the time.
    if (!fixed.empty()) {
        char* end = nullptr;
        const unsigned long seed = std::strtoul(fixed.c_str(), &end, 10);
        if (*end == '\0') {
            return static_cast<unsigned>(seed);
        }
    }
    return static_cast<unsigned>(std::time(nullptr));
}

// Whether two paths name one file: by any spelling or link when it exists, by the same
// place when it does not.
bool namesOneFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::equivalent(a, b, error)) {
        return true;
    }
    std::error_code otherError;
    const fs::path placeOfA = fs::weakly_canonical(fs::absolute(a, error), error);
    const fs::path placeOfB = fs::weakly_canonical(fs::absolute(b, otherError), otherError);
    // Equal spellings match even when neither path can be resolved. Otherwise both must resolve:
    // "run.rec" and "./run.rec" give the same place before the file exists.
    return a == b || (!error && !otherError && placeOfA == placeOfB);
}

}  // namespace

RunPlan RunPlan::fromEnvironment(const std::string& prefix) {
    RunPlan plan;
    plan.m_prefix = prefix;
    plan.m_replayFile = environment(prefix + "_REPLAY");
    plan.m_recordFile = environment(prefix + "_RECORD");
    plan.m_speed = environment(prefix + "_REPLAY_SPEED");
    // The recording is read before anything starts: its seed comes first.
    Recording recording;
    // Starting as REFUSED lets a run without a replay file take the same path below as a refused
    // one.
    RecordingRead read = RecordingRead::REFUSED;
    if (!plan.m_replayFile.empty()) {
        read = ReplayInput::load(plan.m_replayFile, recording, plan.m_problem);
    }
    if (read != RecordingRead::REFUSED) {
        // The recording's own seed goes into the expected header, so the seed can't count as a
        // difference. A damaged recording is checked too, and a mismatch then replaces its damage
        // text.
        const std::string mismatch =
            headerMismatch(recording.header, thisBuild(recording.header.seed));
        if (!mismatch.empty()) {
            read = RecordingRead::REFUSED;
            plan.m_problem = mismatch;
        }
    }
    plan.m_replays = read != RecordingRead::REFUSED;
    plan.m_damaged = read == RecordingRead::DAMAGED;
    if (plan.m_replays) {
        plan.m_steps = std::move(recording.steps);
    }
    // Only the steps were moved out above, so the header's seed is still there to read.
    plan.m_seed =
        plan.m_replays ? recording.header.seed : chosenSeed(environment(prefix + "_SEED"));
    return plan;
}

// Call this once: a replay moves the steps out of the plan. A replay also takes precedence over
// recording, so the record file is then ignored.
void RunPlan::start() {
    LogManager& log = LogManager::getInstance();
    GameManager& game = GameManager::getInstance();
    if (!m_replayFile.empty() && !replays()) {
        log.writeLog(LOG_ERROR,
                     "ERROR: Cannot replay '%s': %s. The game starts without the replay.",
                     m_replayFile.c_str(), m_problem.c_str());
    }
    if (replays()) {
        if (m_damaged) {
            log.writeLog(LOG_ERROR,
                         "ERROR: The replay '%s' is damaged: %s. It plays up to that step.",
                         m_replayFile.c_str(), m_problem.c_str());
        }
        log.writeLog(LOG_INFO, "Replaying the game from '%s'.", m_replayFile.c_str());
        game.startReplay(std::move(m_steps), replaySpeed());
    } else if (!m_recordFile.empty() && !m_replayFile.empty() &&
               namesOneFile(m_recordFile, m_replayFile)) {
        // The recording named for replay, refused or not, is never written over.
        log.writeLog(LOG_ERROR,
                     "WARNING: Not recording to '%s': it is the file named for the replay. The "
                     "game plays without recording.",
                     m_recordFile.c_str());
    } else if (!m_recordFile.empty()) {
        game.startRecording(m_recordFile, thisBuild(m_seed));
    }
}

// N times as fast (1 when unset), or "max": no sleep at all (0).
int RunPlan::replaySpeed() const {
    if (m_speed.empty()) {
        return 1;
    }
    if (m_speed == "max") {
        return 0;
    }
    char* end = nullptr;
    const long times = std::strtol(m_speed.c_str(), &end, 10);
    // "4" gives 4; "2.5" stops at the point, and "0" and "1001" are out of range, so these warn
    // and play at 1. The upper bound also makes the cast to int below lossless.
    if (*end != '\0' || times < 1 || times > 1000) {
        LogManager::getInstance().writeLog(
            LOG_ERROR,
            "WARNING: %s_REPLAY_SPEED '%s' is neither a number from 1 to 1000 nor max; "
            "replaying at 1.",
            m_prefix.c_str(), m_speed.c_str());
        return 1;
    }
    return static_cast<int>(times);
}

}  // namespace ov
