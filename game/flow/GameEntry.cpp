#include "game/flow/GameEntry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "engine/core/LogManager.h"
#include "engine/media/DisplayManager.h"
#include "engine/media/ResourceManager.h"
#include "engine/media/Sprite.h"
#include "engine/platform/Platform.h"
#include "engine/world/GameManager.h"
#include "engine/world/WorldManager.h"
#include "game/common/Field.h"
#include "game/flow/AssetTable.h"
#include "game/flow/GameStart.h"
#include "game/flow/LeaderboardFile.h"
#include "game/flow/ScreenShaker.h"
#include "game/flow/Star.h"
#include "game/flow/StartUpMessage.h"

namespace {

// The world's geometry, and its first object (id 0): the shaker that the view follows.
void setUpWorld() {
    setZavronisField();
    ov::WorldManager::getInstance().setViewFollowing(new ScreenShaker);
}

// A replay's table: a copy of the player's, so that the replayed result is shown in it but
// never added to the real one.
constexpr const char* REPLAY_LEADERBOARD_FILE = "leaderboard.replay.txt";

// What the environment asks of this run: ZAVRONIS_REPLAY plays a recording back (its seed
// replaces every other), ZAVRONIS_RECORD records the game being played.
struct RunPlan {
    std::string replayFile;
    std::string recordFile;
    ov::Recording recording;
    ov::RecordingRead read = ov::RecordingRead::REFUSED;
    std::string problem;
    bool replays() const { return read != ov::RecordingRead::REFUSED; }
};

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

ov::RecordingHeader thisBuild(unsigned seed) {
    const ov::DisplayManager& display = ov::DisplayManager::getInstance();
    return ov::currentHeader(seed, display.getHorizontal(), display.getVertical(),
                             display.getHorizontalPixels(), display.getVerticalPixels());
}

// Reads the recording to replay, if any, before anything starts: its seed comes first.
RunPlan planRun() {
    RunPlan plan;
    plan.replayFile = environment("ZAVRONIS_REPLAY");
    plan.recordFile = environment("ZAVRONIS_RECORD");
    if (plan.replayFile.empty()) {
        return plan;
    }
    plan.read = ov::ReplayInput::load(plan.replayFile, plan.recording, plan.problem);
    if (plan.replays()) {
        const std::string mismatch =
            ov::headerMismatch(plan.recording.header, thisBuild(plan.recording.header.seed));
        if (!mismatch.empty()) {
            plan.read = ov::RecordingRead::REFUSED;
            plan.problem = mismatch;
        }
    }
    return plan;
}

// ZAVRONIS_REPLAY_SPEED: N times as fast (1 when unset), or "max": no sleep at all (0).
int replaySpeed() {
    const std::string speed = environment("ZAVRONIS_REPLAY_SPEED");
    if (speed.empty()) {
        return 1;
    }
    if (speed == "max") {
        return 0;
    }
    char* end = nullptr;
    const long times = std::strtol(speed.c_str(), &end, 10);
    if (*end != '\0' || times < 1 || times > 1000) {
        ov::LogManager::getInstance().writeLog(
            ov::LOG_ERROR,
            "WARNING: ZAVRONIS_REPLAY_SPEED '%s' is neither a number from 1 to 1000 nor max; "
            "replaying at 1.",
            speed.c_str());
        return 1;
    }
    return static_cast<int>(times);
}

// The copy is best effort: without the player's table the replay's starts empty.
void useScratchLeaderboard() {
    std::error_code error;
    std::filesystem::remove(REPLAY_LEADERBOARD_FILE, error);
    std::filesystem::copy_file(LEADERBOARD_FILE, REPLAY_LEADERBOARD_FILE, error);
    setLeaderboardFile(REPLAY_LEADERBOARD_FILE);
}

// After start-up: the replay in place of the window's input, or the recorder, as planned.
void startReplayOrRecording(RunPlan& plan, unsigned seed) {
    ov::LogManager& log = ov::LogManager::getInstance();
    ov::GameManager& game = ov::GameManager::getInstance();
    if (!plan.replayFile.empty() && !plan.replays()) {
        log.writeLog(ov::LOG_ERROR,
                     "ERROR: Cannot replay '%s': %s. The game starts without the replay.",
                     plan.replayFile.c_str(), plan.problem.c_str());
    }
    if (plan.replays()) {
        if (plan.read == ov::RecordingRead::DAMAGED) {
            log.writeLog(ov::LOG_ERROR,
                         "ERROR: The replay '%s' is damaged: %s. It plays up to that step.",
                         plan.replayFile.c_str(), plan.problem.c_str());
        }
        log.writeLog(ov::LOG_INFO, "Replaying the game from '%s'.", plan.replayFile.c_str());
        useScratchLeaderboard();
        game.startReplay(std::move(plan.recording.steps), replaySpeed());
    } else if (!plan.recordFile.empty()) {
        game.startRecording(plan.recordFile, thisBuild(seed));
    }
}

// The seed of every random choice: the time in whole seconds, or, for tests that replay one
// game, the number in ZAVRONIS_SEED when it holds one.
unsigned randomSeed() {
    const std::string fixed = environment("ZAVRONIS_SEED");
    if (!fixed.empty()) {
        char* end = nullptr;
        const unsigned long seed = std::strtoul(fixed.c_str(), &end, 10);
        if (*end == '\0') {
            return static_cast<unsigned>(seed);
        }
    }
    return static_cast<unsigned>(std::time(nullptr));
}

// The window's icon is the ship facing straight ahead; without its sprite the default stays.
void useShipAsIcon() {
    const ov::Sprite* ship = ov::ResourceManager::getInstance().getSprite("player");
    if (ship != nullptr) {
        ov::DisplayManager::getInstance().setIcon(ship, ship->getFrameCount() / 2);
    }
}

// Why the engine did not start, as the player gets to read it: a message box on Windows,
// one line on the standard error elsewhere.
void tellWhyItCannotStart() {
    std::error_code error;
    const std::string folder = std::filesystem::current_path(error).u8string();
    const bool windows = std::strcmp(ov::platform::name(), "windows") == 0;
    ov::platform::showStartUpFailure(
        START_UP_FAILURE_TITLE,
        startUpMessage(ov::GameManager::getInstance().getStartUpProblem(), folder, windows));
}

}  // namespace

void configureZavronisDisplay() {
    ov::DisplayManager& display = ov::DisplayManager::getInstance();
    display.setTitle("ZAVRONIS");
    display.setHorizontal(FIELD_COLUMNS);
    display.setVertical(FIELD_ROWS);
    display.setHorizontalPixels(WINDOW_PIXELS_X);
    display.setVerticalPixels(WINDOW_PIXELS_Y);
}

void setZavronisField() {
    ov::WorldManager& world = ov::WorldManager::getInstance();
    world.setBoundary(FIELD_BOUNDARY);
    world.setView(FIELD_VIEW);
}

int startZavronis() {
    configureZavronisDisplay();
    RunPlan plan = planRun();
    const unsigned seed = plan.replays() ? plan.recording.header.seed : randomSeed();
    std::srand(seed);

    ov::GameManager& game = ov::GameManager::getInstance();
    if (game.startUp() != 0) {
        ov::LogManager::getInstance().writeLog("Error starting game manager!");
        game.shutDown();
        return -1;
    }
    startReplayOrRecording(plan, seed);
    setUpWorld();
    ov::LogManager::getInstance().setFlush(true);
    loadAssets();
    useShipAsIcon();
    // Then the star field (ids 1 to 32) and the title screen (33).
    for (int i = 0; i < STAR_COUNT; ++i) {
        new Star;
    }
    new GameStart;
    return 0;
}

int runZavronis(const std::function<void()>& afterStep) {
    if (startZavronis() != 0) {
        tellWhyItCannotStart();
        return 1;
    }
    ov::GameManager& game = ov::GameManager::getInstance();
    const bool replayed = game.isReplaying();
    game.run(afterStep);
    game.shutDown();
    if (replayed) {
        std::error_code error;
        std::filesystem::remove(REPLAY_LEADERBOARD_FILE, error);
        setLeaderboardFile(LEADERBOARD_FILE);
    }
    return 0;
}
