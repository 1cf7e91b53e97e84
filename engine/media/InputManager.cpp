#include "engine/media/InputManager.h"

#include "engine/core/Events.h"
#include "engine/core/LogManager.h"
#include "engine/media/DisplayManager.h"
// The one include against the layers' flow: input is handed to the world's objects as it
// arrives (no queue in between), and a closed window ends the game loop at once.
#include "engine/loop/GameManager.h"
#include "engine/world/WorldManager.h"

namespace ov {

InputManager& InputManager::getInstance() {
    static InputManager instance;
    return instance;
}

InputManager::InputManager() {
    setType("InputManager");
    LogManager::getInstance();
    DisplayManager::getInstance();
}

InputManager::~InputManager() {
    // The window belongs to the display manager, which outlives this manager (it was made
    // first); it may still have closed or replaced its window.
    if (m_window != nullptr && m_window == DisplayManager::getInstance().getWindow() &&
        m_window->isOpen()) {
        DisplayManager::getInstance().setKeyRepeatEnabled(true);
    }
}

int InputManager::startUp() {
    if (!DisplayManager::getInstance().isStarted()) {
        return -1;
    }
    // Through the display manager, which sets it again on the window of a fullscreen switch.
    DisplayManager::getInstance().setKeyRepeatEnabled(false);
    m_window = DisplayManager::getInstance().getWindow();
    m_windowInput.setWindow(m_window);
    return Manager::startUp();
}

void InputManager::shutDown() {
    LogManager::getInstance().writeLog(LOG_INFO, "Shutting down InputManager...");
    if (m_window != nullptr) {
        DisplayManager::getInstance().setKeyRepeatEnabled(true);
    }
    m_window = nullptr;
    m_windowInput.setWindow(nullptr);
    m_source = &m_windowInput;
    Manager::shutDown();
}

void InputManager::setInputSource(InputSource* source) {
    m_source = source != nullptr ? source : &m_windowInput;
}

void InputManager::getInput() {
    if (m_window == nullptr) {
        return;
    }
    m_stepInput = StepInput();
    if (!m_source->read(m_stepInput)) {
        GameManager::getInstance().setGameOver(true);
        return;
    }
    send(m_stepInput);
}

void InputManager::getInput(const EventSource& nextEvent) {
    m_stepInput = StepInput();
    m_windowInput.read(nextEvent, m_stepInput);
    send(m_stepInput);
}

void InputManager::send(const StepInput& input) {
    if (!sendEvents(input)) {
        // A closed window ends the game at once; the held keys wait for a step that never
        // comes.
        return;
    }
    // Only once the queue is empty: the old window's pending events go with it.
    if (input.switchScreen) {
        DisplayManager::getInstance().toggleFullscreen();
    }
    sendHeld(input);
}

bool InputManager::translate(const sf::Event& event) {
    StepInput input;
    const bool open = m_windowInput.translate(event, input);
    sendEvents(input);
    return open;
}

void InputManager::sendHeld() {
    StepInput input;
    m_windowInput.sampleHeld(input);
    sendHeld(input);
}

bool InputManager::sendEvents(const StepInput& input) {
    for (const InputEvent& event : input.events) {
        switch (event.kind) {
            case InputEvent::CLOSE:
                GameManager::getInstance().setGameOver(true);
                return false;
            case InputEvent::KEYBOARD:
                sendKey(event.code, static_cast<KeyAction>(event.action));
                break;
            case InputEvent::MOUSE:
                if (event.action == MOVED) {
                    m_pointer = event.position;
                }
                sendMouse(event.action, event.position, event.code, event.delta);
                break;
        }
    }
    return true;
}

void InputManager::sendHeld(const StepInput& input) const {
    if (!input.focus) {
        return;
    }
    for (const auto& entry : m_windowInput.keys()) {
        if (input.heldKeys.test(static_cast<std::size_t>(entry.second))) {
            sendKey(entry.second, KEY_DOWN);
        }
    }
    for (int button = 0; button < MOUSE_BUTTON_COUNT; ++button) {
        if ((input.heldButtons >> button) & 1u) {
            sendMouse(PRESSED, Vector(), button);
        }
    }
}

int InputManager::getPointerPosition(Vector& cells) {
    if (m_stepInput.pointerRead == StepInput::POINTER_UNREAD) {
        m_source->readPointer(m_stepInput);
    }
    if (m_stepInput.pointerRead != StepInput::POINTER_INSIDE) {
        return -1;
    }
    cells = m_stepInput.pointer;
    return 0;
}

void InputManager::sendKey(int key, KeyAction action) const {
    EventKeyboard event;
    event.setKey(key);
    event.setKeyboardAction(action);
    WorldManager::getInstance().onEvent(&event);
}

void InputManager::sendMouse(int action, Vector position, int button, float delta) const {
    EventMouse event;
    event.setMouseAction(static_cast<MouseAction>(action));
    event.setMouseButton(button);
    event.setMousePosition(position);
    event.setScrollDelta(delta);
    WorldManager::getInstance().onEvent(&event);
}

}  // namespace ov
