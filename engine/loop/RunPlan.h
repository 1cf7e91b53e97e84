// What the environment asks of a run, for any game on the engine: `<PREFIX>_REPLAY=FILE`
// plays a recording back (its seed replaces every other), `<PREFIX>_RECORD=FILE` records the
// game being played, `<PREFIX>_REPLAY_SPEED` sets the replay's pace (1 to 1000 times, or
// max), and `<PREFIX>_SEED=N` seeds a game that is not a replay. The entry makes the plan
// before start-up, seeds the random generator from it and starts it after start-up.
#pragma once

#include <string>

#include "engine/loop/RecordedSteps.h"

namespace ov {

class RunPlan {
public:
    /// Reads the variables and the recording to replay, and checks the recording's header
    /// against this build and the display as configured now. Before start-up; logs nothing.
    static RunPlan fromEnvironment(const std::string& prefix);

    /// The seed of every random choice: the recording's, the number in `<PREFIX>_SEED`, or
    /// the time in whole seconds.
    unsigned getSeed() const { return m_seed; }
    /// Whether a recording is to be replayed (also a damaged one, up to its last good step).
    bool replays() const { return m_replays; }
    /// After start-up: logs why a replay was refused or where it is damaged, then starts the
    /// replay in place of the display's input, or else the recording, if asked for.
    void start();

private:
    RunPlan() = default;
    int replaySpeed() const;

    std::string m_prefix;
    std::string m_replayFile;
    std::string m_recordFile;
    std::string m_speed;
    RecordedSteps m_steps;  // of the recording to replay
    bool m_replays = false;
    bool m_damaged = false;  // the recording stops at a damaged step
    std::string m_problem;   // why it is refused, or where it is damaged
    unsigned m_seed = 0;
};

}  // namespace ov
