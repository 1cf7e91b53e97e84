// A game of the real binary under real X input, recorded with ZAVRONIS_RECORD (a fight,
// the ship lost, a name typed, the table, Escape), then replayed at full speed with
// ZAVRONIS_REPLAY: the replay ends by itself, with the same log, step for step, and says at
// which step it ended; the saved result is not added to the table a second time. While a
// replay plays, only Escape and the close button of the viewer count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/GameLog.h"
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/GameScreens.h"
#include "tests/e2e/Moves.h"
#include "tests/e2e/Wait.h"
#include "tests/replay/FixedGame.h"
#include "tests/support/LogReader.h"
#include "tests/support/ReplayTrace.h"
#include "tests/support/TempDir.h"

using namespace ovtest;

namespace {

// The step count in a comparable log line ("57: ...").
int stepOf(const std::string& line) {
    return std::atoi(line.c_str());
}

const std::string FIXED_GAME_FOLDER = OV_SOURCE_DIR "/tests/replay/";

// One thing a viewer does in the replay's window: every key a game reads but Escape, held
// keys, the pointer across the field, both buttons and the wheel.
void fidget(GameProcess& game, int turn) {
    static const char* const keys[] = {"Return", "space",     "l", "p",   "2",   "d",
                                       "Right",  "BackSpace", "a", "F11", "Tab", "z"};
    const int count = static_cast<int>(sizeof keys / sizeof keys[0]);
    switch (turn % 5) {
        case 0:
            game.key(keys[(turn / 5) % count]);
            break;
        case 1:
            game.pointAt(static_cast<float>((turn * 37) % 120), static_cast<float>(turn % 36));
            break;
        case 2:
            game.click(1 + (turn / 5) % 5);  // left, middle, right, wheel up, wheel down
            break;
        case 3:
            game.keyDown(turn % 2 == 0 ? "space" : "s");
            break;
        default:
            game.keyUp("space");
            game.keyUp("s");
            break;
    }
}

}  // namespace

TEST(RecordAndReplay, TheReplayIsTheRecordedGameToItsEnd) {
    GameProcess game;
    ASSERT_TRUE(game.ready());
    setenv("ZAVRONIS_RECORD", "game.ovr", 1);
    ASSERT_TRUE(game.launch(21)) << game.describe();
    unsetenv("ZAVRONIS_RECORD");
    ASSERT_TRUE(startGame(game));
    ASSERT_TRUE(game.pointAt(90.0f, 10.0f) && game.buttonDown() && game.key("2"));
    ASSERT_TRUE(loseQuickly(game));
    ASSERT_TRUE(game.buttonUp());
    ASSERT_TRUE(saveName(game, "REC"));
    ASSERT_EQ(game.quitWithEscape(), 0) << game.describe();
    const std::vector<std::string> recorded = comparableLog(game.dir().read("orvane.log"));
    ASSERT_FALSE(recorded.empty());
    ASSERT_TRUE(logHas("Recording the game to 'game.ovr'."));
    const std::string table = game.dir().read("leaderboard.txt");

    setenv("ZAVRONIS_REPLAY", "game.ovr", 1);
    setenv("ZAVRONIS_REPLAY_SPEED", "max", 1);
    const bool started = game.start();
    unsetenv("ZAVRONIS_REPLAY");
    unsetenv("ZAVRONIS_REPLAY_SPEED");
    ASSERT_TRUE(started);
    ASSERT_EQ(game.process().waitForExit(EXIT_SECONDS * 4), 0) << game.describe();

    EXPECT_EQ(comparableLog(game.dir().read("orvane.log")), recorded);
    EXPECT_TRUE(logHas("Replaying the game from 'game.ovr'."));
    EXPECT_TRUE(logHas("Replay ended at step " + std::to_string(stepOf(recorded.back())) + "."));
    EXPECT_EQ(game.dir().read("leaderboard.txt"), table);
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 1) << table;
    EXPECT_NE(table.find(" REC\n"), std::string::npos) << table;
}

// Escape ends a replay where it is, long before the recording's end.
TEST(RecordAndReplay, EscapeEndsAReplay) {
    GameProcess game;
    ASSERT_TRUE(game.ready());
    setenv("ZAVRONIS_REPLAY", OV_SOURCE_DIR "/tests/replay/fixed-game.ovr", 1);
    const bool launched = game.launch();
    unsetenv("ZAVRONIS_REPLAY");
    ASSERT_TRUE(launched) << game.describe();
    ASSERT_TRUE(game.waitForLog("Replaying the game from '" OV_SOURCE_DIR
                                "/tests/replay/fixed-game.ovr'."));
    // Shown: the replay has run steps.
    Screenshot shot;
    ASSERT_TRUE(game.waitForScreen(titleShown, shot, "replay-title"));
    EXPECT_EQ(game.quitWithEscape(), 0) << game.describe();
    const std::vector<std::string> ended = startingWith(logTexts(), "Replay ended at step ");
    ASSERT_EQ(ended.size(), 1u);
    const int step = std::atoi(ended[0].c_str() + std::string("Replay ended at step ").size());
    // The fixed game runs for 5013 steps, nearly three minutes at speed 1.
    EXPECT_GT(step, 0);
    EXPECT_LT(step, 5013);
    EXPECT_FALSE(game.dir().exists("leaderboard.txt"));
}

// A viewer who types, holds keys, moves the pointer, clicks and scrolls through the whole
// replay still watches the recorded game: the same log, step for step, to its end.
TEST(RecordAndReplay, TheViewersOtherKeysAndTheMouseChangeNothing) {
    ovtest::ReplayTrace expected;
    ASSERT_TRUE(parseTrace(readFile(FIXED_GAME_FOLDER + FIXED_GAME_TRACE), expected));
    GameProcess game;
    ASSERT_TRUE(game.ready());
    setenv("ZAVRONIS_REPLAY", (FIXED_GAME_FOLDER + FIXED_GAME_RECORDING).c_str(), 1);
    setenv("ZAVRONIS_REPLAY_SPEED", "8", 1);
    const bool launched = game.launch();
    unsetenv("ZAVRONIS_REPLAY");
    unsetenv("ZAVRONIS_REPLAY_SPEED");
    ASSERT_TRUE(launched) << game.describe();

    int turns = 0;
    EXPECT_TRUE(waitUntil(
        [&] {
            if (!game.process().running()) {
                return true;
            }
            fidget(game, turns++);
            return false;
        },
        EXIT_SECONDS * 4, 0.02));
    game.keyUp("space");
    game.keyUp("s");
    EXPECT_GT(turns, 50) << "the viewer did too little to show anything";
    ASSERT_EQ(game.process().waitForExit(EXIT_SECONDS), 0) << game.describe();

    EXPECT_EQ(comparableLog(game.dir().read("orvane.log")), expected.log);
    EXPECT_TRUE(logHas("Replay ended at step " + std::to_string(expected.steps) + "."));
    EXPECT_FALSE(game.dir().exists("leaderboard.txt"));
}
