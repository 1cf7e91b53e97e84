#include "game/flow/GameEntry.h"

#include <cstdlib>
#include <ctime>

#include "engine/core/LogManager.h"
#include "engine/media/DisplayManager.h"
#include "engine/world/GameManager.h"
#include "engine/world/WorldManager.h"
#include "game/flow/AssetTable.h"
#include "game/flow/TitleCard.h"

int runZavronis() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    ov::DisplayManager& display = ov::DisplayManager::getInstance();
    display.setTitle("ZAVRONIS");
    display.setHorizontal(120);
    display.setVertical(36);
    display.setHorizontalPixels(1024);
    display.setVerticalPixels(768);

    ov::GameManager& game = ov::GameManager::getInstance();
    if (game.startUp() != 0) {
        ov::LogManager::getInstance().writeLog("Error starting game manager!");
        game.shutDown();
        return 0;
    }
    ov::WorldManager& world = ov::WorldManager::getInstance();
    world.setBoundary(ov::Box(ov::Vector(-2, -2), 124, 40));
    world.setView(ov::Box(ov::Vector(0, 0), 120, 36));
    ov::LogManager::getInstance().setFlush(true);
    loadAssets();

    new TitleCard;
    game.run();
    game.shutDown();
    return 0;
}
