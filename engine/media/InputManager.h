// Turns the window's events into engine keyboard and mouse events, then sends a "held"
// event for every known key and button that is down, while the window has the focus (the
// live state is the whole desktop's: keys typed into another program are not the game's).
// When the window loses the focus, the buttons pressed in it are released: their release
// may happen in another program, and the game would wait for it forever.
// Closing the window ends the game; F11 switches between the configured window and
// fullscreen, and reaches the objects like any other key.
#pragma once

#include <SFML/Graphics.hpp>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Manager.h"
#include "engine/core/Vector.h"

namespace ov {

class Event;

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

/// The live state of the keyboard and mouse; tests replace it with a fake.
class LiveInput {
public:
    virtual ~LiveInput() = default;
    virtual bool isKeyDown(sf::Keyboard::Key key) const = 0;
    virtual bool isButtonDown(sf::Mouse::Button button) const = 0;
    /// Whether the held keys and buttons are the window's: while it has the focus, and
    /// always when there is no window.
    virtual bool hasFocus(const sf::Window* window) const {
        return window == nullptr || window->hasFocus();
    }
    /// Where the pointer is now, in pixels of `window`; false when there is no window.
    virtual bool pointerPixel(const sf::Window* window, sf::Vector2i& pixel) const {
        if (window == nullptr) {
            return false;
        }
        pixel = sf::Mouse::getPosition(*window);
        return true;
    }
    /// SFML's real-time state of the physical devices.
    static LiveInput& system();
};

class InputManager : public Manager {
public:
    /// The one input manager, made on first use.
    static InputManager& getInstance();
    ~InputManager() override;

    /// Needs a started display manager (-1 otherwise); switches key repeat off.
    int startUp() override;
    /// Switches key repeat back on.
    void shutDown() override;

    /// Takes the next queued window event into its argument; false when there is none.
    using EventSource = std::function<bool(sf::Event&)>;

    /// The per-step poll: queued window events first, then the fullscreen switch if F11
    /// was pressed, then held keys and buttons. Does nothing without a window.
    void getInput();
    /// The same poll over any source of window events (tests feed hand-made ones).
    void getInput(const EventSource& nextEvent);

    /// Sends the engine events for one window event. False when it was a window close
    /// (the game is then over and the poll stops).
    bool translate(const sf::Event& event);
    /// Sends KEY_DOWN and PRESSED for every known key and button that is down now; nothing
    /// while the window does not have the focus.
    void sendHeld();

    /// A pixel of the window as a position in cells of the configured picture.
    Vector pixelToCells(int x, int y) const;

    /// Replaces the live keyboard and mouse state (tests); the system's is the default.
    void setLiveInput(LiveInput& live) { m_live = &live; }
    /// Where the pointer last moved, in cells; (0, 0) before the first move.
    Vector getLastPointerPosition() const { return m_pointer; }
    /// Where the pointer is now, in cells, whether or not it has moved: 0, or -1 (and
    /// `cells` unchanged) without a window or with the pointer outside it.
    int getPointerPosition(Vector& cells) const;

private:
    InputManager();
    void fillTables();
    void sendKey(KeyCode key, KeyAction action) const;
    // Moves and wheel turns carry no button.
    static constexpr int NO_BUTTON = -1;
    void sendMouse(MouseAction action, Vector position, int button = NO_BUTTON,
                   float delta = 0.0f) const;
    void translateKey(sf::Keyboard::Key key, KeyAction action) const;
    void translateButton(sf::Mouse::Button button, MouseAction action);
    void releaseButtons();

    sf::RenderWindow* m_window = nullptr;
    LiveInput* m_live;
    std::vector<std::pair<sf::Keyboard::Key, KeyCode>> m_keys;  // in the held-key order
    std::map<sf::Keyboard::Key, KeyCode> m_keyTable;
    std::map<sf::Mouse::Button, MouseButton> m_buttonTable;
    std::set<MouseButton> m_buttonsDown;  // pressed in the window and not yet released
    Vector m_pointer;
};

}  // namespace ov
