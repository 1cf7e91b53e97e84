#include "game/flow/GameEntry.h"

#include <cstdlib>
#include <ctime>

#include "engine/core/LogManager.h"
#include "engine/media/DisplayManager.h"
#include "engine/media/ResourceManager.h"
#include "engine/media/Sprite.h"
#include "engine/world/GameManager.h"
#include "engine/world/WorldManager.h"
#include "game/common/Field.h"
#include "game/flow/AssetTable.h"
#include "game/flow/GameStart.h"
#include "game/flow/ScreenShaker.h"
#include "game/flow/Star.h"

namespace {

// The world's geometry, and its first object (id 0): the shaker that the view follows.
void setUpWorld() {
    setZavronisField();
    ov::WorldManager::getInstance().setViewFollowing(new ScreenShaker);
}

// The seed of every random choice: the time in whole seconds, or, for tests that replay one
// game, the number in ZAVRONIS_SEED when it holds one.
unsigned randomSeed() {
    const char* fixed = std::getenv("ZAVRONIS_SEED");
    if (fixed != nullptr && *fixed != '\0') {
        char* end = nullptr;
        const unsigned long seed = std::strtoul(fixed, &end, 10);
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
    std::srand(randomSeed());
    configureZavronisDisplay();

    ov::GameManager& game = ov::GameManager::getInstance();
    if (game.startUp() != 0) {
        ov::LogManager::getInstance().writeLog("Error starting game manager!");
        game.shutDown();
        return -1;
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

int runZavronis() {
    if (startZavronis() != 0) {
        return 0;
    }
    ov::GameManager& game = ov::GameManager::getInstance();
    game.run();
    game.shutDown();
    return 0;
}
