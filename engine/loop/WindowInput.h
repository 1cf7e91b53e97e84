// The live window as an input source: its queued events translated into engine terms (key
// codes, pointer positions in cells), then F11 and the held keys and buttons, which count
// only while the window has the focus (the live state is the whole desktop's: keys typed
// into another program are not the game's). Losing the focus releases the buttons pressed
// in the window.
#pragma once

#include <SFML/Graphics.hpp>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/loop/InputSource.h"
#include "engine/media/StepInput.h"

namespace ov {

/// The live state of the keyboard and mouse; tests replace it with a fake.
class LiveInput {
public:
    virtual ~LiveInput() = default;
    /// Takes the keys' and buttons' state now, which isKeyDown and isButtonDown then answer
    /// from: a step's sixty keys in one reading.
    virtual void sample() {}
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

class WindowInput : public InputSource {
public:
    /// Takes the next queued window event into its argument; false when there is none.
    using EventSource = std::function<bool(sf::Event&)>;
    /// The window's keys with the engine's codes for them.
    using KeyList = std::vector<std::pair<sf::Keyboard::Key, KeyCode>>;

    WindowInput();

    /// The window polled and mapped through; null reads nothing.
    void setWindow(sf::RenderWindow* window);
    /// Replaces the live keyboard and mouse state (tests); the system's is the default.
    void setLiveInput(LiveInput& live) { m_live = &live; }

    /// The window's pending events, then F11 and the held state. Always true.
    bool read(StepRecord& step) override;
    /// The same over any source of window events (tests feed hand-made ones).
    void read(const EventSource& nextEvent, StepInput& input);
    /// Adds the engine's reading of one window event. False when it was a window close (the
    /// rest of the queue is then left for a step that never comes).
    bool translate(const sf::Event& event, StepInput& input);
    /// The focus, and every known key and button that is down now (none without the focus).
    void sampleHeld(StepInput& input) const;
    /// Where the pointer is now, if in the window.
    void readPointer(StepInput& input) override;

    /// A pixel of the window as a position in cells of the configured picture.
    Vector pixelToCells(int x, int y) const;
    /// Every key the window knows, with its engine code.
    const KeyList& keys() const { return m_keys; }

private:
    void fillTables();
    void addKey(sf::Keyboard::Key key, KeyAction action, StepInput& input) const;
    void addButton(sf::Mouse::Button button, MouseAction action, StepInput& input);
    void releaseButtons(StepInput& input);
    void addMouse(MouseAction action, int button, float delta, StepInput& input) const;

    sf::RenderWindow* m_window = nullptr;
    LiveInput* m_live;
    KeyList m_keys;
    std::map<sf::Keyboard::Key, KeyCode> m_keyTable;
    std::map<sf::Mouse::Button, MouseButton> m_buttonTable;
    Vector m_pointer;  // where the pointer last moved: clicks and wheel turns carry it
    std::set<MouseButton> m_buttonsDown;  // pressed in the window and not yet released
};

}  // namespace ov
