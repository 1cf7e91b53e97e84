// The whole game in a terminal, as a player goes through it with ORVANE_DISPLAY=terminal:
// the real binary on a pseudo-terminal read through libvterm, with no X display, a terminal
// a little larger than the grid, and the keys and mouse reports libvterm sends. The title,
// the leaderboard and back, a game in which the mouse aims and a held button fires (the
// shots are seen flying), the ship lost, a name typed, the table with it, the title again
// and Escape. Then the terminal is as it was, and the log and the sound are the game's.
#include <gtest/gtest.h>
#include <vterm.h>

#include <algorithm>
#include <regex>

#include "engine/core/Color.h"
#include "engine/media/DisplayManager.h"
#include "tests/support/LogReader.h"
#include "tests/terminal/TerminalScreens.h"
#include "tests/terminal/TerminalSession.h"

using namespace ovtest;

namespace {

constexpr int COLUMNS = 124;
constexpr int ROWS = 38;
const int LEFT = gridLeft(COLUMNS);
const int TOP = gridTop(ROWS);

sf::Color rgb(int color) {
    return ov::DisplayManager::toRGB(static_cast<ov::Color>(color));
}

}  // namespace

TEST(TerminalJourney, FromTheTitleThroughAGameToTheLeaderboardAndOut) {
    TerminalSession game(COLUMNS, ROWS);
    ASSERT_TRUE(game.ready());
    ASSERT_TRUE(game.startGame(7, {{"COLORTERM", "truecolor"}}));
    ASSERT_TRUE(game.waitFor(titleShown)) << game.describe();
    EXPECT_TRUE(game.altScreen());
    EXPECT_FALSE(game.cursorVisible());
    EXPECT_EQ(game.mouseMode(), VTERM_PROP_MOUSE_MOVE) << "every pointer move is reported";
    // The title's words in the game's cyan.
    const std::pair<int, int> tagline = game.find("THE CORE STANDS ALONE.");
    EXPECT_EQ(game.cell(tagline.first, tagline.second).foreground, rgb(ov::CYAN));

    game.type(U'l');
    ASSERT_TRUE(game.waitFor(leaderboardShown)) << game.describe();
    game.key(VTERM_KEY_ENTER);
    ASSERT_TRUE(game.waitFor(titleShown)) << game.describe();
    game.key(VTERM_KEY_ENTER);
    ASSERT_TRUE(game.waitFor(hudShown)) << game.describe();

    // The pointer right of the ship, on its row: the reticle follows it there, and the held
    // button fires missiles along the row, seen at more than one place as they fly.
    game.mouseMove(LEFT + 110, TOP + 18);
    ASSERT_TRUE(game.waitFor([](const TerminalSession& s) {
        const ScreenCell reticle = s.cell(LEFT + 110, TOP + 18);
        return reticle.character == U'+' && reticle.foreground == sf::Color::Red;
    })) << game.describe();
    game.mouseButton(1, true);
    std::vector<int> seenAt;
    EXPECT_TRUE(game.waitFor(
        [&seenAt](const TerminalSession& s) {
            for (const int column : shotColumns(s, 18, LEFT, TOP)) {
                if (std::find(seenAt.begin(), seenAt.end(), column) == seenAt.end()) {
                    seenAt.push_back(column);
                }
            }
            return seenAt.size() >= 4;
        },
        30.0))
        << game.describe();
    game.mouseButton(1, false);

    ASSERT_TRUE(loseQuickly(game)) << game.describe();
    typeText(game, " bbbx");
    game.key(VTERM_KEY_BACKSPACE);
    typeText(game, " ace  ");
    ASSERT_TRUE(game.waitFor([](const TerminalSession& s) { return s.shows("BBB ACE"); }))
        << game.describe();
    game.key(VTERM_KEY_ENTER);
    ASSERT_TRUE(game.waitFor(leaderboardShown)) << game.describe();
    std::smatch line;
    const std::string saved = game.dir().read("leaderboard.txt");
    ASSERT_TRUE(std::regex_match(saved, line, std::regex("(\\d+) BBB ACE\n"))) << saved;
    EXPECT_TRUE(game.shows("BBB ACE"));

    game.key(VTERM_KEY_ENTER);
    ASSERT_TRUE(game.waitFor(titleShown)) << game.describe();
    game.key(VTERM_KEY_ESCAPE);
    EXPECT_EQ(game.waitForExit(), 0) << game.describe();

    // The terminal as it was: the main screen, the cursor, no mouse reports, its mode.
    EXPECT_FALSE(game.altScreen());
    EXPECT_TRUE(game.cursorVisible());
    EXPECT_EQ(game.mouseMode(), VTERM_PROP_MOUSE_NONE);
    EXPECT_TRUE(game.modeAsFound());
    // Frames come whole: every one is a synchronized update.
    EXPECT_NE(game.output().find("\x1b[?2026h"), std::string::npos);

    const std::vector<std::string> texts = logTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "DisplayManager started up in the terminal: a grid of 120 x 36 cells, "
                        "24-bit colour."),
              texts.end());
    EXPECT_EQ(logCountStartingWith("ERROR"), 0);
    EXPECT_TRUE(logHas("Shutting down DisplayManager..."));
    std::vector<float> levels;
    ASSERT_TRUE(game.audio().readLevels(levels));
    EXPECT_GT(*std::max_element(levels.begin(), levels.end()), 0.05f)
        << "the recording of " << levels.size() << " samples is silent";
    EXPECT_EQ(game.errors(), "");
}
