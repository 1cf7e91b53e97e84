// The keyboard's keys and the mouse's buttons as they are at one moment, read at once. On X,
// SFML's isKeyPressed asks the server for the whole keyboard each time it is called: the
// sixty keys a step samples were sixty round trips to the server, about 4 ms a step under
// Xvfb. A snapshot reads the keyboard and the buttons in one request each, on a connection
// of its own, and answers every key from that, with the key codes SFML would look up. On
// Windows, and wherever the display cannot be reached, it asks SFML key by key (Windows
// answers those without a round trip).
#pragma once

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>
#include <memory>

namespace ov {
namespace platform {

class DeviceSnapshot {
public:
    DeviceSnapshot();
    ~DeviceSnapshot();
    DeviceSnapshot(const DeviceSnapshot&) = delete;
    DeviceSnapshot& operator=(const DeviceSnapshot&) = delete;

    /// Takes the state now; the questions below answer from it until the next read.
    void read();
    /// Whether `key` was down; a key the snapshot has no code for is asked of SFML.
    bool isKeyDown(sf::Keyboard::Key key) const;
    /// Whether `button` was down: left, right or middle (SFML knows no other on X).
    bool isButtonDown(sf::Mouse::Button button) const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace platform
}  // namespace ov
