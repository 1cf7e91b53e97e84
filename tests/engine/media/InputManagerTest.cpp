// The window source's translation of window events and the input manager's sending of them,
// the held-key pass included, driven through the loop's input pass with hand-made sf::Event
// values and a fake live keyboard and mouse, without a window.
#include "engine/media/InputManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Events.h"
#include "engine/core/LogManager.h"
#include "engine/loop/GameManager.h"
#include "engine/loop/InputSource.h"
#include "engine/loop/WindowInput.h"
#include "engine/media/DisplayManager.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"
#include "tests/support/FakeTimeSource.h"
#include "tests/support/LogReader.h"
#include "tests/support/TempDir.h"

namespace {

// Indexed by the event's action value in Recorder::handleEvent, so the order must follow the
// engine's enumerators. A new action needs its name at the matching index, or the lookup reads the
// wrong string or runs past the end.
const char* const KEY_ACTIONS[] = {"KEY_PRESSED", "KEY_RELEASED", "KEY_DOWN"};
// Same rule as for the key names: the position in the array is the numeric value of the mouse
// action.
const char* const MOUSE_ACTIONS[] = {"CLICKED", "RELEASED", "PRESSED", "MOVED", "SCROLLED"};

// Writes down every keyboard and mouse event it is handed, one line each.
class Recorder : public ov::Object {
public:
    // Turns an event into a line of text, so that a test can compare a whole step, order included,
    // with a list of strings. Events of other types return 0 and leave no line, which keeps the
    // loop's step events out of the expected lists.
    int handleEvent(const ov::Event* event) override {
        char line[96];
        if (event->getType() == ov::KEYBOARD_EVENT) {
            const auto* key = static_cast<const ov::EventKeyboard*>(event);
            std::snprintf(line, sizeof line, "%s %d", KEY_ACTIONS[key->getKeyboardAction()],
                          key->getKey());
        } else if (event->getType() == ov::MOUSE_EVENT) {
            const auto* mouse = static_cast<const ov::EventMouse*>(event);
            const ov::Vector at = mouse->getMousePosition();
            // The event is copied whole because the text is rounded: %g keeps six significant
            // digits. Tests that need exact positions or deltas read them from here.
            mice.push_back(*mouse);
            const int action = mouse->getMouseAction();
            if (action == ov::MOVED) {
                std::snprintf(line, sizeof line, "MOVED at %g,%g", at.getX(), at.getY());
            } else if (action == ov::SCROLLED) {
                std::snprintf(line, sizeof line, "SCROLLED %g at %g,%g", mouse->getScrollDelta(),
                              at.getX(), at.getY());
            } else {
                std::snprintf(line, sizeof line, "%s %d at %g,%g", MOUSE_ACTIONS[action],
                              mouse->getMouseButton(), at.getX(), at.getY());
            }
        } else {
            return 0;
        }
        lines.emplace_back(line);
        return 1;
    }

    // Hands over the lines gathered since the last call and leaves the list empty, so that no line
    // is seen by two checks. It does not touch `mice`, which keeps growing until a test clears it.
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(lines);
        return taken;
    }

    std::vector<std::string> lines;
    std::vector<ov::EventMouse> mice;
};

// Stands in for the real keyboard and mouse. The key and button answers do not look at `focused`,
// so a key can be down while the window lacks the focus; holding such keys back is left to the
// code under test.
class FakeLive : public ov::LiveInput {
public:
    bool isKeyDown(sf::Keyboard::Key key) const override { return keys.count(key) != 0; }
    bool isButtonDown(sf::Mouse::Button button) const override {
        return buttons.count(button) != 0;
    }
    // The window pointer is ignored, which lets these tests have the focus without a window.
    bool hasFocus(const sf::Window*) const override { return focused; }
    std::set<sf::Keyboard::Key> keys;
    std::set<sf::Mouse::Button> buttons;
    bool focused = true;
};

sf::Event keyEvent(sf::Event::EventType type, sf::Keyboard::Key code) {
    sf::Event event{};
    event.type = type;
    event.key.code = code;
    return event;
}

// Only the button is set, not the event's own x and y: the expected positions come from the last
// MouseMoved event.
sf::Event buttonEvent(sf::Event::EventType type, sf::Mouse::Button button) {
    sf::Event event{};
    event.type = type;
    event.mouseButton.button = button;
    return event;
}

sf::Event moveEvent(int x, int y) {
    sf::Event event{};
    event.type = sf::Event::MouseMoved;
    event.mouseMove.x = x;
    event.mouseMove.y = y;
    return event;
}

sf::Event wheelEvent(sf::Mouse::Wheel wheel, float delta) {
    sf::Event event{};
    event.type = sf::Event::MouseWheelScrolled;
    event.mouseWheelScroll.wheel = wheel;
    event.mouseWheelScroll.delta = delta;
    return event;
}

sf::Event plainEvent(sf::Event::EventType type) {
    sf::Event event{};
    event.type = type;
    return event;
}

// A window's queue of pending events, read by the window source one at a time as the loop's
// input pass asks.
struct Queue : public ov::InputSource {
    // Gives WindowInput a poll function with the contract of sf::Window::pollEvent: fill in the
    // event and return true, or return false once nothing is pending. Events are removed one by
    // one, so whatever the window source does not ask for stays in `pending` for a later step.
    bool read(ov::StepRecord& step) override {
        window.read(
            [this](sf::Event& event) {
                if (pending.empty()) {
                    return false;
                }
                event = pending.front();
                pending.pop_front();
                return true;
            },
            step);
        return true;
    }
    void readPointer(ov::StepInput& input) override { window.readPointer(input); }

    ov::WindowInput window;
    std::deque<sf::Event> pending;
};

// Sends events straight to the world's objects. translate() and sendHeld() use it to reach the
// recorder without running a loop step.
void toWorld(const ov::Event* event) {
    ov::WorldManager::getInstance().onEvent(event);
}

// Drives the input path in two ways. step() runs a full loop step, with queued events first and
// held state after; translate() and sendHeld() each run one half of that on its own, and their
// lines pile up in the recorder until take() is called.
class InputTest : public testing::Test {
protected:
    void SetUp() override {
        ov::DisplayManager& display = ov::DisplayManager::getInstance();
        // 1024 x 768 pixels over 120 x 36 cells makes a cell about 8.53 x 21.33 pixels, so pixel
        // 512,384 is cell 60,18, the position most tests expect. The sizes are only set; the
        // display itself is not started.
        display.setHorizontalPixels(1024);
        display.setVerticalPixels(768);
        display.setHorizontal(120);
        display.setVertical(36);
        queue.window.setLiveInput(live);
        game.setTimeSource(time);
        game.setInputSource(&queue);
    }
    void TearDown() override {
        // The game manager is a singleton that outlives the fixture, while `queue` and `time` are
        // members of it. Both pointers must be taken back here, or the next step would use
        // destroyed objects.
        game.setInputSource(nullptr);
        game.setTimeSource(ov::TimeSource::platform());
    }

    // One loop step: its input pass sends the queued events, then the held pass.
    std::vector<std::string> step(std::vector<sf::Event> events) {
        // Replaces the queue, so events left over from an earlier step are dropped. A test that
        // wants to see leftovers delivered must call game.step() itself.
        queue.pending.assign(events.begin(), events.end());
        game.step();
        return recorder->take();
    }

    // The engine events of one window event, sent on their own.
    bool translate(const sf::Event& event) {
        ov::StepRecord translated;
        const bool open = queue.window.translate(event, translated);
        input.send(translated, toWorld);
        return open;
    }

    // The held pass alone, over the live state as it is now.
    void sendHeld() {
        ov::StepRecord held;
        queue.window.sampleHeld(held);
        input.send(held, toWorld);
    }

    ov::GameManager& game = ov::GameManager::getInstance();
    ov::InputManager& input = ov::InputManager::getInstance();
    ovtest::FakeTimeSource time;
    FakeLive live;
    Queue queue;
    // Creating the object is all the fixture does to have the world's events reach it. The tests
    // keep this pointer to read back what arrived.
    Recorder* recorder = new Recorder;
};

// Covers the key table in both directions of a key stroke. With A at code 31, for example, the
// entry for B must give "KEY_PRESSED 32" and then "KEY_RELEASED 32".
TEST_F(InputTest, EveryKeyOfTheTableGivesItsCodeWhenPressedAndReleased) {
    using K = sf::Keyboard;
    std::vector<std::pair<K::Key, ov::KeyCode>> table = {
        {K::Space, ov::SPACE},
        {K::Enter, ov::RETURN},
        {K::Escape, ov::ESCAPE},
        {K::Tab, ov::TAB},
        {K::Left, ov::LEFTARROW},
        {K::Right, ov::RIGHTARROW},
        {K::Up, ov::UPARROW},
        {K::Down, ov::DOWNARROW},
        {K::Tilde, ov::TILDE},
        {K::Period, ov::PERIOD},
        {K::Comma, ov::COMMA},
        {K::Slash, ov::SLASH},
        {K::LControl, ov::LEFTCONTROL},
        {K::RControl, ov::RIGHTCONTROL},
        {K::Num0, ov::NUM0},
        {K::Backspace, ov::BACKSPACE},
    };
    // Letters, the digits 1 to 9 and the function keys run consecutively in both enumerations, so
    // an offset from the first is enough. Num0 is listed by hand above, outside the run that
    // starts at Num1.
    for (int i = 0; i < 26; ++i) {
        table.emplace_back(static_cast<K::Key>(K::A + i), static_cast<ov::KeyCode>(ov::A + i));
    }
    for (int i = 0; i < 9; ++i) {
        table.emplace_back(static_cast<K::Key>(K::Num1 + i),
                           static_cast<ov::KeyCode>(ov::NUM1 + i));
    }
    for (int i = 0; i < 12; ++i) {
        table.emplace_back(static_cast<K::Key>(K::F1 + i), static_cast<ov::KeyCode>(ov::F1 + i));
    }
    for (const auto& entry : table) {
        translate(keyEvent(sf::Event::KeyPressed, entry.first));
        translate(keyEvent(sf::Event::KeyReleased, entry.first));
        const std::vector<std::string> expected = {"KEY_PRESSED " + std::to_string(entry.second),
                                                   "KEY_RELEASED " + std::to_string(entry.second)};
        EXPECT_EQ(recorder->take(), expected) << "SFML key " << entry.first;
    }
}

// The window's keys are exactly the engine's key codes, each once, so that a code added to
// one and not the other is caught here and not in a recording that a replay refuses.
TEST_F(InputTest, TheWindowsKeysGiveEveryKeyCodeOnceAndNothingElse) {
    // A multiset keeps duplicates: two window keys mapped to the same code would make it differ
    // from the engine's list, where a plain set would hide them.
    std::multiset<int> fromWindow;
    for (const auto& entry : queue.window.keys()) {
        fromWindow.insert(entry.second);
    }
    const std::multiset<int> codes(std::begin(ov::KEY_CODES), std::end(ov::KEY_CODES));
    EXPECT_EQ(fromWindow, codes);
    EXPECT_EQ(std::set<int>(codes.begin(), codes.end()).size(), codes.size());
    // The count is one past the highest code, not the number of codes, so it can serve as an
    // exclusive bound even where the codes have gaps.
    EXPECT_EQ(ov::KEY_CODE_COUNT, *codes.rbegin() + 1);
    // Runs from one below the lowest possible code to one past the highest, so both ends and any
    // gaps between codes are checked.
    for (int code = -1; code <= ov::KEY_CODE_COUNT; ++code) {
        EXPECT_EQ(ov::isKeyCode(code), codes.count(code) == 1) << code;
    }
}

TEST_F(InputTest, KeysOutsideTheTableGiveNothingFromTheQueueOrTheLiveState) {
    using K = sf::Keyboard;
    const K::Key ignored[] = {K::LShift,    K::RShift,  K::LAlt,      K::RAlt,  K::LSystem,
                              K::Menu,      K::Numpad0, K::Numpad7,   K::Add,   K::Divide,
                              K::Hyphen,    K::Equal,   K::Semicolon, K::Quote, K::LBracket,
                              K::Backslash, K::F13,     K::F15,       K::Pause, K::Unknown};
    for (const K::Key key : ignored) {
        // The key is also down in the live state, so the empty result covers the held pass as well
        // as the two queued events. K::Unknown is -1 in SFML, which tests a key value below the
        // whole table.
        live.keys = {key};
        EXPECT_EQ(
            step({keyEvent(sf::Event::KeyPressed, key), keyEvent(sf::Event::KeyReleased, key)}),
            std::vector<std::string>())
            << "SFML key " << key;
    }
}

// The live state is empty here, as it would be once the key is up again. The tap still arrives
// because presses and releases come from the queue, while KEY_DOWN comes from sampling the live
// state at the end of the input pass.
TEST_F(InputTest, PressAndReleaseWithinOneStepGiveNoHeldEvent) {
    EXPECT_EQ(step({keyEvent(sf::Event::KeyPressed, sf::Keyboard::Space),
                    keyEvent(sf::Event::KeyReleased, sf::Keyboard::Space)}),
              (std::vector<std::string>{"KEY_PRESSED 0", "KEY_RELEASED 0"}));
}

TEST_F(InputTest, AKeyHeldForThreeStepsIsPressedOnceAndDownInEach) {
    live.keys = {sf::Keyboard::A};
    EXPECT_EQ(step({keyEvent(sf::Event::KeyPressed, sf::Keyboard::A)}),
              (std::vector<std::string>{"KEY_PRESSED 31", "KEY_DOWN 31"}));
    EXPECT_EQ(step({}), std::vector<std::string>{"KEY_DOWN 31"});
    EXPECT_EQ(step({}), std::vector<std::string>{"KEY_DOWN 31"});
    // Cleared before the step that carries the release: the held pass samples after the queue is
    // read, and a key still in the set would add a KEY_DOWN behind the KEY_RELEASED.
    live.keys.clear();
    EXPECT_EQ(step({keyEvent(sf::Event::KeyReleased, sf::Keyboard::A)}),
              std::vector<std::string>{"KEY_RELEASED 31"});
}

TEST_F(InputTest, WithoutTheFocusTheLiveStateSendsNothingWhileTheQueueStillDoes) {
    live.keys = {sf::Keyboard::A};
    live.buttons = {sf::Mouse::Left};
    // Only the live answer changes; no LostFocus event is queued. The click is at 0,0 because it
    // comes before the first move in the queue.
    live.focused = false;
    EXPECT_EQ(
        step({keyEvent(sf::Event::KeyPressed, sf::Keyboard::A),
              buttonEvent(sf::Event::MouseButtonPressed, sf::Mouse::Left), moveEvent(512, 384)}),
        (std::vector<std::string>{"KEY_PRESSED 31", "CLICKED 0 at 0,0", "MOVED at 60,18"}));
    EXPECT_EQ(step({}), std::vector<std::string>());
    live.focused = true;
    // Nothing new is queued, so both lines come from the live state alone. PRESSED shows 0,0
    // although the pointer is at 60,18, since held events carry no position.
    EXPECT_EQ(step({}), (std::vector<std::string>{"KEY_DOWN 31", "PRESSED 0 at 0,0"}));
}

// Asked during the step, the queries answer from the state the held events come from: a
// key pressed and released within the step is not held, and nothing is without the focus.
TEST_F(InputTest, HeldQueriesAnswerFromTheStepsHeldStateWhileTheWindowHasTheFocus) {
    struct Asker : public ov::Object {
        // Asks on the step event, which the loop sends after its input pass, so the answers belong
        // to the current step. Each row holds A, Space, left button, right button.
        int handleEvent(const ov::Event* event) override {
            if (event->getType() == ov::STEP_EVENT) {
                const ov::InputManager& input = ov::InputManager::getInstance();
                answers.push_back({input.isKeyHeld(ov::A), input.isKeyHeld(ov::SPACE),
                                   input.isButtonHeld(ov::LEFT), input.isButtonHeld(ov::RIGHT)});
            }
            return 0;
        }
        std::vector<std::vector<bool>> answers;
    };
    auto* asker = new Asker;
    live.keys = {sf::Keyboard::A};
    live.buttons = {sf::Mouse::Left};
    step({keyEvent(sf::Event::KeyPressed, sf::Keyboard::Space),
          keyEvent(sf::Event::KeyReleased, sf::Keyboard::Space)});
    // The key and button sets stay as they were, so the row of false answers that follows is due
    // to the missing focus alone.
    live.focused = false;
    step({});
    live.focused = true;
    live.keys = {sf::Keyboard::Space};
    live.buttons = {sf::Mouse::Right};
    step({});
    // Compared before the next step, which would add a fourth row.
    EXPECT_EQ(asker->answers, (std::vector<std::vector<bool>>{{true, false, true, false},
                                                              {false, false, false, false},
                                                              {false, true, false, true}}));
    // Codes that name no key or button are never held.
    live.keys = {sf::Keyboard::A};
    step({});
    // One below the range, a gap inside it, the first value past it and one far outside: the query
    // must check its argument and not use it blindly as an index.
    for (const int code : {-1, 8, ov::KEY_CODE_COUNT, 1000}) {
        EXPECT_FALSE(input.isKeyHeld(code)) << code;
    }
    for (const int button : {-1, ov::MOUSE_BUTTON_COUNT, 8}) {
        EXPECT_FALSE(input.isButtonHeld(button)) << button;
    }
    // Shows that A is held at this moment, so the false answers above are not simply the result of
    // an empty state.
    EXPECT_TRUE(input.isKeyHeld(ov::A));
}

TEST_F(InputTest, F11ReachesTheObjectsLikeAnyKey) {
    // Without a window there is nothing to switch to fullscreen; the key is still the game's.
    live.keys = {sf::Keyboard::F11};
    EXPECT_EQ(step({keyEvent(sf::Event::KeyPressed, sf::Keyboard::F11)}),
              (std::vector<std::string>{"KEY_PRESSED 29", "KEY_DOWN 29"}));
    live.keys.clear();
    EXPECT_EQ(step({keyEvent(sf::Event::KeyReleased, sf::Keyboard::F11)}),
              std::vector<std::string>{"KEY_RELEASED 29"});
    EXPECT_FALSE(ov::DisplayManager::getInstance().isFullscreen());
}

// Eight events give six lines: the two extra buttons, XButton1 and XButton2, have no engine button
// and are dropped. The first click comes before any move and so reports the origin.
TEST_F(InputTest, ButtonsCarryTheLastPointerPositionFromOriginUntilTheFirstMove) {
    EXPECT_EQ(
        step({buttonEvent(sf::Event::MouseButtonPressed, sf::Mouse::Left), moveEvent(512, 384),
              buttonEvent(sf::Event::MouseButtonReleased, sf::Mouse::Left),
              buttonEvent(sf::Event::MouseButtonPressed, sf::Mouse::Right),
              buttonEvent(sf::Event::MouseButtonPressed, sf::Mouse::Middle),
              buttonEvent(sf::Event::MouseButtonPressed, sf::Mouse::XButton1),
              buttonEvent(sf::Event::MouseButtonReleased, sf::Mouse::XButton2),
              wheelEvent(sf::Mouse::VerticalWheel, 1.0f)}),
        (std::vector<std::string>{"CLICKED 0 at 0,0", "MOVED at 60,18", "RELEASED 0 at 60,18",
                                  "CLICKED 1 at 60,18", "CLICKED 2 at 60,18",
                                  "SCROLLED 1 at 60,18"}));
    // 1024 / 120 is not exact in a float, so the cell is 60 only to float precision.
    EXPECT_NEAR(input.getLastPointerPosition().getX(), 60.0f, 1e-4);
    EXPECT_NEAR(input.getLastPointerPosition().getY(), 18.0f, 1e-4);
}

// Middle is released before the focus goes, so it gets no second release. Right was pressed before
// Left, yet the focus change releases 0 and then 1. The second LostFocus finds no button pressed
// and sends nothing.
TEST_F(InputTest, LosingTheFocusReleasesTheButtonsPressedInTheWindowOnce) {
    // Their releases may happen over another program and never come: they are sent at the
    // focus change instead, at the last pointer position, in the button table's order.
    EXPECT_EQ(
        step({moveEvent(512, 384), buttonEvent(sf::Event::MouseButtonPressed, sf::Mouse::Right),
              buttonEvent(sf::Event::MouseButtonPressed, sf::Mouse::Left),
              buttonEvent(sf::Event::MouseButtonPressed, sf::Mouse::Middle),
              buttonEvent(sf::Event::MouseButtonReleased, sf::Mouse::Middle),
              plainEvent(sf::Event::LostFocus), plainEvent(sf::Event::LostFocus)}),
        (std::vector<std::string>{"MOVED at 60,18", "CLICKED 1 at 60,18", "CLICKED 0 at 60,18",
                                  "CLICKED 2 at 60,18", "RELEASED 2 at 60,18",
                                  "RELEASED 0 at 60,18", "RELEASED 1 at 60,18"}));
    // A release that does come later is passed on as it is.
    EXPECT_EQ(step({buttonEvent(sf::Event::MouseButtonReleased, sf::Mouse::Left)}),
              std::vector<std::string>{"RELEASED 0 at 60,18"});
}

TEST_F(InputTest, PointerPixelsBecomeUnroundedCellsOfTheWindow) {
    struct Case {
        int x, y;
        float cellX, cellY;
    };
    // The cell is pixel * 120 / 1024 across and pixel * 36 / 768 down, so 100,100 gives
    // 11.71875,4.6875. Positions are neither rounded nor clamped: -8 gives -0.9375, and 1000 gives
    // 46.875, below the last of the 36 rows.
    const Case cases[] = {
        {512, 384, 60.0f, 18.0f},         {100, 100, 11.71875f, 4.6875f}, {0, 0, 0.0f, 0.0f},
        {1023, 767, 119.8828f, 35.9531f}, {-8, 1000, -0.9375f, 46.875f},  // a pointer dragged
                                                                          // outside the window
    };
    for (const Case& c : cases) {
        step({moveEvent(c.x, c.y)});
        ASSERT_FALSE(recorder->mice.empty());
        // step() has already taken the text lines, but `mice` still holds the event, with its
        // position at full precision.
        const ov::Vector at = recorder->mice.back().getMousePosition();
        EXPECT_NEAR(at.getX(), c.cellX, 1e-3) << c.x << "," << c.y;
        EXPECT_NEAR(at.getY(), c.cellY, 1e-3) << c.x << "," << c.y;
        EXPECT_EQ(recorder->mice.back().getMouseAction(), ov::MOVED);
    }
}

TEST_F(InputTest, EitherWheelGivesOneScrollWithItsSignedDelta) {
    struct Case {
        sf::Mouse::Wheel wheel;
        float delta;
    };
    const Case cases[] = {{sf::Mouse::VerticalWheel, 1.0f},
                          {sf::Mouse::VerticalWheel, -1.0f},
                          {sf::Mouse::VerticalWheel, -2.5f},
                          {sf::Mouse::HorizontalWheel, 1.0f},
                          {sf::Mouse::HorizontalWheel, -1.0f}};
    for (const Case& c : cases) {
        // step() does not empty `mice`, so it is cleared here to make the count below belong to
        // this case alone.
        recorder->mice.clear();
        // SFML reports a vertical notch twice, once more as the older MouseWheelMoved.
        sf::Event older{};
        older.type = sf::Event::MouseWheelMoved;
        older.mouseWheel.delta = static_cast<int>(c.delta);
        step({older, wheelEvent(c.wheel, c.delta)});
        // Exactly one event shows that the older duplicate was ignored. The check must stop the
        // test on failure, because the next lines read element 0.
        ASSERT_EQ(recorder->mice.size(), 1u) << c.wheel << " " << c.delta;
        EXPECT_EQ(recorder->mice[0].getMouseAction(), ov::SCROLLED);
        EXPECT_FLOAT_EQ(recorder->mice[0].getScrollDelta(), c.delta);
    }
}

TEST_F(InputTest, OtherWindowEventsAreIgnored) {
    // Puts the pointer at a known cell, so that the last check can tell whether any of these
    // events moved it. The MOVED line is taken by step() and does not reach the comparison.
    step({moveEvent(0, 0)});
    const sf::Event::EventType others[] = {
        sf::Event::Resized,         sf::Event::LostFocus,
        sf::Event::GainedFocus,     sf::Event::TextEntered,
        sf::Event::MouseEntered,    sf::Event::MouseLeft,
        sf::Event::MouseWheelMoved, sf::Event::JoystickButtonPressed,
        sf::Event::JoystickMoved,   sf::Event::JoystickConnected,
        sf::Event::TouchBegan,      sf::Event::TouchMoved,
        sf::Event::SensorChanged};
    for (const sf::Event::EventType type : others) {
        // LostFocus belongs in this list because no button is pressed, which leaves it nothing to
        // release. True means that the event did not close the window.
        EXPECT_TRUE(translate(plainEvent(type))) << type;
    }
    EXPECT_EQ(recorder->take(), std::vector<std::string>());
    EXPECT_EQ(input.getLastPointerPosition(), ov::Vector(0, 0));
}

TEST_F(InputTest, HeldPassSamplesKeysThenButtonsInItsFixedOrder) {
    // Every SFML key is down, including Shift, the keypad and others without an engine code. Those
    // must be skipped without disturbing the order of the rest.
    for (int key = 0; key < sf::Keyboard::KeyCount; ++key) {
        live.keys.insert(static_cast<sf::Keyboard::Key>(key));
    }
    for (int button = 0; button < sf::Mouse::ButtonCount; ++button) {
        live.buttons.insert(static_cast<sf::Mouse::Button>(button));
    }
    std::vector<std::string> expected;
    // In SFML's order of the keys.
    std::vector<int> codes;
    for (int code = ov::A; code <= ov::Z; ++code) {
        codes.push_back(code);
    }
    codes.push_back(ov::NUM0);
    for (int code = ov::NUM1; code <= ov::NUM9; ++code) {
        codes.push_back(code);
    }
    // Follows sf::Keyboard's enumeration, not the engine's codes, which is why Escape and the
    // control keys come before the punctuation and Space. SFML's keys in between that have no
    // engine code leave no line.
    for (int code : {ov::ESCAPE, ov::LEFTCONTROL, ov::RIGHTCONTROL, ov::COMMA, ov::PERIOD,
                     ov::SLASH, ov::TILDE, ov::SPACE, ov::RETURN, ov::BACKSPACE, ov::TAB,
                     ov::LEFTARROW, ov::RIGHTARROW, ov::UPARROW, ov::DOWNARROW}) {
        codes.push_back(code);
    }
    for (int code = ov::F1; code <= ov::F12; ++code) {
        codes.push_back(code);
    }
    for (int code : codes) {
        expected.push_back("KEY_DOWN " + std::to_string(code));
    }
    // Held buttons carry no position, even after the pointer has moved.
    expected.insert(expected.end(), {"PRESSED 0 at 0,0", "PRESSED 1 at 0,0", "PRESSED 2 at 0,0"});

    // This step runs a held pass of its own with everything down; step() takes those lines and
    // they are discarded here. Only the lines of the separate sendHeld() are compared.
    step({moveEvent(512, 384)});
    sendHeld();
    EXPECT_EQ(recorder->take(), expected);
}

TEST_F(InputTest, ClosingTheWindowEndsTheGameAndStopsThePollAtOnce) {
    ovtest::TempDir dir;
    ASSERT_EQ(ov::LogManager::getInstance().startUp(), 0);
    // The flag lives in a singleton, so it is reset for the check below to prove that this close
    // event set it.
    ov::GameManager::getInstance().setGameOver(false);
    live.keys = {sf::Keyboard::A, sf::Keyboard::Space};
    live.buttons = {sf::Mouse::Left};

    // A, Space and the left button are all down in the live state, yet only the press queued
    // before the close arrives: closing skips the held pass of that step too.
    EXPECT_EQ(step({keyEvent(sf::Event::KeyPressed, sf::Keyboard::A), plainEvent(sf::Event::Closed),
                    keyEvent(sf::Event::KeyPressed, sf::Keyboard::Space)}),
              std::vector<std::string>{"KEY_PRESSED 31"});
    EXPECT_TRUE(ov::GameManager::getInstance().getGameOver());
    ASSERT_EQ(queue.pending.size(), 1u);  // left for the next poll
    EXPECT_EQ(queue.pending.front().key.code, sf::Keyboard::Space);

    // Calls the loop directly, because the fixture's step() would replace the queue and lose the
    // waiting Space press. The press comes first, then the held pass, with A (31) before Space (0)
    // in SFML's key order.
    game.step();
    EXPECT_EQ(recorder->take(), (std::vector<std::string>{"KEY_PRESSED 0", "KEY_DOWN 31",
                                                          "KEY_DOWN 0", "PRESSED 0 at 0,0"}));
    ov::LogManager::getInstance().shutDown();
    // The message is counted to make sure the close is reported once, and not again by the step
    // that follows it.
    EXPECT_EQ(ovtest::logCountStartingWith("Set Game Over state to True."), 1);
}

TEST_F(InputTest, WithoutAWindowThePollDoesNothing) {
    live.keys = {sf::Keyboard::A};
    // This also takes the fake keyboard out of the loop, since it is attached to the fixture's own
    // window source; the A held in it must not arrive.
    game.setInputSource(nullptr);  // the loop's own window source, which has no window
    game.step();
    EXPECT_EQ(recorder->take(), std::vector<std::string>());
}

TEST_F(InputTest, StartUpNeedsAStartedDisplayAndLogsNothing) {
    ovtest::TempDir dir;
    ASSERT_EQ(ov::LogManager::getInstance().startUp(), 0);
    // The fixture has set the display's sizes but not started it, which is not enough for the
    // input manager. The failure shows only in the return value: the log holds nothing but the log
    // manager's own two lines.
    EXPECT_EQ(input.startUp(), -1);
    EXPECT_FALSE(input.isStarted());
    ov::LogManager::getInstance().shutDown();
    EXPECT_EQ(ovtest::logTexts(),
              (std::vector<std::string>{"LogManager started up!", "Shutting down LogManager..."}));
}

}  // namespace
