// The whole game as a player goes through it, in the real binary with real X input: the
// title, the leaderboard and back, a game in which the ship is left alone until it is
// destroyed, the game-over picture, a name typed and saved, the table with the new result,
// the title again and Escape. Then the files: one new line in leaderboard.txt, the log of
// the whole run, and sound in the recording.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "engine/core/Color.h"
#include "tests/e2e/GameLog.h"
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/GameScreens.h"
#include "tests/support/LogReader.h"

using namespace ovtest;

namespace {

// A game left alone lasts a minute or two at full speed; the bound allows for a loaded
// machine and the sanitizer build, and stays below the test's own time limit.
const double GAME_SECONDS = 600.0;

// The orange cells of the name entry's line: the letters typed so far and the cursor.
int orangeCells(const Screenshot& shot) {
    int cells = 0;
    for (int column = 30; column < 90; ++column) {
        cells += shot.countInCell(static_cast<float>(column), 12.0f, rgb(ov::ORANGE)) >= 2 ? 1 : 0;
    }
    return cells;
}

}  // namespace

TEST(Journey, FromTheTitleThroughAGameToTheLeaderboardAndOut) {
    GameProcess game;
    ASSERT_TRUE(game.ready());
    ASSERT_TRUE(game.launch(7)) << game.describe();
    Screenshot shot;

    ASSERT_TRUE(game.waitForScreen(titleShown, shot, "title"));
    ASSERT_TRUE(game.key("l"));
    ASSERT_TRUE(game.waitForScreen(leaderboardShown, shot, "leaderboard-empty"));
    EXPECT_FALSE(titleShown(shot));
    ASSERT_TRUE(game.key("Return"));
    ASSERT_TRUE(game.waitForScreen(titleShown, shot, "title-again"));
    EXPECT_FALSE(leaderboardShown(shot));

    ASSERT_TRUE(game.key("Return"));
    ASSERT_TRUE(game.waitForScreen(hudShown, shot, "fight"));
    // Enemies come in over every edge, the panel's and the status line's too, so a frame in
    // which one passes beside a text is waited out.
    EXPECT_TRUE(game.waitForScreen(
        [](const Screenshot& s) {
            return showsText(s, "SHIELD INTEGRITY: 100%", 60.0f, STATUS_ROW, rgb(ov::CYAN)) &&
                   showsText(s, "MISSILE", slotCentre(0, 7), SLOT_NAME_ROW, rgb(ov::YELLOW));
        },
        shot, "fight-hud", 10.0));
    EXPECT_TRUE(showsText(shot, "SHIELD INTEGRITY: 100%", 60.0f, STATUS_ROW, rgb(ov::CYAN)));
    EXPECT_TRUE(showsText(shot, "MISSILE", slotCentre(0, 7), SLOT_NAME_ROW, rgb(ov::YELLOW)));

    // Nothing touches the ship until it is destroyed; the game-over picture comes first.
    bool gameOverSeen = false;
    ASSERT_TRUE(game.waitForScreen(
        [&](const Screenshot& s) {
            gameOverSeen = gameOverSeen || gameOverShown(s);
            return nameEntryShown(s);
        },
        shot, "game-over", GAME_SECONDS));
    EXPECT_TRUE(gameOverSeen);
    const Screenshot entry = shot;
    EXPECT_FALSE(hudShown(entry));

    // A leading space, a held B that repeats, a letter taken back, a word, trailing spaces.
    ASSERT_TRUE(game.key("space"));
    ASSERT_TRUE(game.keyDown("b"));
    const bool repeated = game.waitForScreen(
        [](const Screenshot& s) { return orangeCells(s) >= 5; }, shot, "name-held");
    ASSERT_TRUE(game.keyUp("b"));
    ASSERT_TRUE(repeated) << "a held B typed fewer than four letters";
    for (const char* key : {"x", "BackSpace", "space", "a", "c", "e", "space", "space"}) {
        ASSERT_TRUE(game.key(key));
    }
    // The keys arrive in order whenever the game reads them; this only waits for the
    // picture of the whole name.
    ASSERT_TRUE(game.waitForScreen([](const Screenshot& s) { return orangeCells(s) >= 7; }, shot,
                                   "name-entry"));
    ASSERT_TRUE(game.key("Return"));
    ASSERT_TRUE(game.waitForScreen(leaderboardShown, shot, "leaderboard"));

    // Exactly one line, "N NAME", the name trimmed and the held B repeated.
    const std::string saved = game.dir().read("leaderboard.txt");
    std::smatch line;
    ASSERT_TRUE(std::regex_match(saved, line, std::regex("(\\d+) (B{2,} ACE)\n"))) << saved;
    const int waves = std::stoi(line[1]);
    const std::string name = line[2];
    EXPECT_TRUE(showsText(entry, survivedText(waves), 60.0f, 8.0f, rgb(ov::YELLOW)));
    EXPECT_TRUE(showsText(shot, std::to_string(waves), 35.0f, 8.0f, rgb(ov::YELLOW)));
    EXPECT_TRUE(showsText(shot, name, 80.0f, 8.0f, rgb(ov::YELLOW)));

    ASSERT_TRUE(game.key("Return"));
    ASSERT_TRUE(game.waitForScreen(titleShown, shot, "title-last"));
    EXPECT_EQ(game.quitWithEscape(), 0) << game.describe();

    EXPECT_EQ(game.dir().read("leaderboard.txt"), saved);
    EXPECT_TRUE(wholeRunLogged(logTexts()));
    std::vector<float> levels;
    ASSERT_TRUE(game.audio().readLevels(levels));
    float loudest = 0.0f;
    for (const float level : levels) {
        loudest = std::max(loudest, level);
    }
    EXPECT_GT(loudest, 0.05f) << "the recording of " << levels.size() << " samples is silent";
}
