#include "engine/platform/DeviceSnapshot.h"

#ifndef _WIN32
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <array>
#include <cstdlib>
#include <string>
#endif

namespace ov {
namespace platform {

#ifdef _WIN32

struct DeviceSnapshot::State {};

DeviceSnapshot::DeviceSnapshot() = default;
DeviceSnapshot::~DeviceSnapshot() = default;

void DeviceSnapshot::read() {}

bool DeviceSnapshot::isKeyDown(sf::Keyboard::Key key) const {
    return sf::Keyboard::isKeyPressed(key);
}

bool DeviceSnapshot::isButtonDown(sf::Mouse::Button button) const {
    return sf::Mouse::isButtonPressed(button);
}

#else

namespace {

// The key symbol SFML looks a key's code up by, for the keys the engine samples; NoSymbol
// for the others, which are asked of SFML.
KeySym symbolOf(sf::Keyboard::Key key) {
    using K = sf::Keyboard;
    const auto from = [key](K::Key first, KeySym symbol) {
        return symbol + static_cast<KeySym>(key - first);
    };
    if (key >= K::A && key <= K::Z) {
        return from(K::A, XK_a);
    }
    if (key >= K::Num0 && key <= K::Num9) {
        return from(K::Num0, XK_0);
    }
    if (key >= K::F1 && key <= K::F15) {
        return from(K::F1, XK_F1);
    }
    switch (key) {
        case K::Escape:
            return XK_Escape;
        case K::LControl:
            return XK_Control_L;
        case K::RControl:
            return XK_Control_R;
        case K::Comma:
            return XK_comma;
        case K::Period:
            return XK_period;
        case K::Slash:
            return XK_slash;
        case K::Tilde:
            return XK_grave;
        case K::Space:
            return XK_space;
        case K::Enter:
            return XK_Return;
        case K::Backspace:
            return XK_BackSpace;
        case K::Tab:
            return XK_Tab;
        case K::Left:
            return XK_Left;
        case K::Right:
            return XK_Right;
        case K::Up:
            return XK_Up;
        case K::Down:
            return XK_Down;
        default:
            return NoSymbol;
    }
}

constexpr int ASK_SFML = -1;

}  // namespace

struct DeviceSnapshot::State {
    Display* display = nullptr;
    std::string displayName;   // DISPLAY when the connection was opened
    bool unreachable = false;  // that display did not open: SFML answers meanwhile
    bool taken = false;        // a snapshot is held
    bool codesKnown = false;
    // Per key its code, 0 where no key of the keyboard makes its symbol, ASK_SFML without one.
    std::array<int, sf::Keyboard::KeyCount> codes{};
    std::array<unsigned char, 32> keys{};
    unsigned int buttons = 0;

    ~State() { disconnect(); }

    void disconnect() {
        if (display != nullptr) {
            XCloseDisplay(display);
            display = nullptr;
        }
    }

    // The display SFML opens its windows on is DISPLAY's: when that changes (a program, or a
    // test, that moves to another X server), so does this connection.
    void connect() {
        const char* variable = std::getenv("DISPLAY");
        const std::string name = variable != nullptr ? variable : "";
        if (name != displayName) {
            disconnect();
            displayName = name;
            unreachable = false;
            codesKnown = false;
        }
        if (display == nullptr && !unreachable) {
            display = XOpenDisplay(nullptr);
            unreachable = display == nullptr;
        }
    }

    // A new keyboard layout reaches every client as MappingNotify; the codes are then
    // looked up again.
    void followLayout() {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MappingNotify) {
                XRefreshKeyboardMapping(&event.xmapping);
                codesKnown = false;
            }
        }
        if (codesKnown) {
            return;
        }
        for (int key = 0; key < sf::Keyboard::KeyCount; ++key) {
            const KeySym symbol = symbolOf(static_cast<sf::Keyboard::Key>(key));
            codes[static_cast<std::size_t>(key)] =
                symbol != NoSymbol ? XKeysymToKeycode(display, symbol) : ASK_SFML;
        }
        codesKnown = true;
    }
};

DeviceSnapshot::DeviceSnapshot() : m_state(std::make_unique<State>()) {}

DeviceSnapshot::~DeviceSnapshot() = default;

void DeviceSnapshot::read() {
    State& state = *m_state;
    state.taken = false;
    state.connect();
    if (state.display == nullptr) {
        return;
    }
    state.followLayout();
    XQueryKeymap(state.display, reinterpret_cast<char*>(state.keys.data()));
    ::Window root = 0;
    ::Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int windowX = 0;
    int windowY = 0;
    state.buttons = 0;
    XQueryPointer(state.display, DefaultRootWindow(state.display), &root, &child, &rootX, &rootY,
                  &windowX, &windowY, &state.buttons);
    state.taken = true;
}

bool DeviceSnapshot::isKeyDown(sf::Keyboard::Key key) const {
    const State& state = *m_state;
    const int code = state.taken && key >= 0 && key < sf::Keyboard::KeyCount
                         ? state.codes[static_cast<std::size_t>(key)]
                         : ASK_SFML;
    if (code == ASK_SFML) {
        return sf::Keyboard::isKeyPressed(key);
    }
    // A symbol no key of this keyboard makes has code 0: never down, as SFML answers.
    const auto at = static_cast<unsigned>(code);
    return code != 0 && (state.keys[at / 8U] & (1U << (at % 8U))) != 0;
}

bool DeviceSnapshot::isButtonDown(sf::Mouse::Button button) const {
    const State& state = *m_state;
    if (!state.taken) {
        return sf::Mouse::isButtonPressed(button);
    }
    switch (button) {
        case sf::Mouse::Left:
            return (state.buttons & Button1Mask) != 0;
        case sf::Mouse::Right:
            return (state.buttons & Button3Mask) != 0;
        case sf::Mouse::Middle:
            return (state.buttons & Button2Mask) != 0;
        default:
            return false;
    }
}

#endif

}  // namespace platform
}  // namespace ov
