#include "engine/loop/TerminalInput.h"

#include "engine/media/DisplayManager.h"
#include "engine/media/TerminalDisplay.h"
#include "engine/platform/Platform.h"

namespace ov {

namespace {

// DECRQM's answers for a mode the terminal knows: set, reset, permanently set.
bool modeKnown(int state) {
    return state >= 1 && state <= 3;
}

constexpr int PIXEL_MOUSE_MODE = 1016;

}  // namespace

bool TerminalInput::read(StepRecord& step) {
    std::string bytes;
    if (!m_gone && m_display.read(bytes) != 0) {
        // A terminal that hung up: the game ends as when its window closes.
        m_gone = true;
        take(bytes, step);
        step.events.push_back(InputEvent{InputEvent::CLOSE, 0, -1, Vector(), 0.0f});
        return true;
    }
    take(bytes, step);
    return true;
}

void TerminalInput::take(const std::string& bytes, StepInput& input) {
    std::vector<TerminalEvent> events;
    m_decoder.feed(bytes, events);
    for (const TerminalEvent& event : events) {
        onEvent(event, input);
    }
    input.focus = m_focused;
    if (m_focused) {
        input.heldKeys = m_keysDown;
        input.heldButtons = m_buttonsDown;
    }
}

void TerminalInput::onEvent(const TerminalEvent& event, StepInput& input) {
    switch (event.kind) {
        case TerminalEvent::KEY:
            onKey(event, input);
            break;
        case TerminalEvent::MOUSE:
            onMouse(event, input);
            break;
        case TerminalEvent::FOCUS:
            onFocus(event.focused, input);
            break;
        case TerminalEvent::INTERRUPT:
            platform::requestStop();
            break;
        case TerminalEvent::SUSPEND:
            // Whatever was let go meanwhile went to the shell: nothing counts as held after.
            onFocus(false, input);
            m_display.suspend();
            onFocus(true, input);
            break;
        default:
            onAnswer(event);
            break;
    }
}

void TerminalInput::onKey(const TerminalEvent& event, StepInput& input) {
    TerminalEvent::Phase phase = event.phase;
    // Without the keyboard protocol a terminal reports presses only (a modified key in
    // xterm's own CSI u form too).
    if (!m_display.keyEventsEnabled() && phase != TerminalEvent::TAP) {
        if (phase != TerminalEvent::PRESS) {
            return;
        }
        phase = TerminalEvent::TAP;
    }
    const auto bit = static_cast<std::size_t>(event.key);
    if (phase == TerminalEvent::REPEAT || (phase == TerminalEvent::PRESS && m_keysDown[bit]) ||
        (phase == TerminalEvent::RELEASE && !m_keysDown[bit])) {
        return;  // the game repeats held keys itself; a release without a press is stray
    }
    if (phase != TerminalEvent::RELEASE) {
        if (event.key == F11) {
            input.switchScreen = !input.switchScreen;
        }
        addKey(event.key, KEY_PRESSED, input);
    }
    if (phase == TerminalEvent::PRESS) {
        m_keysDown.set(bit);
    } else {
        m_keysDown.reset(bit);
        addKey(event.key, KEY_RELEASED, input);
    }
}

void TerminalInput::onMouse(const TerminalEvent& event, StepInput& input) {
    const Vector cells = m_display.pointerCells(event.x, event.y);
    // Every report says where the pointer is: a press somewhere new moves it there first.
    if (!m_pointerKnown || cells != m_pointer) {
        m_pointer = cells;
        m_pointerKnown = true;
        addMouse(MOVED, -1, 0.0f, input);
    }
    switch (event.mouse) {
        case TerminalEvent::BUTTON_DOWN:
            m_buttonsDown = static_cast<std::uint8_t>(m_buttonsDown | (1u << event.button));
            addMouse(CLICKED, event.button, 0.0f, input);
            break;
        case TerminalEvent::BUTTON_UP:
            for (int button = 0; button < MOUSE_BUTTON_COUNT; ++button) {
                // The old form's release names no button: it releases every one.
                if ((event.button < 0 && ((m_buttonsDown >> button) & 1u) != 0) ||
                    button == event.button) {
                    m_buttonsDown = static_cast<std::uint8_t>(m_buttonsDown & ~(1u << button));
                    addMouse(RELEASED, button, 0.0f, input);
                }
            }
            break;
        case TerminalEvent::WHEEL_UP:
        case TerminalEvent::WHEEL_DOWN:
            addMouse(SCROLLED, -1, event.mouse == TerminalEvent::WHEEL_UP ? 1.0f : -1.0f, input);
            break;
        case TerminalEvent::MOVE:
            break;
    }
}

void TerminalInput::onFocus(bool focused, StepInput& input) {
    m_focused = focused;
    if (focused) {
        return;
    }
    for (int button = 0; button < MOUSE_BUTTON_COUNT; ++button) {
        if (((m_buttonsDown >> button) & 1u) != 0) {
            addMouse(RELEASED, button, 0.0f, input);
        }
    }
    m_buttonsDown = 0;
    for (const KeyCode key : KEY_CODES) {
        if (m_keysDown.test(static_cast<std::size_t>(key))) {
            addKey(key, KEY_RELEASED, input);
        }
    }
    m_keysDown.reset();
}

void TerminalInput::onAnswer(const TerminalEvent& event) {
    if (event.kind == TerminalEvent::KEY_FLAGS) {
        m_display.enableKeyEvents();
    } else if (event.kind == TerminalEvent::MODE_REPORT && event.mode == PIXEL_MOUSE_MODE) {
        m_pixelMouseKnown = m_pixelMouseKnown || modeKnown(event.state);
    } else if (event.kind == TerminalEvent::CELL_PIXELS) {
        m_display.setCellPixels(event.x, event.y);
    }
    // Both answers come in either order; the pixel size may also have come from the system.
    if (m_pixelMouseKnown) {
        m_display.enablePixelMouse();
    }
}

void TerminalInput::readPointer(StepInput& input) {
    const DisplayManager& display = DisplayManager::getInstance();
    const bool inside = m_pointerKnown && m_pointer.getX() >= 0.0f && m_pointer.getY() >= 0.0f &&
                        m_pointer.getX() < static_cast<float>(display.getHorizontal()) &&
                        m_pointer.getY() < static_cast<float>(display.getVertical());
    input.pointerRead = inside ? StepInput::POINTER_INSIDE : StepInput::POINTER_OUTSIDE;
    if (inside) {
        input.pointer = m_pointer;
    }
}

void TerminalInput::addKey(int key, KeyAction action, StepInput& input) const {
    input.events.push_back(InputEvent{InputEvent::KEYBOARD, action, key, Vector(), 0.0f});
}

void TerminalInput::addMouse(MouseAction action, int button, float delta, StepInput& input) const {
    input.events.push_back(InputEvent{InputEvent::MOUSE, action, button, m_pointer, delta});
}

}  // namespace ov
