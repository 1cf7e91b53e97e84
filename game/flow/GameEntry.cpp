#include "game/flow/GameEntry.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/LogManager.h"
#include "engine/loop/GameManager.h"
#include "engine/loop/RunPlan.h"
#include "engine/media/DisplayManager.h"
#include "engine/media/ResourceManager.h"
#include "engine/media/Sprite.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StartUpNotice.h"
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
// never added to the real one. The copy is best effort: without the player's table the
// replay's starts empty.
constexpr const char* REPLAY_LEADERBOARD_FILE = "leaderboard.replay.txt";

void useScratchLeaderboard() {
    std::error_code error;
    std::filesystem::remove(REPLAY_LEADERBOARD_FILE, error);
    std::filesystem::copy_file(LEADERBOARD_FILE, REPLAY_LEADERBOARD_FILE, error);
    setLeaderboardFile(REPLAY_LEADERBOARD_FILE);
}

// The window's icon is the ship facing straight ahead; without its sprite the default stays.
void useShipAsIcon() {
    const ov::Sprite* ship = ov::ResourceManager::getInstance().getSprite("player");
    if (ship != nullptr) {
        ov::setWindowIcon(ship, ship->getFrameCount() / 2);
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
    // ZAVRONIS_REPLAY, ZAVRONIS_RECORD, ZAVRONIS_REPLAY_SPEED and ZAVRONIS_SEED.
    ov::RunPlan plan = ov::RunPlan::fromEnvironment("ZAVRONIS");
    std::srand(plan.getSeed());

    ov::GameManager& game = ov::GameManager::getInstance();
    if (game.startUp() != 0) {
        ov::LogManager::getInstance().writeLog("Error starting game manager!");
        game.shutDown();
        return -1;
    }
    plan.start();
    if (plan.replays()) {
        useScratchLeaderboard();
    }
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
