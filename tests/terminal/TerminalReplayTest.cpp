// A game recorded in the terminal (ZAVRONIS_RECORD: the mouse aiming and firing, a weapon
// switched, the ship lost, a name typed, Escape) replays in the terminal at full speed as the
// same game, step for step, to the same log, whatever the viewer types and clicks meanwhile;
// a replay at its own pace ends early on Escape.
#include <gtest/gtest.h>
#include <vterm.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/LogReader.h"
#include "tests/support/ReplayTrace.h"
#include "tests/terminal/TerminalScreens.h"
#include "tests/terminal/TerminalSession.h"

using namespace ovtest;

namespace {

// The step of a comparable log line ("57: ...").
int stepOf(const std::string& line) {
    return std::atoi(line.c_str());
}

}  // namespace

TEST(TerminalReplay, AGameRecordedInTheTerminalReplaysThereStepForStep) {
    TerminalSession session;
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.startGame(21, {{"ZAVRONIS_RECORD", "game.ovr"}}));
    ASSERT_TRUE(intoAGame(session)) << session.describe();
    session.mouseMove(90, 10);
    session.mouseButton(1, true);
    session.type(U'2');
    ASSERT_TRUE(loseQuickly(session)) << session.describe();
    session.mouseButton(1, false);
    typeText(session, "rec");
    session.key(VTERM_KEY_ENTER);
    ASSERT_TRUE(session.waitFor(leaderboardShown)) << session.describe();
    session.key(VTERM_KEY_ESCAPE);
    ASSERT_EQ(session.waitForExit(), 0) << session.describe();
    const std::vector<std::string> recorded = comparableLog(session.dir().read("orvane.log"));
    ASSERT_FALSE(recorded.empty());
    ASSERT_TRUE(logHas("Recording the game to 'game.ovr'."));
    const int steps = stepOf(recorded.back());

    ASSERT_TRUE(
        session.startGame(0, {{"ZAVRONIS_REPLAY", "game.ovr"}, {"ZAVRONIS_REPLAY_SPEED", "max"}}));
    // The viewer's keys and clicks but Escape do nothing.
    ASSERT_TRUE(session.waitFor([](const TerminalSession& s) { return s.altScreen(); }))
        << session.describe();
    session.type(U'l');
    session.key(VTERM_KEY_ENTER);
    session.mouseMove(10, 30);
    session.mouseButton(1, true);
    session.mouseButton(1, false);
    ASSERT_EQ(session.waitForExit(), 0) << session.describe();
    EXPECT_EQ(comparableLog(session.dir().read("orvane.log")), recorded);
    EXPECT_TRUE(logHas("Replaying the game from 'game.ovr'."));
    EXPECT_GE(logCountStartingWith("Replay ended at step "), 1);
    EXPECT_FALSE(session.altScreen());

    ASSERT_TRUE(session.startGame(0, {{"ZAVRONIS_REPLAY", "game.ovr"}}));
    ASSERT_TRUE(session.waitFor(titleShown)) << session.describe();
    session.key(VTERM_KEY_ESCAPE);
    ASSERT_EQ(session.waitForExit(), 0) << session.describe();
    const std::vector<std::string> cut = comparableLog(session.dir().read("orvane.log"));
    ASSERT_FALSE(cut.empty());
    EXPECT_LT(stepOf(cut.back()), steps) << "Escape did not end the replay early";
    EXPECT_TRUE(session.modeAsFound());
}
