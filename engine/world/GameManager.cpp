/*
 * Starts and stops the engine's managers and runs the game loop between the two. The loop repeats
 * one step until the game-over flag is set: input, the step event, the world update, a draw if
 * time allows, then a sleep for the rest of the frame time. One clock, restarted at the top of the
 * step, times all of this, and an overrun shortens the next step's sleep. The managers must have
 * been started before the loop runs.
 */
#include "engine/world/GameManager.h"

#include "engine/core/Events.h"
#include "engine/core/LogManager.h"
#include "engine/core/StepCount.h"
#include "engine/media/DisplayManager.h"
#include "engine/media/InputManager.h"
#include "engine/media/ResourceManager.h"
#include "engine/platform/Platform.h"
#include "engine/world/WorldManager.h"

namespace ov {

GameManager& GameManager::getInstance() {
    static GameManager instance;
    return instance;
}

GameManager::GameManager() : m_timeSource(&TimeSource::platform()), m_clock(*m_timeSource) {
    setType("GameManager");
    // Made first so that they are destroyed after this manager, whose destructor may
    // still have to stop them.
    LogManager::getInstance();
    DisplayManager::getInstance();
    WorldManager::getInstance();
    ResourceManager::getInstance();
    InputManager::getInstance();
}

GameManager::~GameManager() {
    if (isStarted()) {
        shutDown();
    }
}

int GameManager::startUp() {
    // The chain stops at the first manager that fails, so those after it are not started. The
    // display must be up before its size is read below.
    if (LogManager::getInstance().startUp() < 0 || DisplayManager::getInstance().startUp() < 0 ||
        WorldManager::getInstance().startUp() < 0 || ResourceManager::getInstance().startUp() < 0 ||
        InputManager::getInstance().startUp() < 0) {
        return -1;
    }
    LogManager::getInstance().writeLog(LOG_INFO, "All managers started.");

    const DisplayManager& display = DisplayManager::getInstance();
    const Box window(Vector(0, 0), static_cast<float>(display.getHorizontal()),
                     static_cast<float>(display.getVertical()));
    WorldManager::getInstance().setBoundary(window);
    WorldManager::getInstance().setView(window);

    if (platform::requestTimerResolution() != 0) {
        LogManager::getInstance().writeLog(LOG_ALWAYS, "ERROR: Failed to set time resolution.");
        return -1;
    }
    // From here on Ctrl-C and SIGTERM end the game at the end of a step, as Escape does.
    platform::installStopHandlers();
    setElapsedSteps(0);
    return Manager::startUp();
}

void GameManager::shutDown() {
    LogManager::getInstance().writeLog(LOG_INFO, "Shutting down all managers...");
    InputManager::getInstance().shutDown();
    DisplayManager::getInstance().shutDown();
    WorldManager::getInstance().shutDown();
    ResourceManager::getInstance().shutDown();
    LogManager::getInstance().shutDown();
    platform::releaseTimerResolution();
    setGameOver(true);
    Manager::shutDown();
}

void GameManager::setGameOver(bool gameOver) {
    m_gameOver = gameOver;
    LogManager::getInstance().writeLog(LOG_INFO, "Set Game Over state to %s.",
                                       gameOver ? "True" : "False");
}

int GameManager::getStepCount() const {
    return elapsedSteps();
}

// Only the address is kept, so the source must outlive its use here. The clock is replaced along
// with it so that measured time and sleeps come from the same source.
void GameManager::setTimeSource(TimeSource& source) {
    m_timeSource = &source;
    m_clock = Clock(source);
}

void GameManager::run() {
    ResourceManager::getInstance().warnIfSilent();
    LogManager::getInstance().writeLog(LOG_ALWAYS, "Starting Game Loop...");
    setGameOver(false);
    m_clock.delta();
    do {
        step();
        // Checked after the step, so even a stop requested before the loop lets one whole step
        // run.
        if (platform::stopRequested() && !m_gameOver) {
            setGameOver(true);
        }
    } while (!m_gameOver);
}

void GameManager::step() {
    LogManager& log = LogManager::getInstance();
    WorldManager& world = WorldManager::getInstance();
    log.writeLog(LOG_TIMING, "BEGINNING STEP %d...", elapsedSteps());
    m_clock.delta();

    InputManager::getInstance().getInput();
    const EventStep stepEvent(elapsedSteps());
    world.onEvent(&stepEvent);
    world.update();

    // Only drawing is dropped when input and update have used up the frame time; the world still
    // advances in every step.
    if (m_clock.split() < m_frameTime) {
        world.draw();
        DisplayManager::getInstance().swapBuffers();
    } else {
        log.writeLog(LOG_TIMING, "WARNING: Skipped draw step (CPU overburdened)");
    }
    log.writeLog(LOG_TIMING, "Elapsed Step Time: %ld / %d ms", static_cast<long>(m_clock.split()),
                 m_frameTime);
    sleepOutStep(m_clock.split());

    const int taken = m_clock.split();
    m_stepOverflow = taken > m_frameTime ? taken - m_frameTime : 0;
    log.writeLog(LOG_TIMING, "Total Step Time Taken: %d (%d ms overflow)", taken, m_stepOverflow);
    setElapsedSteps(elapsedSteps() + 1);
}

void GameManager::sleepOutStep(int elapsed) {
    // The overflow is still the previous step's here. With a frame time of 33, a step of 40 ms
    // leaves 7; if the next has used 10, it sleeps 33 - 7 - 10 = 16. Overflow is then worked out
    // afresh, so a debt too large for one step is not carried further.
    const int sleep = m_frameTime - m_stepOverflow - elapsed;
    if (sleep < 0) {
        LogManager::getInstance().writeLog(LOG_TIMING, "WARNING: CPU overburdened!");
        return;
    }
    LogManager::getInstance().writeLog(LOG_TIMING, "Sleeping %ld ms...", static_cast<long>(sleep));
    m_timeSource->sleepMs(sleep);
}

}  // namespace ov
