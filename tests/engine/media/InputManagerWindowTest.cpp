// The input manager on a real window: xdotool presses keys, clicks, turns the wheel and
// moves the pointer, and an object must receive the matching engine events; another window
// takes the focus, and F11 switches to fullscreen and back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Events.h"
#include "engine/core/LogManager.h"
#include "engine/loop/WindowInput.h"
#include "engine/media/DisplayManager.h"
#include "engine/media/InputManager.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"
#include "tests/support/PrivateXServer.h"
#include "tests/support/TempDir.h"

namespace {

struct Seen {
    int step;
    bool keyboard;
    int action;
    int code;  // key or button
    ov::Vector at;
    float delta;
};

class Recorder : public ov::Object {
public:
    int handleEvent(const ov::Event* event) override {
        if (event->getType() == ov::KEYBOARD_EVENT) {
            const auto* key = static_cast<const ov::EventKeyboard*>(event);
            seen.push_back({step, true, key->getKeyboardAction(), key->getKey(), {}, 0.0f});
            return 1;
        }
        if (event->getType() == ov::MOUSE_EVENT) {
            const auto* mouse = static_cast<const ov::EventMouse*>(event);
            seen.push_back({step, false, mouse->getMouseAction(), mouse->getMouseButton(),
                            mouse->getMousePosition(), mouse->getScrollDelta()});
            return 1;
        }
        return 0;
    }

    int count(bool keyboard, int action, int code) const {
        int n = 0;
        for (const Seen& s : seen) {
            n += s.keyboard == keyboard && s.action == action && (code < 0 || s.code == code);
        }
        return n;
    }
    int countInStep(int inStep, bool keyboard, int action, int code) const {
        int n = 0;
        for (const Seen& s : seen) {
            n += s.step == inStep && s.keyboard == keyboard && s.action == action && s.code == code;
        }
        return n;
    }

    int step = 0;
    std::vector<Seen> seen;
};

bool near(ov::Vector a, float x, float y) {
    return std::abs(a.getX() - x) < 1e-3f && std::abs(a.getY() - y) < 1e-3f;
}

class InputWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ovtest::startPrivateXServer());
        ASSERT_TRUE(ovtest::copyFile(OV_RUN_DIR "/ov-font.ttf", dir.path() + "/ov-font.ttf"));
        ASSERT_EQ(ov::LogManager::getInstance().startUp(), 0);
        ov::DisplayManager& display = ov::DisplayManager::getInstance();
        display.setHorizontalPixels(1024);
        display.setVerticalPixels(768);
        display.setHorizontal(120);
        display.setVertical(36);
        ASSERT_EQ(display.startUp(), 0);
        ASSERT_EQ(input.startUp(), 0);
        window = display.getWindow();
        source.setWindow(window);
        windowId = std::to_string(static_cast<unsigned long>(window->getSystemHandle()));
        recorder = new Recorder;
    }

    void TearDown() override {
        input.shutDown();
        ov::DisplayManager::getInstance().shutDown();
        ov::LogManager::getInstance().shutDown();
    }

    static void xdotool(const std::string& arguments) {
        const std::string command = "xdotool " + arguments + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // One loop step of input (the window's, sent to the world), then a short real wait for
    // the X server to deliver more.
    void step() {
        ov::StepRecord read;
        source.read(read);
        input.send(read,
                   [](const ov::Event* event) { ov::WorldManager::getInstance().onEvent(event); });
        ++recorder->step;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    // Steps until `done` holds; the bound is generous so a loaded machine cannot fail it.
    bool stepUntil(const std::function<bool()>& done, int bound = 1000) {
        for (int i = 0; i < bound; ++i) {
            step();
            if (done()) {
                return true;
            }
        }
        return false;
    }

    // Moves the pointer to a window pixel (by way of a neighbour, so that it really moves)
    // until the object has been told the cell position `cellX`, `cellY`.
    bool movePointer(int x, int y, float cellX, float cellY) {
        const auto arrived = [&] {
            for (const Seen& s : recorder->seen) {
                if (!s.keyboard && s.action == ov::MOVED && near(s.at, cellX, cellY)) {
                    return true;
                }
            }
            return false;
        };
        for (int attempt = 0; attempt < 10; ++attempt) {
            xdotool("mousemove --window " + windowId + " " + std::to_string(x + 1) + " " +
                    std::to_string(y) + " mousemove --window " + windowId + " " +
                    std::to_string(x) + " " + std::to_string(y));
            if (stepUntil(arrived, 100)) {
                return true;
            }
        }
        return false;
    }

    ovtest::TempDir dir;
    ov::InputManager& input = ov::InputManager::getInstance();
    ov::WindowInput source;
    sf::RenderWindow* window = nullptr;
    std::string windowId;
    Recorder* recorder = nullptr;
};

TEST_F(InputWindowTest, RealKeysButtonsWheelAndPointerArriveAsEngineEvents) {
    ASSERT_TRUE(movePointer(100, 100, 11.71875f, 4.6875f));
    EXPECT_TRUE(near(input.getLastPointerPosition(), 11.71875f, 4.6875f));

    // Shift, Alt, the keypad and F13 come first and must give nothing at all.
    recorder->seen.clear();
    xdotool("key Shift_L Alt_L KP_5 F13 a");
    ASSERT_TRUE(stepUntil([&] { return recorder->count(true, ov::KEY_RELEASED, ov::A) > 0; }));
    std::vector<std::pair<int, int>> keys;  // (action, code), leaving out A's held events
    for (const Seen& s : recorder->seen) {
        ASSERT_TRUE(s.keyboard);
        if (s.action != ov::KEY_DOWN || s.code != ov::A) {
            keys.emplace_back(s.action, s.code);
        }
    }
    EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{ov::KEY_PRESSED, ov::A},
                                                      {ov::KEY_RELEASED, ov::A}}));

    // A held button: CLICKED at the last pointer position, then PRESSED from the live state.
    recorder->seen.clear();
    xdotool("mousedown 1");
    ASSERT_TRUE(stepUntil([&] { return recorder->count(false, ov::PRESSED, ov::LEFT) >= 2; }));
    ASSERT_EQ(recorder->count(false, ov::CLICKED, ov::LEFT), 1);
    for (const Seen& s : recorder->seen) {
        if (s.action == ov::CLICKED) {
            EXPECT_TRUE(near(s.at, 11.71875f, 4.6875f));
        }
    }
    xdotool("mouseup 1");
    ASSERT_TRUE(stepUntil([&] { return recorder->count(false, ov::RELEASED, ov::LEFT) > 0; }));
    EXPECT_EQ(recorder->count(false, ov::CLICKED, -1), 1);

    // One notch of the wheel is one SCROLLED event, up positive and down negative.
    for (const auto& notch : {std::make_pair(4, 1.0f), std::make_pair(5, -1.0f)}) {
        recorder->seen.clear();
        xdotool("click " + std::to_string(notch.first));
        ASSERT_TRUE(stepUntil([&] { return recorder->count(false, ov::SCROLLED, -1) > 0; }));
        step();
        step();
        ASSERT_EQ(recorder->count(false, ov::SCROLLED, -1), 1) << "button " << notch.first;
        for (const Seen& s : recorder->seen) {
            if (s.action == ov::SCROLLED) {
                EXPECT_FLOAT_EQ(s.delta, notch.second);
            }
        }
    }

    ASSERT_TRUE(movePointer(512, 384, 60.0f, 18.0f));
}

TEST_F(InputWindowTest, AHeldKeyIsPressedOnceAndDownEveryStepWhileRepeatIsOff) {
    ASSERT_TRUE(movePointer(300, 300, 35.15625f, 14.0625f));
    recorder->seen.clear();
    xdotool("keydown space");
    ASSERT_TRUE(stepUntil([&] { return recorder->count(true, ov::KEY_PRESSED, ov::SPACE) > 0; }));
    const int pressedStep = recorder->step - 1;
    // Well past the X server's auto-repeat delay, which would send more presses.
    for (int i = 0; i < 45; ++i) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(13));
    }
    const int lastHeldStep = recorder->step - 1;
    xdotool("keyup space");
    ASSERT_TRUE(stepUntil([&] { return recorder->count(true, ov::KEY_RELEASED, ov::SPACE) > 0; }));
    const int releasedStep = recorder->step - 1;
    step();

    EXPECT_EQ(recorder->count(true, ov::KEY_PRESSED, ov::SPACE), 1);
    for (int s = pressedStep; s <= lastHeldStep; ++s) {
        EXPECT_EQ(recorder->countInStep(s, true, ov::KEY_DOWN, ov::SPACE), 1) << "step " << s;
    }
    EXPECT_EQ(recorder->countInStep(releasedStep + 1, true, ov::KEY_DOWN, ov::SPACE), 0);

    // Shut down, the manager gives the window its key repeat back: the same hold now
    // repeats.
    input.shutDown();
    sf::Event event;
    while (window->pollEvent(event)) {
    }
    xdotool("keydown c");
    int presses = 0;
    for (int i = 0; i < 1000 && presses < 2; ++i) {
        while (window->pollEvent(event)) {
            presses += event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::C;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    xdotool("keyup c");
    EXPECT_GE(presses, 2);
}

TEST_F(InputWindowTest, HeldKeysAndButtonsCountOnlyWhileTheWindowHasTheFocus) {
    ASSERT_TRUE(movePointer(300, 300, 35.15625f, 14.0625f));
    // Another program's window, beside ours (which SFML centres at 128, 256), takes the focus.
    // Without a window manager the focus is wherever it was last set.
    sf::Window other(sf::VideoMode(200, 150), "Another program");
    const std::string otherId = std::to_string(static_cast<unsigned long>(other.getSystemHandle()));
    xdotool("windowmove --sync " + otherId + " 0 0 windowfocus --sync " + otherId);
    ASSERT_FALSE(window->hasFocus());
    ASSERT_TRUE(other.hasFocus());

    // Typing and clicking in the other window: the desktop's live state has the key and the
    // button down, yet nothing reaches the objects.
    recorder->seen.clear();
    xdotool("mousemove --window " + otherId + " 50 50 keydown a mousedown 1");
    for (int i = 0; i < 15; ++i) {
        step();
    }
    EXPECT_TRUE(sf::Keyboard::isKeyPressed(sf::Keyboard::A));
    EXPECT_TRUE(sf::Mouse::isButtonPressed(sf::Mouse::Left));
    EXPECT_EQ(recorder->count(true, ov::KEY_DOWN, -1), 0);
    EXPECT_EQ(recorder->count(true, ov::KEY_PRESSED, -1), 0);
    EXPECT_EQ(recorder->count(false, ov::PRESSED, -1), 0);
    EXPECT_EQ(recorder->count(false, ov::CLICKED, -1), 0);
    xdotool("mouseup 1");

    // Our own window's events still arrive without the focus: the pointer moving over it and
    // a click on it; the button held on it and the key still down give no held events.
    recorder->seen.clear();
    ASSERT_TRUE(movePointer(512, 384, 60.0f, 18.0f));
    xdotool("mousedown 1");
    ASSERT_TRUE(stepUntil([&] { return recorder->count(false, ov::CLICKED, ov::LEFT) > 0; }));
    for (int i = 0; i < 10; ++i) {
        step();
    }
    EXPECT_FALSE(window->hasFocus());
    EXPECT_EQ(recorder->count(false, ov::PRESSED, -1), 0);
    EXPECT_EQ(recorder->count(true, ov::KEY_DOWN, -1), 0);

    // With the focus back, the key and the button held all along are sent again.
    xdotool("windowfocus --sync " + windowId);
    ASSERT_TRUE(stepUntil([&] {
        return recorder->count(true, ov::KEY_DOWN, ov::A) > 0 &&
               recorder->count(false, ov::PRESSED, ov::LEFT) > 0;
    }));
    xdotool("mouseup 1 keyup a");
    ASSERT_TRUE(stepUntil([&] { return recorder->count(true, ov::KEY_RELEASED, ov::A) > 0; }));
}

TEST_F(InputWindowTest, F11SwitchesToFullscreenAndBackAndStillReachesTheObjects) {
    ov::DisplayManager& display = ov::DisplayManager::getInstance();
    ASSERT_EQ(sf::VideoMode::getDesktopMode().width, 1280u);
    ASSERT_EQ(sf::VideoMode::getDesktopMode().height, 1024u);
    ASSERT_TRUE(movePointer(300, 300, 35.15625f, 14.0625f));
    recorder->seen.clear();
    xdotool("keydown F11");
    ASSERT_TRUE(stepUntil([&] { return display.isFullscreen(); }));
    ASSERT_EQ(display.getWindow(), window);
    EXPECT_EQ(window->getSize(), sf::Vector2u(1280, 1024));
    windowId = std::to_string(static_cast<unsigned long>(window->getSystemHandle()));
    // The press came from the old window, the held state and the release from the new one.
    xdotool("keyup F11");
    ASSERT_TRUE(stepUntil([&] { return recorder->count(true, ov::KEY_RELEASED, ov::F11) > 0; }));
    EXPECT_EQ(recorder->count(true, ov::KEY_PRESSED, ov::F11), 1);
    EXPECT_GE(recorder->count(true, ov::KEY_DOWN, ov::F11), 1);

    // The picture fills 1280 x 960 from row 32: pixels map through the letterbox to cells.
    ASSERT_TRUE(movePointer(640, 512, 60.0f, 18.0f));
    ASSERT_TRUE(movePointer(100, 112, 9.375f, 3.0f));
    recorder->seen.clear();
    xdotool("click 1");
    ASSERT_TRUE(stepUntil([&] { return recorder->count(false, ov::RELEASED, ov::LEFT) > 0; }));
    ASSERT_EQ(recorder->count(false, ov::CLICKED, ov::LEFT), 1);
    for (const Seen& s : recorder->seen) {
        if (s.action == ov::CLICKED) {
            EXPECT_TRUE(near(s.at, 9.375f, 3.0f));
        }
    }

    // Key repeat stays off in the new window: a long hold is one press.
    recorder->seen.clear();
    xdotool("keydown space");
    ASSERT_TRUE(stepUntil([&] { return recorder->count(true, ov::KEY_PRESSED, ov::SPACE) > 0; }));
    for (int i = 0; i < 45; ++i) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(13));
    }
    xdotool("keyup space");
    ASSERT_TRUE(stepUntil([&] { return recorder->count(true, ov::KEY_RELEASED, ov::SPACE) > 0; }));
    EXPECT_EQ(recorder->count(true, ov::KEY_PRESSED, ov::SPACE), 1);

    // A quick press and release switches back; both still reach the objects.
    recorder->seen.clear();
    xdotool("key F11");
    ASSERT_TRUE(stepUntil([&] { return !display.isFullscreen(); }));
    EXPECT_EQ(window->getSize(), sf::Vector2u(1024, 768));
    windowId = std::to_string(static_cast<unsigned long>(window->getSystemHandle()));
    ASSERT_TRUE(stepUntil([&] { return recorder->count(true, ov::KEY_RELEASED, ov::F11) > 0; }));
    EXPECT_EQ(recorder->count(true, ov::KEY_PRESSED, ov::F11), 1);
    ASSERT_TRUE(movePointer(512, 384, 60.0f, 18.0f));
}

TEST_F(InputWindowTest, PointerMapsThroughTheLetterboxOfAResizedWindow) {
    // The display letterboxes its 1024 x 768 picture in a resized window through the
    // window's view; here a 1200 x 600 window shows it 800 x 600 from pixel 200.
    window->setPosition(sf::Vector2i(0, 0));
    window->setSize(sf::Vector2u(1200, 600));
    sf::View view(sf::FloatRect(0, 0, 1024, 768));
    view.setViewport(sf::FloatRect(200.0f / 1200.0f, 0.0f, 800.0f / 1200.0f, 1.0f));
    window->setView(view);
    ASSERT_TRUE(movePointer(600, 300, 60.0f, 18.0f));
    ASSERT_TRUE(movePointer(300, 150, 15.0f, 9.0f));
}

}  // namespace
