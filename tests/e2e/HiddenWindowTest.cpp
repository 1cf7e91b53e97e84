// A game whose window is covered by another one, or taken off the screen as minimising
// does, runs on: it reads its keys, keeps its time, and draws again once it is back.
#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "tests/e2e/CoveringWindow.h"
#include "tests/e2e/GameLog.h"
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/GameScreens.h"
#include "tests/e2e/Moves.h"
#include "tests/support/LogReader.h"

using namespace ovtest;

namespace {

// The audio device writes in real time, so its recording measures time passing while the
// window cannot be looked at.
bool secondsPass(GameProcess& game, double seconds) {
    const double start = game.recordedSeconds();
    return waitUntil([&] { return game.recordedSeconds() >= start + seconds; }, seconds * 20.0) &&
           game.process().running();
}

}  // namespace

TEST(HiddenWindow, ACoveredOrHiddenGameRunsOnAndComesBack) {
    GameProcess game;
    ASSERT_TRUE(game.ready());
    ASSERT_TRUE(game.launch(17)) << game.describe();
    Screenshot shot;
    ASSERT_TRUE(game.waitForScreen(titleShown, shot, "title"));

    {
        // Under another window the keys still reach the game: it starts and overloads.
        CoveringWindow cover;
        ASSERT_TRUE(cover.covering());
        ASSERT_TRUE(game.focus());
        ASSERT_TRUE(game.key("Return"));
        ASSERT_TRUE(secondsPass(game, 1.0));
        ASSERT_TRUE(game.key("space"));
        ASSERT_TRUE(secondsPass(game, 2.0));
    }
    ASSERT_TRUE(game.focus());
    // Below 100: two digits (85, or less if an enemy got through).
    EXPECT_TRUE(game.waitForScreen(
        [](const Screenshot& s) {
            return hudShown(s) &&
                   showsText(s, "SHIELD INTEGRITY: 85%", 60.0f, STATUS_ROW, rgb(ov::CYAN));
        },
        shot, "uncovered"));

    ASSERT_TRUE(game.hide());
    ASSERT_TRUE(secondsPass(game, 3.0));
    ASSERT_TRUE(game.show());
    EXPECT_TRUE(game.waitForScreen(hudShown, shot, "shown-again"));
    ASSERT_TRUE(game.key("space"));
    EXPECT_TRUE(game.waitForScreen(
        [](const Screenshot& s) {
            return showsText(s, "!!! SHIELD OVERLOADED !!!", 60.0f, STATUS_ROW, rgb(ov::YELLOW));
        },
        shot, "shown-overload"));

    EXPECT_EQ(quitFromAnyScreen(game), 0) << game.describe();
    EXPECT_TRUE(wholeRunLogged(logTexts()));
}
