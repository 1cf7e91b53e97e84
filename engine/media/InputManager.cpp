#include "engine/media/InputManager.h"

#include "engine/core/Events.h"
#include "engine/core/LogManager.h"
#include "engine/media/DisplayManager.h"
// The one include against the layers' flow: input is handed to the world's objects as it
// arrives (no queue in between), and a closed window ends the game loop at once.
#include "engine/world/GameManager.h"
#include "engine/world/WorldManager.h"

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
    fillTables();
}

InputManager::~InputManager() {
    // The window belongs to the display manager, which outlives this manager (it was made
    // first); it may still have closed or replaced its window.
    if (m_window != nullptr && m_window == DisplayManager::getInstance().getWindow() &&
        m_window->isOpen()) {
        DisplayManager::getInstance().setKeyRepeatEnabled(true);
    }
}

void InputManager::fillTables() {
    using K = sf::Keyboard;
    // Listed in the order the held-key pass samples them.
    for (int i = 0; i < 26; ++i) {
        m_keys.emplace_back(static_cast<K::Key>(K::A + i), static_cast<KeyCode>(A + i));
    }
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
    m_keyTable.insert(m_keys.begin(), m_keys.end());

    m_buttonTable = {
        {sf::Mouse::Left, LEFT}, {sf::Mouse::Right, RIGHT}, {sf::Mouse::Middle, MIDDLE}};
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
    m_buttonsDown.clear();
    Manager::shutDown();
}

void InputManager::getInput() {
    if (m_window == nullptr) {
        return;
    }
    getInput([this](sf::Event& event) { return m_window->pollEvent(event); });
}

void InputManager::getInput(const EventSource& nextEvent) {
    sf::Event event;
    bool switchScreen = false;
    while (nextEvent(event)) {
        if (event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::F11) {
            switchScreen = !switchScreen;
        }
        if (!translate(event)) {
            // A closed window ends the game at once; the rest of the queue and the held
            // keys wait for a step that never comes.
            return;
        }
    }
    // Only once the queue is empty: the old window's pending events go with it.
    if (switchScreen) {
        DisplayManager::getInstance().toggleFullscreen();
    }
    sendHeld();
}

bool InputManager::translate(const sf::Event& event) {
    switch (event.type) {
        case sf::Event::Closed:
            GameManager::getInstance().setGameOver(true);
            return false;
        case sf::Event::KeyPressed:
            translateKey(event.key.code, KEY_PRESSED);
            break;
        case sf::Event::KeyReleased:
            translateKey(event.key.code, KEY_RELEASED);
            break;
        case sf::Event::MouseButtonPressed:
            translateButton(event.mouseButton.button, CLICKED);
            break;
        case sf::Event::MouseButtonReleased:
            translateButton(event.mouseButton.button, RELEASED);
            break;
        case sf::Event::MouseMoved:
            m_pointer = pixelToCells(event.mouseMove.x, event.mouseMove.y);
            sendMouse(MOVED, m_pointer);
            break;
        case sf::Event::LostFocus:
            releaseButtons();
            break;
        case sf::Event::MouseWheelScrolled:
            // Either wheel. SFML also reports every vertical notch a second time as the
            // older MouseWheelMoved, which falls through to the ignored kinds below.
            sendMouse(SCROLLED, m_pointer, NO_BUTTON, event.mouseWheelScroll.delta);
            break;
        default:
            break;
    }
    return true;
}

void InputManager::sendHeld() {
    if (!m_live->hasFocus(m_window)) {
        return;
    }
    for (const auto& entry : m_keys) {
        if (m_live->isKeyDown(entry.first)) {
            sendKey(entry.second, KEY_DOWN);
        }
    }
    for (const auto& entry : m_buttonTable) {
        if (m_live->isButtonDown(entry.first)) {
            sendMouse(PRESSED, Vector(), entry.second);
        }
    }
}

Vector InputManager::pixelToCells(int x, int y) const {
    // The display letterboxes the configured picture in a resized window through the
    // window's view; mapping the pixel through that view first keeps aiming right at any
    // window size (and changes nothing while the window has its configured size).
    sf::Vector2f picture(static_cast<float>(x), static_cast<float>(y));
    if (m_window != nullptr) {
        picture = m_window->mapPixelToCoords(sf::Vector2i(x, y));
    }
    const DisplayManager& display = DisplayManager::getInstance();
    return Vector(picture.x / display.getCellWidth(), picture.y / display.getCellHeight());
}

void InputManager::translateKey(sf::Keyboard::Key key, KeyAction action) const {
    const auto found = m_keyTable.find(key);
    if (found != m_keyTable.end()) {
        sendKey(found->second, action);
    }
}

void InputManager::translateButton(sf::Mouse::Button button, MouseAction action) {
    const auto found = m_buttonTable.find(button);
    if (found == m_buttonTable.end()) {
        return;
    }
    if (action == CLICKED) {
        m_buttonsDown.insert(found->second);
    } else {
        m_buttonsDown.erase(found->second);
    }
    sendMouse(action, m_pointer, found->second);
}

void InputManager::releaseButtons() {
    const std::set<MouseButton> held = m_buttonsDown;
    m_buttonsDown.clear();
    for (MouseButton button : held) {
        sendMouse(RELEASED, m_pointer, button);
    }
}

int InputManager::getPointerPosition(Vector& cells) const {
    sf::Vector2i pixel;
    if (m_window == nullptr || !m_live->pointerPixel(m_window, pixel)) {
        return -1;
    }
    const sf::Vector2u size = m_window->getSize();
    if (pixel.x < 0 || pixel.y < 0 || pixel.x >= static_cast<int>(size.x) ||
        pixel.y >= static_cast<int>(size.y)) {
        return -1;
    }
    cells = pixelToCells(pixel.x, pixel.y);
    return 0;
}

void InputManager::sendKey(KeyCode key, KeyAction action) const {
    EventKeyboard event;
    event.setKey(key);
    event.setKeyboardAction(action);
    WorldManager::getInstance().onEvent(&event);
}

void InputManager::sendMouse(MouseAction action, Vector position, int button, float delta) const {
    EventMouse event;
    event.setMouseAction(action);
    event.setMouseButton(button);
    event.setMousePosition(position);
    event.setScrollDelta(delta);
    WorldManager::getInstance().onEvent(&event);
}

}  // namespace ov
