// A fight in the real binary: the mouse aims at the field, the left button fires each of
// the six weapons, chosen with the digit keys, A and D, the arrows and the wheel, and Space
// overloads the shield. The screenshots show the reticle where the pointer is, the selected
// slot of the weapon panel in yellow, the laser's count going from 3 to an empty red 0, the
// teal background of the overload and the shield's status line through its notice.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Color.h"
#include "tests/e2e/GameLog.h"
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/GameScreens.h"
#include "tests/e2e/Moves.h"
#include "tests/support/LogReader.h"

using namespace ovtest;

namespace {

bool slotSelected(const Screenshot& shot, int slot) {
    const std::string name = weaponName(slot);
    return showsText(shot, name, slotCentre(slot, name.size()), SLOT_NAME_ROW, rgb(ov::YELLOW));
}

bool slotIdle(const Screenshot& shot, int slot) {
    const std::string name = weaponName(slot);
    return showsText(shot, name, slotCentre(slot, name.size()), SLOT_NAME_ROW, rgb(ov::WHITE));
}

// Exactly `slot` is yellow and every other slot white.
bool onlySelected(const Screenshot& shot, int slot) {
    for (int other = 0; other < 6; ++other) {
        if (!(other == slot ? slotSelected(shot, other) : slotIdle(shot, other))) {
            return false;
        }
    }
    return true;
}

int countInBox(const Screenshot& shot, float column, float row, int columns, int rows,
               sf::Color color) {
    int found = 0;
    for (int r = 0; r < rows; ++r) {
        found += shot.countInCells(column, row + static_cast<float>(r), columns, color);
    }
    return found;
}

// Most of the window is teal: the background of every cell and of the cleared window.
bool tealBackground(const Screenshot& shot) {
    return shot.countAll(rgb(ov::TEAL)) > 1024 * 768 / 2;
}

// The ship is gone and a screen after it shows.
bool shipLost(const Screenshot& shot) {
    return !hudShown(shot) && (gameOverShown(shot) || nameEntryShown(shot) ||
                               leaderboardShown(shot) || titleShown(shot));
}

bool noticeShown(const Screenshot& shot) {
    return showsText(shot, "!!! SHIELD OVERLOADED !!!", 60.0f, STATUS_ROW, rgb(ov::YELLOW));
}

const float AIM_COLUMN = 95.0f;
const float AIM_ROW = 8.0f;

}  // namespace

TEST(Fight, EveryWeaponFiresOrClicksAndTheOverloadFlashesTeal) {
    GameProcess game;
    ASSERT_TRUE(game.ready());
    ASSERT_TRUE(game.launch(11)) << game.describe();
    Screenshot shot;
    ASSERT_TRUE(game.waitForScreen(titleShown, shot, "title"));
    ASSERT_TRUE(game.key("Return"));
    ASSERT_TRUE(game.waitForScreen(hudShown, shot, "fight-start"));
    EXPECT_TRUE(onlySelected(shot, 0));
    EXPECT_TRUE(showsText(shot, "3", slotCentre(1, 1), SLOT_COUNT_ROW, rgb(ov::WHITE)));
    EXPECT_TRUE(showsText(shot, "0", slotCentre(2, 1), SLOT_COUNT_ROW, rgb(ov::RED)));
    EXPECT_TRUE(showsText(shot, "SHIELD INTEGRITY: 100%", 60.0f, STATUS_ROW, rgb(ov::CYAN)));

    // The overload, before any enemy is near: teal for a moment, the notice, then the shield
    // below 100. It also clears the field, which gives the ship time for the rest.
    // The flash lasts twelve steps, which screenshots through a file can miss on a loaded
    // machine, so the window is read straight from the X server until it is seen.
    bool teal = false;
    bool notice = false;
    ASSERT_TRUE(game.key("space"));
    EXPECT_TRUE(game.waitForQuickShot(
        [&](const Screenshot& s) {
            teal = teal || tealBackground(s);
            notice = notice || noticeShown(s);
            return teal && notice;
        },
        shot));
    EXPECT_TRUE(teal);
    EXPECT_TRUE(notice);
    // Two digits now (85, or less if an enemy got through meanwhile).
    EXPECT_TRUE(game.waitForScreen(
        [](const Screenshot& s) {
            return !tealBackground(s) &&
                   showsText(s, "SHIELD INTEGRITY: 85%", 60.0f, STATUS_ROW, rgb(ov::CYAN));
        },
        shot, "after-overload"));

    // The reticle follows the pointer into the field; missiles fly white towards it.
    ASSERT_TRUE(game.pointAt(AIM_COLUMN, AIM_ROW));
    EXPECT_TRUE(game.waitForScreen(
        [](const Screenshot& s) {
            return countInBox(s, AIM_COLUMN - 1, AIM_ROW - 1, 3, 3, rgb(ov::RED)) > 10;
        },
        shot, "aim"));
    ASSERT_TRUE(game.buttonDown());
    EXPECT_TRUE(game.waitForScreen(
        [](const Screenshot& s) {
            return countInBox(s, 66.0f, AIM_ROW, 28, 8, rgb(ov::WHITE)) > 3;
        },
        shot, "missile"));
    ASSERT_TRUE(game.buttonUp());

    // The laser's three shots, held down until its count is an empty red 0.
    ASSERT_TRUE(game.key("2"));
    ASSERT_TRUE(
        game.waitForScreen([](const Screenshot& s) { return onlySelected(s, 1); }, shot, "laser"));
    ASSERT_TRUE(game.buttonDown());
    EXPECT_TRUE(game.waitForScreen(
        [](const Screenshot& s) {
            return showsText(s, "0", slotCentre(1, 1), SLOT_COUNT_ROW, rgb(ov::RED));
        },
        shot, "laser-empty"));
    ASSERT_TRUE(game.buttonUp());

    // Each way of switching, through every other slot; the empty weapons only click.
    struct Switch {
        std::string how;  // an X key name, or "wheel-up" / "wheel-down"
        int slot;
    };
    const Switch switches[] = {
        {"wheel-down", 2}, {"d", 3}, {"Right", 4}, {"wheel-down", 5}, {"Left", 4}, {"a", 3},
        {"wheel-up", 2},   {"6", 5}, {"1", 0},     {"wheel-up", 5},   {"5", 4},    {"3", 2}};
    int current = 1;
    for (const Switch& to : switches) {
        // Enemies may yet get through on a slow machine: then a new game, back on the slot
        // the switch starts from, and the switch again.
        bool selected = false;
        for (int attempt = 0; attempt < 3 && !selected; ++attempt) {
            if (shipLost(game.screenshot("switch-from"))) {
                ASSERT_TRUE(game.buttonUp());
                ASSERT_TRUE(backToPlay(game));
                ASSERT_TRUE(game.key(std::to_string(current + 1)));
                ASSERT_TRUE(game.waitForScreen(
                    [&](const Screenshot& s) { return onlySelected(s, current); }, shot, "switch"));
            }
            if (to.how == "wheel-up" || to.how == "wheel-down") {
                ASSERT_TRUE(game.click(to.how == "wheel-up" ? 4 : 5));
            } else {
                ASSERT_TRUE(game.key(to.how));
            }
            ASSERT_TRUE(game.waitForScreen(
                [&](const Screenshot& s) {
                    selected = onlySelected(s, to.slot);
                    return selected || shipLost(s);
                },
                shot, "switch"));
        }
        EXPECT_TRUE(selected) << to.how << " should select " << weaponName(to.slot);
        current = to.slot;
        ASSERT_TRUE(game.click(1));
        ASSERT_TRUE(game.key("space"));  // another overload now and then keeps the ship alive
    }

    EXPECT_EQ(quitFromAnyScreen(game), 0) << game.describe();
    EXPECT_TRUE(wholeRunLogged(logTexts()));
}
