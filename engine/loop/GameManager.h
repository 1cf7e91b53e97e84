// Owns the program's life: starts the other managers in order, runs the fixed-rate loop and
// stops them. One step: the input source's input, handed to the input manager, which sends
// it to the world; the step event; the world update; the draw unless the step is late; the
// sleep out of the step; and the record of the step when recording. A closed window, a
// source with no more input, Escape or a stop signal ends the game at the end of a step.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Manager.h"
#include "engine/core/TimeSource.h"
#include "engine/loop/RecordedSteps.h"
#include "engine/loop/StepRecord.h"
#include "engine/media/InputManager.h"

namespace ov {

class InputRecorder;
class InputSource;
class ReplayInput;
class TerminalInput;
class WindowInput;
struct RecordingHeader;

constexpr int FRAME_TIME_DEFAULT = 33;

/// What the last step's work cost, in wall-clock milliseconds (the benchmark of real play
/// reads it; nothing in the loop decides by it).
struct StepTimes {
    double inputMs = 0;   // taking the step's input (the window's or the recording's)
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
    /// Plays `steps` back in place of the display's input, from the next step on: the
    /// recorded decisions replace the clock, and the steps take 1 / `speed` of their time;
    /// a speed of 0 runs them without sleeping and without vertical sync. After start-up.
    void startReplay(RecordedSteps steps, int speed);
    /// Reads every step's input from `source` (not owned) instead of the display's own
    /// (the window's or the terminal's); null goes back to the display's. Kept through
    /// start-up, dropped at shut-down.
    void setInputSource(InputSource* source);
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
    void takeInput();
    void useSource(InputSource* source);
    InputSource* displayInput() const;
    bool decideDraw() const;
    bool decideStop() const;
    void recordStep(bool drawn, bool stopped);
    void sleepOutStep(int elapsed);

    TimeSource* m_timeSource;
    Clock m_clock;
    bool m_gameOver = true;
    int m_frameTime = FRAME_TIME_DEFAULT;
    int m_stepOverflow = 0;
    std::unique_ptr<WindowInput> m_windowInput;
    std::unique_ptr<TerminalInput> m_terminalInput;  // while the terminal is the display
    InputSource* m_chosenSource = nullptr;           // setInputSource's, or the replay
    InputSource* m_source;                           // the one read: chosen, or the display's
    StepRecord m_record;                             // what the source gave for this step
    InputManager::EventSink m_toWorld;
    std::unique_ptr<InputRecorder> m_recorder;
    std::unique_ptr<ReplayInput> m_replay;
    int m_replaySpeed = 1;
    StepTimes m_stepTimes;
};

}  // namespace ov
