// The values that keyboard and mouse events carry: engine key codes (no object ever sees the
// window system's numbering), key and mouse actions, mouse buttons.
#pragma once

namespace ov {

// clang-format off
enum KeyCode {
    SPACE = 0, RETURN = 1, ESCAPE = 2, TAB = 3,
    LEFTARROW = 4, RIGHTARROW = 5, UPARROW = 6, DOWNARROW = 7,
    TILDE = 11, PERIOD = 12, COMMA = 13, SLASH = 14,
    LEFTCONTROL = 15, RIGHTCONTROL = 16,
    F1 = 19, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    A = 31, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    NUM1 = 57, NUM2, NUM3, NUM4, NUM5, NUM6, NUM7, NUM8, NUM9,
    NUM0 = 66, BACKSPACE = 67,
};

enum KeyAction { KEY_PRESSED = 0, KEY_RELEASED = 1, KEY_DOWN = 2 };

enum MouseButton { LEFT = 0, RIGHT = 1, MIDDLE = 2 };

enum MouseAction { CLICKED = 0, RELEASED = 1, PRESSED = 2, MOVED = 3, SCROLLED = 4 };
// clang-format on

// clang-format off
/// Every key code, in the order the held pass sends them. A code missing here is no key: a
/// recording that holds it is refused.
constexpr KeyCode KEY_CODES[] = {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    NUM0, NUM1, NUM2, NUM3, NUM4, NUM5, NUM6, NUM7, NUM8, NUM9,
    ESCAPE, LEFTCONTROL, RIGHTCONTROL, COMMA, PERIOD, SLASH, TILDE, SPACE, RETURN, BACKSPACE,
    TAB, LEFTARROW, RIGHTARROW, UPARROW, DOWNARROW,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
// clang-format on

/// Whether `code` is one of the key codes.
constexpr bool isKeyCode(int code) {
    for (KeyCode key : KEY_CODES) {
        if (key == code) {
            return true;
        }
    }
    return false;
}

/// One more than the highest key code: the size of a set of held keys.
constexpr int KEY_CODE_COUNT = [] {
    int highest = 0;
    for (KeyCode key : KEY_CODES) {
        highest = key > highest ? key : highest;
    }
    return highest + 1;
}();

/// The number of mouse buttons the engine knows.
constexpr int MOUSE_BUTTON_COUNT = MIDDLE + 1;

}  // namespace ov
