/*
 * Turns a window's queued events into engine events and then adds the state of keys and buttons
 * held down. A step's read drains the queue through translate, and sampleHeld runs once the queue
 * is empty; a close event ends the read before that. Two tables built in the constructor map SFML
 * codes to engine codes, and inputs missing from them are dropped. Mouse events carry the position
 * of the last move event, while readPointer asks the live device for the position at the time of
 * the call.
 */
#include "engine/loop/WindowInput.h"

#include "engine/media/DisplayManager.h"
#include "engine/platform/DeviceSnapshot.h"

namespace ov {

namespace {

class SystemLiveInput : public LiveInput {
public:
    // The two queries below answer from this reading, so they show no change until the next call.
    void sample() override { m_devices.read(); }
    bool isKeyDown(sf::Keyboard::Key key) const override { return m_devices.isKeyDown(key); }
    bool isButtonDown(sf::Mouse::Button button) const override {
        return m_devices.isButtonDown(button);
    }

private:
    platform::DeviceSnapshot m_devices;
};

}  // namespace

// One instance, made on first use, serves each WindowInput that keeps the default, so they share
// the last sample as well.
LiveInput& LiveInput::system() {
    static SystemLiveInput live;
    return live;
}

WindowInput::WindowInput() : m_live(&LiveInput::system()) {
    fillTables();
}

// The key list is appended to, not rebuilt, so this belongs in the constructor alone. The loops
// need both enumerations to number their runs without gaps: i = 25 pairs K::A + 25 with A + 25,
// which must be Z on both sides.
void WindowInput::fillTables() {
    using K = sf::Keyboard;
    for (int i = 0; i < 26; ++i) {
        m_keys.emplace_back(static_cast<K::Key>(K::A + i), static_cast<KeyCode>(A + i));
    }
    // Zero is entered apart, so the digit loop relies only on 1 to 9 being consecutive in both
    // enumerations.
    m_keys.emplace_back(K::Num0, NUM0);
    for (int i = 0; i < 9; ++i) {
        m_keys.emplace_back(static_cast<K::Key>(K::Num1 + i), static_cast<KeyCode>(NUM1 + i));
    }
    const std::pair<K::Key, KeyCode> rest[] = {
        {K::Escape, ESCAPE},
        {K::LControl, LEFTCONTROL},
        {K::RControl, RIGHTCONTROL},
        {K::Comma, COMMA},
        {K::Period, PERIOD},
        {K::Slash, SLASH},
        {K::Tilde, TILDE},
        {K::Space, SPACE},
        {K::Enter, RETURN},
        {K::Backspace, BACKSPACE},
        {K::Tab, TAB},
        {K::Left, LEFTARROW},
        {K::Right, RIGHTARROW},
        {K::Up, UPARROW},
        {K::Down, DOWNARROW},
    };
    m_keys.insert(m_keys.end(), std::begin(rest), std::end(rest));
    for (int i = 0; i < 12; ++i) {
        m_keys.emplace_back(static_cast<K::Key>(K::F1 + i), static_cast<KeyCode>(F1 + i));
    }
    // The same pairs are kept twice: the list is walked to sample held keys, the map finds the
    // code of a single event.
    m_keyTable.insert(m_keys.begin(), m_keys.end());

    m_buttonTable = {
        {sf::Mouse::Left, LEFT}, {sf::Mouse::Right, RIGHT}, {sf::Mouse::Middle, MIDDLE}};
}

void WindowInput::setWindow(sf::RenderWindow* window) {
    m_window = window;
    // Presses seen in the former window are forgotten without release events, so a later loss of
    // focus does not release them in the new one.
    m_buttonsDown.clear();
}

bool WindowInput::read(StepRecord& step) {
    if (m_window != nullptr) {
        read([this](sf::Event& event) { return m_window->pollEvent(event); }, step);
    }
    return true;
}

// F11 is handled here and not in translate, so calling translate directly never flips
// switchScreen. The key still goes on as an ordinary key event.
void WindowInput::read(const EventSource& nextEvent, StepInput& input) {
    sf::Event event;
    while (nextEvent(event)) {
        if (event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::F11) {
            // Flipping instead of setting lets two presses within one step cancel out.
            input.switchScreen = !input.switchScreen;
        }
        if (!translate(event, input)) {
            // After a close the held state is not sampled, so focus and the held sets stay as the
            // caller passed them.
            return;
        }
    }
    sampleHeld(input);
}

bool WindowInput::translate(const sf::Event& event, StepInput& input) {
    switch (event.type) {
        case sf::Event::Closed:
            input.events.push_back(InputEvent{InputEvent::CLOSE, 0, -1, Vector(), 0.0f});
            return false;
        case sf::Event::KeyPressed:
            addKey(event.key.code, KEY_PRESSED, input);
            break;
        case sf::Event::KeyReleased:
            addKey(event.key.code, KEY_RELEASED, input);
            break;
        case sf::Event::MouseButtonPressed:
            addButton(event.mouseButton.button, CLICKED, input);
            break;
        case sf::Event::MouseButtonReleased:
            addButton(event.mouseButton.button, RELEASED, input);
            break;
        case sf::Event::MouseMoved:
            // The position must be stored before the event is added, because addMouse reads it
            // from m_pointer.
            m_pointer = pixelToCells(event.mouseMove.x, event.mouseMove.y);
            addMouse(MOVED, -1, 0.0f, input);
            break;
        case sf::Event::LostFocus:
            releaseButtons(input);
            break;
        case sf::Event::MouseWheelScrolled:
            // Either wheel. SFML also reports every vertical notch a second time as the
            // older MouseWheelMoved, which falls through to the ignored kinds below.
            addMouse(SCROLLED, -1, event.mouseWheelScroll.delta, input);
            break;
        default:
            break;
    }
    return true;
}

// Bits are only ever set here, so the caller has to pass an input whose held sets start out empty.
void WindowInput::sampleHeld(StepInput& input) const {
    input.focus = m_live->hasFocus(m_window);
    if (!input.focus) {
        return;
    }
    // Must come before the queries, which may answer from this sample.
    m_live->sample();
    for (const auto& entry : m_keys) {
        if (m_live->isKeyDown(entry.first)) {
            input.heldKeys.set(static_cast<std::size_t>(entry.second));
        }
    }
    for (const auto& entry : m_buttonTable) {
        if (m_live->isButtonDown(entry.first)) {
            // The engine's button value is the bit number: a button of value 2 adds 1 << 2 = 4.
            // Values have to stay below 8 to fit the byte.
            input.heldButtons = static_cast<std::uint8_t>(input.heldButtons | (1u << entry.second));
        }
    }
}

Vector WindowInput::pixelToCells(int x, int y) const {
    // The display letterboxes the configured picture in a resized window through the
    // window's view; mapping the pixel through that view first keeps aiming right at any
    // window size (and changes nothing while the window has its configured size).
    sf::Vector2f picture(static_cast<float>(x), static_cast<float>(y));
    if (m_window != nullptr) {
        picture = m_window->mapPixelToCoords(sf::Vector2i(x, y));
    }
    const DisplayManager& display = DisplayManager::getInstance();
    // The fraction is kept: with cells 8 wide, a picture x of 20 becomes 2.5 cells.
    return Vector(picture.x / display.getCellWidth(), picture.y / display.getCellHeight());
}

void WindowInput::addKey(sf::Keyboard::Key key, KeyAction action, StepInput& input) const {
    const auto found = m_keyTable.find(key);
    if (found != m_keyTable.end()) {
        input.events.push_back(
            InputEvent{InputEvent::KEYBOARD, action, found->second, Vector(), 0.0f});
    }
}

void WindowInput::addButton(sf::Mouse::Button button, MouseAction action, StepInput& input) {
    const auto found = m_buttonTable.find(button);
    if (found == m_buttonTable.end()) {
        return;
    }
    // The set follows the events so that releaseButtons knows which buttons still need a release
    // when the focus goes.
    if (action == CLICKED) {
        m_buttonsDown.insert(found->second);
    } else {
        m_buttonsDown.erase(found->second);
    }
    addMouse(action, found->second, 0.0f, input);
}

// Adds one release per button still in the set, at the last known pointer position. Held keys get
// no release event here; they just stop being sampled once the focus is gone.
void WindowInput::releaseButtons(StepInput& input) {
    for (MouseButton button : m_buttonsDown) {
        addMouse(RELEASED, button, 0.0f, input);
    }
    m_buttonsDown.clear();
}

void WindowInput::readPointer(StepInput& input) {
    // Outside is the answer unless the checks below pass, and then input.pointer is left
    // untouched.
    input.pointerRead = StepInput::POINTER_OUTSIDE;
    sf::Vector2i pixel;
    if (m_window == nullptr || !m_live->pointerPixel(m_window, pixel)) {
        return;
    }
    const sf::Vector2u size = m_window->getSize();
    // Compared in window pixels, before the view is applied: in a window 800 wide, x = 799 is
    // inside and x = 800 is not.
    if (pixel.x < 0 || pixel.y < 0 || pixel.x >= static_cast<int>(size.x) ||
        pixel.y >= static_cast<int>(size.y)) {
        return;
    }
    input.pointerRead = StepInput::POINTER_INSIDE;
    input.pointer = pixelToCells(pixel.x, pixel.y);
}

void WindowInput::addMouse(MouseAction action, int button, float delta, StepInput& input) const {
    input.events.push_back(InputEvent{InputEvent::MOUSE, action, button, m_pointer, delta});
}

}  // namespace ov
