/*
 * Turns one step's stored input into a run of event calls, and answers questions about held keys,
 * held buttons and the pointer from a copy of that same input. The copy is replaced at the start
 * of each send, so whatever a receiver asks while handling an event agrees with the events of that
 * step. Pointer reads are written back into the copy, which makes it the full record of the step.
 */
#include "engine/media/InputManager.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include "engine/core/Events.h"
#include "engine/core/LogManager.h"
#include "engine/media/DisplayManager.h"

namespace ov {

namespace {

// The event lives on this stack frame, so the sink may use the pointer only during the call.
void sendKey(int key, KeyAction action, const InputManager::EventSink& sink) {
    EventKeyboard event;
    event.setKey(key);
    event.setKeyboardAction(action);
    sink(&event);
}

void sendMouse(int action, Vector position, int button, float delta,
               const InputManager::EventSink& sink) {
    EventMouse event;
    event.setMouseAction(static_cast<MouseAction>(action));
    event.setMouseButton(button);
    event.setMousePosition(position);
    event.setScrollDelta(delta);
    sink(&event);
}

}  // namespace

InputManager& InputManager::getInstance() {
    static InputManager instance;
    return instance;
}

InputManager::InputManager() {
    setType("InputManager");
    // Both managers are constructed before this constructor ends; statics are destroyed in reverse
    // order, so the destructor below can still call the display manager.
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
    return Manager::startUp();
}

void InputManager::shutDown() {
    LogManager::getInstance().writeLog(LOG_INFO, "Shutting down InputManager...");
    if (m_window != nullptr) {
        DisplayManager::getInstance().setKeyRepeatEnabled(true);
    }
    m_window = nullptr;
    m_pointerSource = nullptr;
    Manager::shutDown();
}

bool InputManager::send(const StepInput& input, const EventSink& sink) {
    // Must come before the first event goes out, or isKeyHeld and getPointerPosition called from
    // the sink would answer for the previous step.
    m_stepInput = input;
    if (!sendEvents(input, sink)) {
        // The held keys wait for a step that never comes.
        return false;
    }
    // Only once the queue is empty: the old window's pending events go with it.
    if (input.switchScreen) {
        DisplayManager::getInstance().toggleFullscreen();
    }
    sendHeld(input, sink);
    return true;
}

// Events ahead of a CLOSE have already reached the sink when this returns false; those after it
// are dropped.
bool InputManager::sendEvents(const StepInput& input, const EventSink& sink) {
    for (const InputEvent& event : input.events) {
        switch (event.kind) {
            case InputEvent::CLOSE:
                return false;
            case InputEvent::KEYBOARD:
                sendKey(event.code, static_cast<KeyAction>(event.action), sink);
                break;
            case InputEvent::MOUSE:
                if (event.action == MOVED) {
                    // Stored before sending, so a receiver of the move already finds the new place
                    // in getLastPointerPosition.
                    m_pointer = event.position;
                }
                sendMouse(event.action, event.position, event.code, event.delta, sink);
                break;
        }
    }
    return true;
}

void InputManager::sendHeld(const StepInput& input, const EventSink& sink) const {
    if (!input.focus) {
        return;
    }
    // The order is that of the table, not of the numbers: with SPACE (0) and A (31) both held, A
    // is sent first.
    for (const KeyCode key : KEY_CODES) {
        if (input.heldKeys.test(static_cast<std::size_t>(key))) {
            sendKey(key, KEY_DOWN, sink);
        }
    }
    for (int button = 0; button < MOUSE_BUTTON_COUNT; ++button) {
        // One bit per button: a mask of 5 (binary 101) sends LEFT and MIDDLE. The position sent is
        // a default Vector, so a receiver that needs the place has to ask for it.
        if ((input.heldButtons >> button) & 1u) {
            sendMouse(PRESSED, Vector(), button, 0.0f, sink);
        }
    }
}

bool InputManager::isKeyHeld(int key) const {
    // isKeyCode runs before the lookup, since the cast would turn a code of -1 into a huge index.
    return m_stepInput.focus && isKeyCode(key) &&
           m_stepInput.heldKeys.test(static_cast<std::size_t>(key));
}

bool InputManager::isButtonHeld(int button) const {
    // The range check comes first because shifting by a negative count is undefined.
    return m_stepInput.focus && button >= 0 && button < MOUSE_BUTTON_COUNT &&
           ((m_stepInput.heldButtons >> button) & 1u) != 0;
}

int InputManager::getPointerPosition(Vector& cells) {
    if (m_stepInput.pointerRead == StepInput::POINTER_UNREAD) {
        if (m_pointerSource != nullptr) {
            m_pointerSource->readPointer(m_stepInput);
        } else {
            // Settles the answer for this step: a source set afterwards is not asked until a later
            // send brings an unread pointer.
            m_stepInput.pointerRead = StepInput::POINTER_OUTSIDE;
        }
    }
    if (m_stepInput.pointerRead != StepInput::POINTER_INSIDE) {
        return -1;
    }
    cells = m_stepInput.pointer;
    return 0;
}

}  // namespace ov
