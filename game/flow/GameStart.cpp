#include "game/flow/GameStart.h"

#include "engine/core/Events.h"
#include "engine/loop/GameManager.h"
#include "engine/media/InputManager.h"
#include "engine/world/WorldManager.h"
#include "game/combat/Hero.h"
#include "game/combat/WaveController.h"
#include "game/common/Sounds.h"
#include "game/flow/GameMusic.h"
#include "game/flow/GameOver.h"
#include "game/flow/Leaderboard.h"

GameStart::GameStart() {
    ov::WorldManager& world = ov::WorldManager::getInstance();
    world.deleteObjectsOfType("Enemy");
    world.deleteObjectsOfType("Ammo");
    // Enemy bullets still in flight would hit the next ship before its first wave.
    world.deleteObjectsOfType("EnemyBullet");
    setType("GameStart");
    setSprite("gamestart");
    setLocation(ov::CENTER_CENTER);
    startGameMusic();
}

int GameStart::handleEvent(const ov::Event* event) {
    if (event->getType() == ov::STEP_EVENT) {
        m_stepped = true;
        return 0;
    }
    if (event->getType() != ov::KEYBOARD_EVENT) {
        return 0;
    }
    // A second key of the step in which the leaderboard made this screen was meant for the
    // leaderboard: it must not start a game from a title that was never shown.
    const auto* keyboard = static_cast<const ov::EventKeyboard*>(event);
    if (keyboard->getKeyboardAction() != ov::KEY_PRESSED || m_done || !m_stepped) {
        return 1;
    }
    switch (keyboard->getKey()) {
        case ov::RETURN:
        case ov::P:
            startGame();
            break;
        case ov::ESCAPE:
            ov::GameManager::getInstance().setGameOver(true);
            break;
        case ov::L:
            showLeaderboard();
            break;
        default:
            break;
    }
    return 1;
}

void GameStart::startGame() {
    pauseGameMusic();
    playSound("game-start");
    // The controller first: it is then earlier in the world's list and steps before the ship.
    new WaveController;
    new Hero(showGameOver);
    m_done = true;
    ov::WorldManager::getInstance().markForDelete(this);
}

void GameStart::showLeaderboard() {
    playSound("select");
    new Leaderboard;
    m_done = true;
    ov::WorldManager::getInstance().markForDelete(this);
}

int GameStart::draw() {
    Object::draw();
    return 0;
}
