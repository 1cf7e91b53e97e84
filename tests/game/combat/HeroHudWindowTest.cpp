// The ship's display and the combat texts as the frame shows them: the shield line, the
// weapon panel, the overload's flash and notice, the wave label and banners, the laser and
// the drops, read back from the shown frame (character, cell and colour).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/GameManager.h"
#include "engine/media/DisplayManager.h"
#include "engine/world/WorldManager.h"
#include "game/combat/Ammo.h"
#include "game/combat/EnemyBullet.h"
#include "game/combat/Hero.h"
#include "game/combat/Laser.h"
#include "game/combat/WaveController.h"
#include "game/common/GameEvents.h"
#include "tests/support/FrameText.h"
#include "tests/support/GameSession.h"
#include "tests/support/ScreenText.h"

namespace {

using ovtest::FrameText;
using ovtest::GameSession;
using ovtest::hasCentredText;

// Rows and columns of the window's grid as the frame text reads them (a cell half a row or
// column off lands on the next one down or right).
constexpr int STATUS_ROW = 1;  // y 0.5
constexpr int NAME_ROW = 34;   // y 33.5
constexpr int COUNT_ROW = 35;  // y 34.5

float slotX(int slot, const std::string& text) {
    const float left = 60.0f - 25.0f + 10.0f * static_cast<float>(slot) - 0.5f;
    return left + (text.size() % 2 == 0 ? 0.5f : 0.0f);
}

// Fires one laser in its first step event, with its trail at the muzzle, as the ship does: a
// shot made during the step event misses that event and moves in the same step's update.
class LaserGun : public ov::Object {
public:
    LaserGun(ov::Vector muzzle, ov::Vector velocity) : m_muzzle(muzzle), m_velocity(velocity) {
        setSolidness(ov::INTANGIBLE);
    }
    int handleEvent(const ov::Event* event) override {
        if (event->getType() != ov::STEP_EVENT || m_fired) {
            return 0;
        }
        auto* laser = new Laser;
        laser->setPosition(m_muzzle);
        laser->setTrailNear(m_muzzle);
        laser->setTrailFar(m_muzzle);
        laser->setVelocity(m_velocity);
        m_fired = true;
        return 1;
    }

private:
    ov::Vector m_muzzle;
    ov::Vector m_velocity;
    bool m_fired = false;
};

class HeroHudWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.ready());
        ov::GameManager::getInstance().setGameOver(false);
    }
    void give(int weapon, int amount) {
        const EventAmmo ammo(weapon, amount);
        world.onEvent(&ammo);
    }

    GameSession session;
    ov::WorldManager& world = ov::WorldManager::getInstance();
};

}  // namespace

TEST_F(HeroHudWindowTest, TheShieldLineAndTheWeaponPanelSitInTheirFrames) {
    new Hero;
    session.step();
    const FrameText frame;
    EXPECT_TRUE(hasCentredText(frame, "SHIELD INTEGRITY: 100%", 60, STATUS_ROW, ov::CYAN));
    struct Slot {
        const char* name;
        const char* count;
        ov::Color nameColor;
        ov::Color countColor;
    };
    const Slot slots[] = {
        {"MISSILE", "---", ov::YELLOW, ov::YELLOW}, {"LASER", "3", ov::WHITE, ov::WHITE},
        {"SPREAD", "0", ov::WHITE, ov::RED},        {"BOMB", "0", ov::WHITE, ov::RED},
        {"PLASMA", "0", ov::WHITE, ov::RED},        {"RAPID", "0", ov::WHITE, ov::RED},
    };
    for (int i = 0; i < 6; ++i) {
        const Slot& slot = slots[i];
        EXPECT_TRUE(
            hasCentredText(frame, slot.name, slotX(i, slot.name), NAME_ROW, slot.nameColor));
        EXPECT_TRUE(
            hasCentredText(frame, slot.count, slotX(i, slot.count), COUNT_ROW, slot.countColor));
    }
    // The selection mark hangs over the selected slot, in its own colour.
    EXPECT_EQ(frame.at(35, 33), 'v');
    EXPECT_EQ(frame.colorAt(35, 33), ov::YELLOW);
}

TEST_F(HeroHudWindowTest, PickupsSelectionAndEmptyWeaponsColourThePanel) {
    new Hero;
    give(SPREAD, 10);
    ovtest::GameSession::key(ov::NUM4);  // BOMB, empty
    session.step();
    FrameText frame;
    EXPECT_TRUE(hasCentredText(frame, "SPREAD", slotX(SPREAD, "SPREAD"), NAME_ROW, ov::ORANGE));
    EXPECT_TRUE(hasCentredText(frame, "10", slotX(SPREAD, "10"), COUNT_ROW, ov::ORANGE));
    EXPECT_TRUE(hasCentredText(frame, "BOMB", slotX(BOMB, "BOMB"), NAME_ROW, ov::YELLOW));
    EXPECT_TRUE(hasCentredText(frame, "0", slotX(BOMB, "0"), COUNT_ROW, ov::RED));
    EXPECT_TRUE(hasCentredText(frame, "MISSILE", slotX(MISSILE, "MISSILE"), NAME_ROW, ov::WHITE));
    // The highlight lasts 50 steps, also on the selected slot.
    give(BOMB, 8);
    session.steps(48);
    frame = FrameText();
    EXPECT_TRUE(hasCentredText(frame, "SPREAD", slotX(SPREAD, "SPREAD"), NAME_ROW, ov::ORANGE));
    EXPECT_TRUE(hasCentredText(frame, "BOMB", slotX(BOMB, "BOMB"), NAME_ROW, ov::ORANGE));
    session.step();
    frame = FrameText();
    EXPECT_TRUE(hasCentredText(frame, "SPREAD", slotX(SPREAD, "SPREAD"), NAME_ROW, ov::WHITE));
    EXPECT_TRUE(hasCentredText(frame, "BOMB", slotX(BOMB, "BOMB"), NAME_ROW, ov::ORANGE));
    session.step();
    frame = FrameText();
    EXPECT_TRUE(hasCentredText(frame, "BOMB", slotX(BOMB, "BOMB"), NAME_ROW, ov::YELLOW));
    EXPECT_TRUE(hasCentredText(frame, "8", slotX(BOMB, "8"), COUNT_ROW, ov::YELLOW));
}

TEST_F(HeroHudWindowTest, AnOverloadTurnsTheWindowTealAndShowsItsNotice) {
    new Hero;
    session.step();
    GameSession::key(ov::SPACE);
    int teal = 0;
    int notice = 0;
    for (int i = 0; i < 40; ++i) {
        session.step();
        const FrameText frame;
        const std::pair<int, int> where = frame.find("!!! SHIELD OVERLOADED !!!");
        if (where.first >= 0) {
            ++notice;
            EXPECT_EQ(where.second, STATUS_ROW);
            EXPECT_EQ(frame.colorAt(where.first, where.second), ov::YELLOW);
        } else {
            EXPECT_TRUE(hasCentredText(frame, "SHIELD INTEGRITY: 85%", 60, STATUS_ROW, ov::CYAN));
        }
        if (frame.backgroundAt(60, STATUS_ROW) == ov::DisplayManager::toRGB(ov::TEAL)) {
            ++teal;
        }
    }
    // The counters are set with the key and counted down before each frame is drawn.
    EXPECT_EQ(teal, 11);
    EXPECT_EQ(notice, 24);
}

TEST_F(HeroHudWindowTest, AnEmptyShieldsLineAlternatesRedAndCoral) {
    auto* hero = new Hero;
    for (int i = 0; i < 7; ++i) {
        GameSession::key(ov::SPACE);
        session.steps(12);
    }
    ASSERT_EQ(hero->getShieldIntegrity(), 0);
    session.steps(30);  // past the notice
    std::vector<ov::Color> colours;
    for (int i = 0; i < 120; ++i) {
        session.step();
        const FrameText frame;
        const ov::Color colour =
            frame.colorAt(ovtest::centredColumn(60, "SHIELD INTEGRITY: 0%"), STATUS_ROW);
        if (colours.empty() || colours.back() != colour) {
            colours.push_back(colour);
        }
    }
    ASSERT_GE(colours.size(), 4u);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        EXPECT_TRUE(colours[i] == ov::RED || colours[i] == ov::CORAL);
        if (i > 0) {
            EXPECT_NE(colours[i], colours[i - 1]);
        }
    }
}

TEST_F(HeroHudWindowTest, TheDisplayStaysStillInTheWindowWhileTheViewShakes) {
    new Hero;
    session.step();
    const std::vector<std::string> atRest = FrameText().lines();
    world.setView(ov::Box(ov::Vector(3.5f, 2.0f), 120, 36));
    session.step();
    const FrameText shaken;
    EXPECT_EQ(shaken.line(STATUS_ROW), atRest[STATUS_ROW]);
    EXPECT_EQ(shaken.line(NAME_ROW), atRest[NAME_ROW]);
    EXPECT_EQ(shaken.line(COUNT_ROW), atRest[COUNT_ROW]);
}

TEST_F(HeroHudWindowTest, TheWaveLabelShowsThroughTheStatusFrameAndTheBannersLast45Frames) {
    auto* controller = new WaveController;
    new Hero;
    session.step();
    EXPECT_TRUE(hasCentredText(FrameText(), "WAVE 1", 60, 2, ov::GREEN));
    int starting = 0;
    for (int i = 0; i < 200; ++i) {
        session.step();
        world.deleteObjectsOfType("Enemy");
        const FrameText frame;
        if (frame.find("Wave 1 starting...").first >= 0) {
            EXPECT_TRUE(hasCentredText(frame, "Wave 1 starting...", 60, 8, ov::GREEN));
            ++starting;
        }
    }
    EXPECT_EQ(starting, 45);
    ASSERT_GE(controller->getWaveNumber(), 1);
}

TEST(HeroHudWithoutSelectionMark, TheRestOfThePanelIsStillDrawn) {
    GameSession session(true, {"sprites/spr_hud_selection.txt"});
    ASSERT_TRUE(session.ready());
    new Hero;
    session.step();
    const FrameText frame;
    EXPECT_TRUE(hasCentredText(frame, "MISSILE", slotX(MISSILE, "MISSILE"), NAME_ROW, ov::YELLOW));
    EXPECT_TRUE(hasCentredText(frame, "SHIELD INTEGRITY: 100%", 60, STATUS_ROW, ov::CYAN));
    EXPECT_FALSE(frame.drawn(35, 33)) << "no mark over the slot";
}

TEST(CombatDrawing, ALaserFiredThisStepShowsItsTrailAtTheMuzzle) {
    GameSession session;
    ASSERT_TRUE(session.ready());
    new LaserGun(ov::Vector(30, 10), ov::Vector(4, 0));
    session.step();
    const FrameText frame;
    EXPECT_EQ(frame.at(30, 10), 'o') << "'o' drawn over '.'";
    EXPECT_EQ(frame.at(34, 10), 'O');
    EXPECT_EQ(frame.colorAt(30, 10), ov::INDIGO);
    EXPECT_EQ(frame.colorAt(34, 10), ov::INDIGO);
}

TEST(CombatDrawing, ADropBlinksInItsLastThirtySteps) {
    GameSession session;
    ASSERT_TRUE(session.ready());
    new Ammo(RAPID, 15, ov::Vector(30, 12));
    std::vector<int> hidden;  // the steps it had left when its letter was not drawn
    // It lives 210 steps: its last is deleted in that step's update, before any drawing.
    for (int step = 1; step < 210; ++step) {
        session.step();
        const FrameText frame;
        const int left = 210 - step;
        if (frame.at(30, 12) == 'R') {
            EXPECT_EQ(frame.colorAt(30, 12), ov::ORANGE);
        } else if (left <= 30) {
            hidden.push_back(left);
        } else {
            ADD_FAILURE() << "no letter with " << left << " steps left";
        }
    }
    EXPECT_EQ(hidden, (std::vector<int>{30, 25, 24, 19, 18, 13, 12, 7, 6, 1}));
    session.step();
    EXPECT_TRUE(ov::WorldManager::getInstance().objectsOfType("Ammo").empty());
}

TEST_F(HeroHudWindowTest, TheShipsDeathEndsAnOverloadsFlash) {
    auto* hero = new Hero;
    for (int i = 0; i < 6; ++i) {  // 100 down to 10
        GameSession::key(ov::SPACE);
        session.steps(12);
    }
    // The last overload empties the shield and spends the last chance; a hit during its
    // flash destroys the ship, which is deleted while the window is still teal.
    GameSession::key(ov::SPACE);
    ASSERT_EQ(hero->getLastChance(), 0);
    auto* bullet = new EnemyBullet;
    bullet->setPosition(hero->getPosition());
    session.step();
    session.step();
    ASSERT_TRUE(world.objectsOfType("Hero").empty());
    session.step();
    // The game-over picture and the wreck's explosions are drawn on black.
    const FrameText frame;
    int drawn = 0;
    for (int row = 0; row < frame.rows(); ++row) {
        for (int column = 0; column < frame.columns(); ++column) {
            if (frame.drawn(column, row)) {
                ++drawn;
                EXPECT_EQ(frame.backgroundAt(column, row), sf::Color::Black)
                    << column << "," << row;
            }
        }
    }
    EXPECT_GT(drawn, 100);
}
