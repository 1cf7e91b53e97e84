#include "engine/loop/GameManager.h"

#include <chrono>

#include "engine/loop/InputRecorder.h"
#include "engine/loop/ReplayInput.h"
#include "engine/loop/TerminalInput.h"
#include "engine/loop/WindowInput.h"

#include "engine/core/Events.h"
#include "engine/core/LogManager.h"
#include "engine/core/StepCount.h"
#include "engine/media/DisplayManager.h"
#include "engine/media/InputManager.h"
#include "engine/media/ResourceManager.h"
#include "engine/media/TerminalDisplay.h"
#include "engine/platform/Platform.h"
#include "engine/world/WorldManager.h"

namespace ov {

namespace {

// ": <the system's reason>" for a log line about a recording that failed, when there is one.
std::string reasonText(const InputRecorder& recorder) {
    return recorder.getFailure().empty() ? std::string() : ": " + recorder.getFailure();
}

}  // namespace

GameManager& GameManager::getInstance() {
    static GameManager instance;
    return instance;
}

GameManager::GameManager()
    : m_timeSource(&TimeSource::platform()),
      m_clock(*m_timeSource),
      m_windowInput(std::make_unique<WindowInput>()),
      m_source(m_windowInput.get()),
      m_toWorld([](const Event* event) { WorldManager::getInstance().onEvent(event); }) {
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
    Manager* const managers[] = {&LogManager::getInstance(), &DisplayManager::getInstance(),
                                 &WorldManager::getInstance(), &ResourceManager::getInstance(),
                                 &InputManager::getInstance()};
    for (Manager* manager : managers) {
        if (manager->startUp() < 0) {
            // The manager's own reason when it gave one; the log names the others.
            const StartUpProblem& problem = manager->getStartUpProblem();
            setStartUpProblem(
                problem.failure == StartUpFailure::NONE ? StartUpFailure::OTHER : problem.failure,
                problem.reason);
            return -1;
        }
    }
    LogManager::getInstance().writeLog(LOG_INFO, "All managers started.");
    m_windowInput->setWindow(DisplayManager::getInstance().getWindow());
    if (TerminalDisplay* terminal = DisplayManager::getInstance().getTerminal()) {
        m_terminalInput = std::make_unique<TerminalInput>(*terminal);
    }
    useSource(m_chosenSource);

    const DisplayManager& display = DisplayManager::getInstance();
    const Box window(Vector(0, 0), static_cast<float>(display.getHorizontal()),
                     static_cast<float>(display.getVertical()));
    WorldManager::getInstance().setBoundary(window);
    WorldManager::getInstance().setView(window);

    if (platform::requestTimerResolution() != 0) {
        LogManager::getInstance().writeLog(LOG_ALWAYS, "ERROR: Failed to set time resolution.");
        setStartUpProblem(StartUpFailure::OTHER);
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
    m_recorder.reset();
    m_windowInput->setWindow(nullptr);
    m_terminalInput.reset();
    useSource(nullptr);
    m_replay.reset();
    m_replaySpeed = 1;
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

void GameManager::setTimeSource(TimeSource& source) {
    m_timeSource = &source;
    m_clock = Clock(source);
}

int GameManager::startRecording(const std::string& path, const RecordingHeader& header) {
    auto recorder = std::make_unique<InputRecorder>(path, header);
    if (!recorder->isOpen()) {
        LogManager::getInstance().writeLog(LOG_ERROR, "ERROR: Cannot write the recording '%s'%s.",
                                           path.c_str(), reasonText(*recorder).c_str());
        return -1;
    }
    LogManager::getInstance().writeLog(LOG_INFO, "Recording the game to '%s'.", path.c_str());
    m_recorder = std::move(recorder);
    return 0;
}

void GameManager::setInputSource(InputSource* source) {
    useSource(source);
}

// The source also answers where the pointer is; the display's is the default.
void GameManager::useSource(InputSource* source) {
    m_chosenSource = source;
    m_source = source != nullptr ? source : displayInput();
    InputManager::getInstance().setPointerSource(m_source);
}

InputSource* GameManager::displayInput() const {
    if (m_terminalInput != nullptr) {
        return m_terminalInput.get();
    }
    return m_windowInput.get();
}

void GameManager::startReplay(RecordedSteps steps, int speed) {
    m_replay = std::make_unique<ReplayInput>(std::move(steps));
    m_replay->setViewer(displayInput());
    useSource(m_replay.get());
    m_replaySpeed = speed;
    if (speed == 0) {
        DisplayManager::getInstance().setVerticalSyncEnabled(false);
    }
}

void GameManager::run(const std::function<void()>& afterStep) {
    ResourceManager::getInstance().warnIfSilent();
    LogManager::getInstance().writeLog(LOG_ALWAYS, "Starting Game Loop...");
    setGameOver(false);
    m_clock.delta();
    do {
        step();
        if (afterStep) {
            afterStep();
        }
    } while (!m_gameOver);
    if (m_replay != nullptr) {
        LogManager::getInstance().writeLog(LOG_INFO, "Replay ended at step %d.",
                                           static_cast<int>(m_replay->getStepsPlayed()));
    }
}

void GameManager::step() {
    LogManager& log = LogManager::getInstance();
    WorldManager& world = WorldManager::getInstance();
    log.writeLog(LOG_TIMING, "BEGINNING STEP %d...", elapsedSteps());
    m_clock.delta();

    using Wall = std::chrono::steady_clock;
    const Wall::time_point inputStart = Wall::now();
    takeInput();
    m_stepTimes.inputMs =
        std::chrono::duration<double, std::milli>(Wall::now() - inputStart).count();
    const EventStep stepEvent(elapsedSteps());
    world.onEvent(&stepEvent);
    const Wall::time_point updateStart = Wall::now();
    world.update();
    const Wall::time_point updateEnd = Wall::now();

    const bool drawn = decideDraw();
    m_stepTimes.updateMs =
        std::chrono::duration<double, std::milli>(updateEnd - updateStart).count();
    m_stepTimes.drawMs = 0;
    if (drawn) {
        world.draw();
        DisplayManager::getInstance().swapBuffers();
        m_stepTimes.drawMs =
            std::chrono::duration<double, std::milli>(Wall::now() - updateEnd).count();
    } else {
        log.writeLog(LOG_TIMING, "WARNING: Skipped draw step (CPU overburdened)");
    }
    log.writeLog(LOG_TIMING, "Elapsed Step Time: %ld / %d ms", static_cast<long>(m_clock.split()),
                 m_frameTime);
    sleepOutStep(m_clock.split());

    const int taken = m_clock.split();
    m_stepOverflow = taken > m_frameTime ? taken - m_frameTime : 0;
    log.writeLog(LOG_TIMING, "Total Step Time Taken: %d (%d ms overflow)", taken, m_stepOverflow);
    // Ctrl-C and SIGTERM end the game at the end of a step, as Escape does.
    const bool stopped = decideStop();
    recordStep(drawn, stopped);
    setElapsedSteps(elapsedSteps() + 1);
    if (stopped && !m_gameOver) {
        setGameOver(true);
    }
}

// A source with no more input ends the game as on Escape, a closed window at once; the step
// then goes on without input.
void GameManager::takeInput() {
    m_record = StepRecord();
    const bool more = m_source->read(m_record);
    if (!more) {
        m_record = StepRecord();
    }
    const bool open = InputManager::getInstance().send(m_record, m_toWorld);
    if (!more || !open) {
        setGameOver(true);
    }
}

// A late step is not drawn, and the objects' animations move on only when drawn: a replay
// takes the recorded decision, so that it is the same game whatever its own pace.
bool GameManager::decideDraw() const {
    if (m_replay != nullptr) {
        return m_record.drawn;
    }
    return m_clock.split() < m_frameTime;
}

// In a replay the recorded stop ends the game at the same step; a real one ends it too.
bool GameManager::decideStop() const {
    if (m_replay != nullptr && m_record.stopped) {
        return true;
    }
    return platform::stopRequested();
}

void GameManager::recordStep(bool drawn, bool stopped) {
    if (m_recorder == nullptr) {
        return;
    }
    // The input as the input manager kept it: with the pointer's place, if it was asked for.
    StepRecord step;
    static_cast<StepInput&>(step) = InputManager::getInstance().getStepInput();
    step.drawn = drawn;
    step.stopped = stopped;
    if (m_recorder->writeStep(step) != 0) {
        LogManager::getInstance().writeLog(
            LOG_ERROR, "ERROR: Writing the recording '%s' failed%s; it ends before step %d.",
            m_recorder->getPath().c_str(), reasonText(*m_recorder).c_str(), elapsedSteps());
        m_recorder.reset();
    }
}

void GameManager::sleepOutStep(int elapsed) {
    if (m_replay != nullptr && m_replaySpeed == 0) {
        return;
    }
    const int frameTime = m_replay != nullptr ? m_frameTime / m_replaySpeed : m_frameTime;
    const int sleep = frameTime - m_stepOverflow - elapsed;
    if (sleep < 0) {
        LogManager::getInstance().writeLog(LOG_TIMING, "WARNING: CPU overburdened!");
        return;
    }
    LogManager::getInstance().writeLog(LOG_TIMING, "Sleeping %ld ms...", static_cast<long>(sleep));
    m_timeSource->sleepMs(sleep);
}

}  // namespace ov
