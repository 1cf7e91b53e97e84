// Ctrl-C (SIGINT) and SIGTERM end the real game as Escape does, wherever the player is:
// the shut-down lines in the log and exit code 0. A result being saved is never cut in half.
#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <regex>
#include <string>

#include "tests/e2e/GameLog.h"
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/GameScreens.h"
#include "tests/e2e/Moves.h"
#include "tests/support/LogReader.h"

using namespace ovtest;

namespace {

// One case of the suite: which signal is sent, and where the game is when it arrives.
struct Stop {
    int signal;
    bool inGame;  // during play, else on the title screen
};

// Builds the suffix gtest adds to a case's name: SIGTERM with inGame true becomes
// SigtermDuringPlay. gtest needs these names unique and free of spaces and punctuation, and any
// signal but SIGINT is named Sigterm here.
std::string stopName(const testing::TestParamInfo<Stop>& info) {
    return std::string(info.param.signal == SIGINT ? "CtrlC" : "Sigterm") +
           (info.param.inGame ? "DuringPlay" : "OnTheTitle");
}

// For the names ctest shows.
void PrintTo(const Stop& stop, std::ostream* out) {
    *out << (stop.signal == SIGINT ? "SIGINT" : "SIGTERM") << (stop.inGame ? " in play" : "");
}

class StopBySignal : public testing::TestWithParam<Stop> {};

// A game over a leaderboard that holds "4 OLD", played until the name entry shows.
testing::AssertionResult reachNameEntryOverOneResult(GameProcess& game) {
    if (!game.ready()) {
        return testing::AssertionFailure() << "no game process";
    }
    // Written before the launch, so the old result is there from the game's start and a later
    // change to the file shows.
    game.dir().write("leaderboard.txt", "4 OLD\n");
    if (!game.launch(13)) {
        return testing::AssertionFailure() << game.describe();
    }
    if (!startGame(game) || !loseQuickly(game)) {
        return testing::AssertionFailure() << "the game did not reach the name entry";
    }
    return testing::AssertionSuccess();
}

}  // namespace

TEST_P(StopBySignal, EndsTheGameAsEscapeDoes) {
    GameProcess game;
    ASSERT_TRUE(game.ready());
    ASSERT_TRUE(game.launch(13)) << game.describe();
    Screenshot shot;
    // Waiting for the title makes the signal meet a running game, not one still starting up.
    ASSERT_TRUE(game.waitForScreen(titleShown, shot, "title"));
    if (GetParam().inGame) {
        ASSERT_TRUE(startGame(game));
    }
    ASSERT_TRUE(game.process().sendSignal(GetParam().signal));
    // Exit code 0 means the signal was handled: its default action would kill the process without
    // a normal exit.
    EXPECT_EQ(game.process().waitForExit(EXIT_SECONDS), 0) << game.process().describeEnd() << "\n"
                                                           << game.output();
    EXPECT_TRUE(wholeRunLogged(logTexts()));
}

INSTANTIATE_TEST_SUITE_P(Signals, StopBySignal,
                         testing::Values(Stop{SIGINT, false}, Stop{SIGTERM, false},
                                         Stop{SIGINT, true}, Stop{SIGTERM, true}),
                         stopName);

TEST(StopOnNameEntry, TheSavedResultsStayAsTheyWere) {
    GameProcess game;
    ASSERT_TRUE(reachNameEntryOverOneResult(game));
    // One letter without Return leaves the entry unconfirmed, so the file must still hold exactly
    // its old line after the stop.
    ASSERT_TRUE(game.key("g"));
    ASSERT_TRUE(game.process().sendSignal(SIGTERM));
    EXPECT_EQ(game.process().waitForExit(EXIT_SECONDS), 0) << game.process().describeEnd();
    EXPECT_EQ(game.dir().read("leaderboard.txt"), "4 OLD\n");
    EXPECT_TRUE(wholeRunLogged(logTexts()));
}

TEST(StopOnNameEntry, ASignalRightAfterEnterLeavesTheResultWholeOrUnwritten) {
    GameProcess game;
    ASSERT_TRUE(reachNameEntryOverOneResult(game));
    for (const char* key : {"g", "o", "l", "f", "Return"}) {
        ASSERT_TRUE(game.key(key));
    }
    // Sent with no wait after Return, so the signal may come before or after the save; the check
    // below accepts both.
    ASSERT_TRUE(game.process().sendSignal(SIGTERM));
    EXPECT_EQ(game.process().waitForExit(EXIT_SECONDS), 0) << game.process().describeEnd();
    const std::string saved = game.dir().read("leaderboard.txt");
    // regex_match must match the whole file: "4 OLD\n" passes, and so does "4 OLD\n0 GOLF\n", but
    // a cut "4 OLD\n0 GO" fails. The name is typed in lower case and expected in upper case.
    EXPECT_TRUE(std::regex_match(saved, std::regex("4 OLD\n(\\d+ GOLF\n)?"))) << saved;
    EXPECT_TRUE(wholeRunLogged(logTexts()));
}
