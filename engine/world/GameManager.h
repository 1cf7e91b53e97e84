// Owns the program's life: starts the other managers in order, runs the fixed-rate loop
// (input, step event, world update, draw unless late, sleep out the step) and stops them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Manager.h"
#include "engine/core/TimeSource.h"
#include "engine/media/InputRecorder.h"
#include "engine/media/ReplayInput.h"

namespace ov {

constexpr int FRAME_TIME_DEFAULT = 33;

/// What the last step's work cost, in wall-clock milliseconds (the benchmark of real play
/// reads it; nothing in the loop decides by it).
struct StepTimes {
    double updateMs = 0;  // the world update
    double drawMs = 0;    // drawing the world and showing the frame; 0 for a skipped draw
};

class GameManager : public Manager {
public:
    static GameManager& getInstance();
    ~GameManager() override;

    /// Starts log, display, world, resource and input managers in that order, then takes
    /// 1 ms timer resolution. -1 as soon as any of it fails; getStartUpProblem says why.
    int startUp() override;
    /// Stops input, display, world, resource and log managers in that order.
    void shutDown() override;

    /// Runs steps until the game-over flag is set at the end of one. First it warns, once,
    /// when the loaded sounds have no audio device to play on. `afterStep`, when given, is
    /// called at the end of every step (tests and benchmarks read the frame there).
    void run(const std::function<void()>& afterStep = {});

    /// Records every step from now on to `path`, with `header`, until shut-down. -1 (logged)
    /// when the file cannot be created: the game then goes on unrecorded. After start-up.
    int startRecording(const std::string& path, const RecordingHeader& header);
    /// Plays `steps` back in place of the window's input, from the next step on: the
    /// recorded decisions replace the clock, and the steps take 1 / `speed` of their time;
    /// a speed of 0 runs them without sleeping and without vertical sync. After start-up.
    void startReplay(std::vector<StepInput> steps, int speed);
    /// Whether a replay is being played.
    bool isReplaying() const { return m_replay != nullptr; }
    /// The cost of the last step's update and draw.
    const StepTimes& getLastStepTimes() const { return m_stepTimes; }
    /// One step of the loop, as run() runs it (tests drive the loop step by step).
    void step();

    void setGameOver(bool gameOver = true);
    bool getGameOver() const { return m_gameOver; }
    int getFrameTime() const { return m_frameTime; }
    /// Steps completed since start-up (the same count as elapsedSteps).
    int getStepCount() const;

    /// Replaces the loop's clock and sleep (tests); the platform's is the default.
    void setTimeSource(TimeSource& source);

private:
    GameManager();
    bool decideDraw() const;
    bool decideStop() const;
    void recordStep(bool drawn, bool stopped);
    void sleepOutStep(int elapsed);

    TimeSource* m_timeSource;
    Clock m_clock;
    bool m_gameOver = true;
    int m_frameTime = FRAME_TIME_DEFAULT;
    int m_stepOverflow = 0;
    std::unique_ptr<InputRecorder> m_recorder;
    std::unique_ptr<ReplayInput> m_replay;
    int m_replaySpeed = 1;
    StepTimes m_stepTimes;
};

}  // namespace ov
