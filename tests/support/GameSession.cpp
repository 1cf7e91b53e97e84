/*
 * Brings the engine's shared managers up for one test and takes them down again. The m_dir member
 * has already made its temporary folder current when the constructor body runs, and only a pass
 * through the whole body sets m_ready, so a test checks ready() before it steps. Steps go through
 * the game manager, while key() and mouse() hand an event straight to the world manager.
 */
#include "tests/support/GameSession.h"

#include <filesystem>

#include "engine/core/LogManager.h"
#include "engine/loop/GameManager.h"
#include "engine/media/ResourceManager.h"
#include "engine/world/WorldManager.h"
#include "game/flow/AssetTable.h"
#include "game/flow/GameEntry.h"

namespace fs = std::filesystem;

namespace ovtest {

GameSession::GameSession(bool window, const std::vector<std::string>& missing) : m_window(window) {
    if (!copyRunDirectory(m_dir.path())) {
        return;
    }
    std::error_code error;
    for (const std::string& file : missing) {
        // The error code keeps a name that cannot be removed from throwing; the result is not
        // looked at.
        fs::remove(fs::path(m_dir.path()) / file, error);
    }
    // Set ahead of every start-up call, so the managers start with the fake clock in place.
    ov::GameManager::getInstance().setTimeSource(m_time);
    configureZavronisDisplay();
    if (m_window) {
        if (ov::GameManager::getInstance().startUp() != 0) {
            return;
        }
    } else if (ov::LogManager::getInstance().startUp() != 0 ||
               ov::WorldManager::getInstance().startUp() != 0 ||
               ov::ResourceManager::getInstance().startUp() != 0) {
        return;
    }
    setZavronisField();
    ov::LogManager::getInstance().setFlush(true);
    loadAssets();
    m_ready = true;
}

// The managers shut down in this body, before the members are destroyed, so the temporary folder
// still exists while they do.
GameSession::~GameSession() {
    ov::GameManager& game = ov::GameManager::getInstance();
    // The fake clock goes with this session; the game manager outlives it.
    game.setTimeSource(ov::TimeSource::platform());
    if (m_window) {
        game.shutDown();
        return;
    }
    ov::WorldManager::getInstance().shutDown();
    ov::ResourceManager::getInstance().shutDown();
    ov::LogManager::getInstance().shutDown();
}

void GameSession::step() {
    ov::GameManager::getInstance().step();
}

int GameSession::stepCount() const {
    return ov::GameManager::getInstance().getStepCount();
}

void GameSession::steps(int count) {
    for (int i = 0; i < count; ++i) {
        step();
    }
}

void GameSession::key(ov::KeyCode key, ov::KeyAction action) {
    ov::EventKeyboard event;
    event.setKey(key);
    event.setKeyboardAction(action);
    ov::WorldManager::getInstance().onEvent(&event);
}

void GameSession::mouse(ov::MouseAction action, ov::Vector position, int button,
                        float scrollDelta) {
    ov::EventMouse event;
    event.setMouseAction(action);
    event.setMouseButton(button);
    event.setMousePosition(position);
    event.setScrollDelta(scrollDelta);
    ov::WorldManager::getInstance().onEvent(&event);
}

}  // namespace ovtest
