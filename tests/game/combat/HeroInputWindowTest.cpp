// The ship driven by real X input on a window of the game's own X server: a click shorter
// than a step, a pointer that never moved since the ship was made, and a button still held
// when another window takes the focus.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "engine/loop/GameManager.h"
#include "engine/loop/WindowInput.h"
#include "engine/media/DisplayManager.h"
#include "engine/world/WorldManager.h"
#include "game/combat/Hero.h"
#include "game/combat/Reticle.h"
#include "tests/support/GameSession.h"
#include "tests/support/PrivateXServer.h"

namespace {

// The window pixel of cell (100, 6): right of the ship and well above it.
constexpr int AIM_X = 854;
constexpr int AIM_Y = 128;

bool startOwnServer() {
    // Before the session opens its window, so that the window is on the private server.
    return ovtest::startPrivateXServer();
}

class HeroInputWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(serverStarted);
        ASSERT_TRUE(session.ready());
        ov::GameManager::getInstance().setGameOver(false);
        window = ov::DisplayManager::getInstance().getWindow();
        ASSERT_NE(window, nullptr);
        windowId = std::to_string(static_cast<unsigned long>(window->getSystemHandle()));
    }

    static void xdotool(const std::string& arguments) {
        const std::string command = "xdotool " + arguments + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // Gives the X server time to deliver what xdotool sent, so that it all arrives in the
    // next input pass.
    static void settle() { std::this_thread::sleep_for(std::chrono::milliseconds(100)); }

    // One loop step, whose input pass reads what X delivered.
    void step() { session.step(); }

    // Steps (with a short real wait each, for X) until `done`; generous for a loaded machine.
    bool stepUntil(const std::function<bool()>& done, int bound = 500) {
        for (int i = 0; i < bound; ++i) {
            if (done()) {
                return true;
            }
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }

    // Puts the pointer on the aiming pixel, by way of a neighbour so that it really moves.
    void pointAtAim() {
        xdotool("mousemove --window " + windowId + " " + std::to_string(AIM_X + 1) + " " +
                std::to_string(AIM_Y) + " mousemove --window " + windowId + " " +
                std::to_string(AIM_X) + " " + std::to_string(AIM_Y));
        settle();
    }

    // The ship, made once the pointer rests on the aiming pixel.
    Hero* shipAimingRight() {
        pointAtAim();
        step();
        auto* hero = new Hero;
        step();
        return hero;
    }

    int count(const char* type) const { return static_cast<int>(world.objectsOfType(type).size()); }

    bool serverStarted = startOwnServer();
    ovtest::GameSession session;
    ov::WorldManager& world = ov::WorldManager::getInstance();
    sf::RenderWindow* window = nullptr;
    std::string windowId;
};

}  // namespace

TEST_F(HeroInputWindowTest, TheReticleStartsWhereThePointerAlreadyIs) {
    pointAtAim();
    step();
    auto* hero = new Hero;
    ov::WindowInput window;  // maps the pixel as the loop's window source does
    window.setWindow(ov::DisplayManager::getInstance().getWindow());
    const ov::Vector expected = window.pixelToCells(AIM_X, AIM_Y);
    ASSERT_NE(hero->getReticle(), nullptr);
    EXPECT_EQ(hero->getReticle()->getPosition(), expected);
    // The first shot goes that way, up and to the right, without the pointer moving again.
    xdotool("mousedown 1");
    ASSERT_TRUE(stepUntil([&] { return count("Bullet") > 0; }));
    xdotool("mouseup 1");
    const ov::Vector velocity = world.objectsOfType("Bullet").front()->getVelocity();
    EXPECT_GT(velocity.getX(), 0.0f);
    EXPECT_LT(velocity.getY(), 0.0f);
}

TEST_F(HeroInputWindowTest, AClickWithinOneInputPassStillFires) {
    Hero* hero = shipAimingRight();
    ovtest::GameSession::key(ov::NUM2);  // LASER, three shots
    step();
    ASSERT_EQ(hero->getArsenal().getAmmunition(LASER), 3);
    xdotool("mousedown 1 mouseup 1");
    settle();
    step();
    EXPECT_EQ(hero->getArsenal().getAmmunition(LASER), 2);
    EXPECT_EQ(count("Bullet"), 1);
    // One shot for one click: the next steps fire nothing more.
    for (int i = 0; i < 30; ++i) {
        step();
    }
    EXPECT_EQ(hero->getArsenal().getAmmunition(LASER), 2);
}

TEST_F(HeroInputWindowTest, LosingTheFocusReleasesTheFireButton) {
    shipAimingRight();
    xdotool("mousedown 1");
    ASSERT_TRUE(stepUntil([&] { return count("Bullet") > 0; }));

    // Another program's window takes the focus while the button is still down, and the
    // button comes up only later: the ship must have stopped firing at the focus change.
    sf::Window other(sf::VideoMode(200, 150), "Another program");
    const std::string otherId = std::to_string(static_cast<unsigned long>(other.getSystemHandle()));
    xdotool("windowmove --sync " + otherId + " 0 0 windowfocus --sync " + otherId);
    settle();
    step();
    ASSERT_FALSE(window->hasFocus());
    world.deleteObjectsOfType("Bullet");
    for (int i = 0; i < 40; ++i) {  // the missile's delay is 15 steps
        step();
    }
    EXPECT_EQ(count("Bullet"), 0);
    xdotool("mouseup 1");
}
