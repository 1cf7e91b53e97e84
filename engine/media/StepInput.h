// Everything the input manager takes in during one loop step, as plain values: the window's
// events as the input source translated them, the fullscreen switch, the focus and the held
// keys and buttons, and the pointer's place when it was asked for.
#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/media/InputCodes.h"

namespace ov {

/// One translated window event.
struct InputEvent {
    enum Kind : std::uint8_t { KEYBOARD = 0, MOUSE = 1, CLOSE = 2 };
    Kind kind = KEYBOARD;
    int action = 0;   // a KeyAction or a MouseAction
    int code = -1;    // a KeyCode, or a MouseButton; -1 for pointer moves and wheel turns
    Vector position;  // mouse events: the pointer, in cells
    float delta = 0;  // wheel turns
};

struct StepInput {
    std::vector<InputEvent> events;  // in the order they came; a CLOSE is always the last
    bool switchScreen = false;       // F11 was pressed: the window goes fullscreen or back
    bool focus = true;               // the window had the focus (held input counts only then)
    std::bitset<KEY_CODE_COUNT> heldKeys;
    std::uint8_t heldButtons = 0;  // bit b for MouseButton b
    // Whether anything asked during the step where the pointer is, and the answer.
    enum PointerRead : std::uint8_t { POINTER_UNREAD = 0, POINTER_OUTSIDE = 1, POINTER_INSIDE = 2 };
    PointerRead pointerRead = POINTER_UNREAD;
    Vector pointer;  // in cells, when inside
};

}  // namespace ov
