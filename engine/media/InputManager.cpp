#include "engine/media/InputManager.h"

#include "engine/core/Events.h"
#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/core/WorldManager.h"
#include "engine/media/DisplayManager.h"

namespace ov {

namespace {

class SystemLiveInput : public LiveInput {
public:
    bool isKeyDown(sf::Keyboard::Key key) const override { return sf::Keyboard::isKeyPressed(key); }
    bool isButtonDown(sf::Mouse::Button button) const override {
        return sf::Mouse::isButtonPressed(button);
    }
};

}  // namespace

LiveInput& LiveInput::system() {
    static SystemLiveInput live;
    return live;
}

InputManager& InputManager::getInstance() {
    static InputManager instance;
    return instance;
}

InputManager::InputManager() : m_live(&LiveInput::system()) {
    setType("InputManager");
    LogManager::getInstance();
    DisplayManager::getInstance();
}

InputManager::~InputManager() {
    if (m_window != nullptr && m_window->isOpen()) {
        m_window->setKeyRepeatEnabled(true);
    }
}

int InputManager::startUp() {
    if (!DisplayManager::getInstance().isStarted()) {
        return -1;
    }
    m_window = DisplayManager::getInstance().getWindow();
    m_window->setKeyRepeatEnabled(false);
    return Manager::startUp();
}

void InputManager::shutDown() {
    LogManager::getInstance().writeLog(2, "Shutting down InputManager...");
    if (m_window != nullptr) {
        m_window->setKeyRepeatEnabled(true);
    }
    Manager::shutDown();
}

void InputManager::getInput() {
    if (m_window == nullptr) {
        return;
    }
    sf::Event event;
    while (m_window->pollEvent(event)) {
        if (!translate(event)) {
            return;
        }
    }
    sendHeld();
}

bool InputManager::translate(const sf::Event& event) {
    (void)event;
    return true;
}

void InputManager::sendHeld() {}

}  // namespace ov
