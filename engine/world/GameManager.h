// Owns the program's life: starts the other managers in order, runs the fixed-rate loop
// (input, step event, world update, draw unless late, sleep out the step) and stops them.
#pragma once

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Manager.h"
#include "engine/core/TimeSource.h"

namespace ov {

constexpr int FRAME_TIME_DEFAULT = 33;

class GameManager : public Manager {
public:
    static GameManager& getInstance();
    ~GameManager() override;

    /// Starts log, display, world, resource and input managers in that order, then takes
    /// 1 ms timer resolution. -1 as soon as any of it fails.
    int startUp() override;
    /// Stops input, display, world, resource and log managers in that order.
    void shutDown() override;

    /// Runs steps until the game-over flag is set at the end of one. First it warns, once,
    /// when the loaded sounds have no audio device to play on.
    void run();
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
    void sleepOutStep(int elapsed);

    TimeSource* m_timeSource;
    Clock m_clock;
    bool m_gameOver = true;
    int m_frameTime = FRAME_TIME_DEFAULT;
    int m_stepOverflow = 0;
};

}  // namespace ov
