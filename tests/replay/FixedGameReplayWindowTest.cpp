// The fixed recorded game (a scripted player's whole game: the title, a fight of a few
// minutes with skipped draws, the ship lost, a name typed, the table shown) replayed at full
// speed must be the recorded game again: the same log with the same step counts and the
// same frames. When it is not, the game itself has changed; if that was meant, record the
// fixed game again with scripts/record-fixed-game.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/media/DisplayManager.h"
#include "tests/replay/FixedGame.h"
#include "tests/replay/ScriptedPlayer.h"
#include "tests/support/FrameText.h"
#include "tests/support/LogReader.h"
#include "tests/support/TempDir.h"
#include "tests/support/WholeGame.h"

namespace {

const std::string FIXED_GAME_FOLDER = std::string(OV_SOURCE_DIR) + "/tests/replay/";

bool showsName() {
    const ov::DisplayManager& display = ov::DisplayManager::getInstance();
    const ovtest::FrameText frame(display.getPresentedCells(), display.getHorizontal(),
                                  display.getVertical(), display.getCellWidth(),
                                  display.getCellHeight());
    for (const std::string& line : frame.lines()) {
        if (line.find(ScriptedPlayer::NAME) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST(FixedGameReplay, IsTheRecordedGameStepForStep) {
    ovtest::ReplayTrace expected;
    ASSERT_TRUE(
        ovtest::parseTrace(ovtest::readFile(FIXED_GAME_FOLDER + FIXED_GAME_TRACE), expected));
    ASSERT_GT(expected.steps, 3 * 60 * 30 / 2) << "the fixed game is not a game of minutes";

    ovtest::WholeGame game;
    ASSERT_TRUE(game.ready());
    int nameShown = 0;
    ASSERT_TRUE(game.play({{"ZAVRONIS_REPLAY", FIXED_GAME_FOLDER + FIXED_GAME_RECORDING},
                           {"ZAVRONIS_REPLAY_SPEED", "max"}},
                          [&] { nameShown += showsName() ? 1 : 0; }));

    EXPECT_EQ(ovtest::firstDifference(expected, game.trace()), "")
        << "The replay of the fixed game is not the recorded game: the game has changed. If "
           "that is meant, record it again with scripts/record-fixed-game.";
    EXPECT_GT(nameShown, 0) << "the table never showed the typed name";
    const std::vector<std::string> texts = ovtest::logTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "Replay ended at step " + std::to_string(expected.steps) + "."),
              texts.end());
    // The result went to the replay's scratch table, which is gone again.
    EXPECT_FALSE(game.dir().exists("leaderboard.txt"));
    EXPECT_FALSE(game.dir().exists("leaderboard.replay.txt"));
}
