// The device snapshot on an X server of the test's own: xdotool holds down the keys the
// window input samples (and Shift, which the snapshot leaves to SFML) and the mouse's three
// buttons, a different set in each round, and the snapshot must answer each as SFML's own
// question per key does.
#include "engine/platform/DeviceSnapshot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/loop/WindowInput.h"
#include "tests/support/PrivateXServer.h"

namespace {

using Key = sf::Keyboard::Key;

// The X name xdotool presses each key by.
std::vector<std::pair<Key, std::string>> pressableKeys() {
    std::vector<std::pair<Key, std::string>> keys;
    const std::vector<std::pair<Key, std::string>> named = {{sf::Keyboard::Escape, "Escape"},
                                                            {sf::Keyboard::LControl, "Control_L"},
                                                            {sf::Keyboard::RControl, "Control_R"},
                                                            {sf::Keyboard::Comma, "comma"},
                                                            {sf::Keyboard::Period, "period"},
                                                            {sf::Keyboard::Slash, "slash"},
                                                            {sf::Keyboard::Tilde, "grave"},
                                                            {sf::Keyboard::Space, "space"},
                                                            {sf::Keyboard::Enter, "Return"},
                                                            {sf::Keyboard::Backspace, "BackSpace"},
                                                            {sf::Keyboard::Tab, "Tab"},
                                                            {sf::Keyboard::Left, "Left"},
                                                            {sf::Keyboard::Right, "Right"},
                                                            {sf::Keyboard::Up, "Up"},
                                                            {sf::Keyboard::Down, "Down"},
                                                            {sf::Keyboard::LShift, "Shift_L"}};
    const ov::WindowInput input;
    for (const auto& entry : input.keys()) {
        const int key = entry.first;
        std::string name;
        if (key >= sf::Keyboard::A && key <= sf::Keyboard::Z) {
            name = std::string(1, static_cast<char>('a' + (key - sf::Keyboard::A)));
        } else if (key >= sf::Keyboard::Num0 && key <= sf::Keyboard::Num9) {
            name = std::string(1, static_cast<char>('0' + (key - sf::Keyboard::Num0)));
        } else if (key >= sf::Keyboard::F1 && key <= sf::Keyboard::F15) {
            name = "F" + std::to_string(key - sf::Keyboard::F1 + 1);
        }
        if (!name.empty()) {
            keys.emplace_back(entry.first, name);
        }
    }
    keys.insert(keys.end(), named.begin(), named.end());
    return keys;
}

const sf::Mouse::Button BUTTONS[] = {sf::Mouse::Left, sf::Mouse::Middle, sf::Mouse::Right};

// Key or button number `index` is held in the rounds whose bit of index + 1 is set, so that
// each reads down in a pattern of rounds of its own: a key answered from another's code
// shows the other's pattern.
bool heldIn(int round, std::size_t index) {
    return (((index + 1) >> round) & 1U) != 0;
}

class DeviceSnapshotWindowTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ovtest::startPrivateXServer()); }

    static void xdotool(const std::string& arguments) {
        const std::string command = "xdotool " + arguments + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // What xdotool presses (`down`) or lets go of for the round.
    std::string devicesOf(int round, bool down) const {
        std::string keyNames;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            keyNames += heldIn(round, i) ? " " + keys[i].second : "";
        }
        std::string arguments = keyNames.empty() ? "" : (down ? "keydown" : "keyup") + keyNames;
        for (std::size_t i = 0; i < 3; ++i) {
            if (heldIn(round, i)) {
                arguments += (down ? " mousedown " : " mouseup ") + std::to_string(i + 1);
            }
        }
        return arguments;
    }

    // Whether every key and button held in `round` reads down (with round -1, nothing held:
    // whether all read up). A key not held may read down with one that is: xdotool holds a
    // modifier for a key the server's keyboard only makes with it.
    bool readsAsIn(int round) const {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const bool down = snapshot.isKeyDown(keys[i].first);
            if (round < 0 ? down : heldIn(round, i) && !down) {
                return false;
            }
        }
        for (std::size_t i = 0; i < 3; ++i) {
            const bool down = snapshot.isButtonDown(BUTTONS[i]);
            if (round < 0 ? down : heldIn(round, i) && !down) {
                return false;
            }
        }
        return true;
    }

    // Reads until the snapshot shows the round (the server may take a moment after
    // xdotool), then holds every answer to SFML's own, key by key.
    void expectRound(int round) {
        bool shown = false;
        for (int attempt = 0; attempt < 200 && !shown; ++attempt) {
            snapshot.read();
            shown = readsAsIn(round);
            if (!shown) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        EXPECT_TRUE(shown) << "round " << round;
        for (const auto& key : keys) {
            EXPECT_EQ(snapshot.isKeyDown(key.first), sf::Keyboard::isKeyPressed(key.first))
                << key.second << " in round " << round;
        }
        for (const sf::Mouse::Button button : BUTTONS) {
            EXPECT_EQ(snapshot.isButtonDown(button), sf::Mouse::isButtonPressed(button))
                << "button " << button << " in round " << round;
        }
    }

    // Reads until `key` reads `down` (the server may take a moment after xdotool).
    bool readUntil(Key key, bool down) {
        for (int attempt = 0; attempt < 200; ++attempt) {
            snapshot.read();
            if (snapshot.isKeyDown(key) == down) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    std::vector<std::pair<Key, std::string>> keys = pressableKeys();
    ov::platform::DeviceSnapshot snapshot;
};

TEST_F(DeviceSnapshotWindowTest, EveryKeyAndButtonReadsAsSfmlReadsIt) {
    const ov::WindowInput input;
    ASSERT_EQ(keys.size(), input.keys().size() + 1) << "a key xdotool cannot name";
    expectRound(-1);
    for (int round = 0; (keys.size() + 1) >> round != 0; ++round) {
        xdotool(devicesOf(round, true));
        expectRound(round);
        xdotool(devicesOf(round, false));
    }
    expectRound(-1);
}

// A program that moves to another X server (DISPLAY changed, as SFML then opens its windows
// there) reads that server's keyboard, not the first one's.
TEST_F(DeviceSnapshotWindowTest, FollowsDisplayToAnotherServer) {
    xdotool("keydown a");
    EXPECT_TRUE(readUntil(sf::Keyboard::A, true));
    ASSERT_TRUE(ovtest::startPrivateXServer());
    EXPECT_TRUE(readUntil(sf::Keyboard::A, false));
    xdotool("keydown a");
    EXPECT_TRUE(readUntil(sf::Keyboard::A, true));
    EXPECT_TRUE(sf::Keyboard::isKeyPressed(sf::Keyboard::A));
    xdotool("keyup a");
    EXPECT_TRUE(readUntil(sf::Keyboard::A, false));
}

}  // namespace
