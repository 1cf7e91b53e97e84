// The Windows build beside the Linux one, both real programs on X servers of their own: the
// same log from start-up to shut-down (times aside), the same title screen cell by cell
// (stars aside), and the window's close button. A Windows build's tests run these (label
// windows), picking its zavronis.exe through the environment (see GameTarget).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "engine/core/Color.h"
#include "tests/e2e/GameLog.h"
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/GameScreens.h"
#include "tests/support/LogReader.h"

using namespace ovtest;

namespace {

// What a cell shows in one colour: a glyph's core (many pixels), nothing, or an edge in
// between, where two font rasterisers may well differ.
enum class Ink { NONE, EDGE, GLYPH };

Ink inkOf(int pixels) {
    return pixels == 0 ? Ink::NONE : pixels < 6 ? Ink::EDGE : Ink::GLYPH;
}

// Whether two colours are within the screenshots' tolerance of each other in every channel.
bool near(sf::Color a, sf::Color b) {
    const auto close = [](int x, int y) { return x - y <= 40 && y - x <= 40; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

// `color` darkened to `percent`, as the smoothed edge of a glyph in it shows on black.
sf::Color shade(int color, int percent) {
    const sf::Color full = rgb(color);
    const auto part = [percent](sf::Uint8 channel) {
        return static_cast<sf::Uint8>(channel * percent / 100);
    };
    return sf::Color(part(full.r), part(full.g), part(full.b));
}

// The colours a comparison looks at: none that a star's pixels could pass for (the stars move
// and twinkle), nor any that the edge of a glyph in another colour could: where the two
// programs' font rasterisers differ most.
bool comparable(int color) {
    for (int other = 0; other < ov::COLOR_COUNT; ++other) {
        if (other == color) {
            continue;
        }
        const bool star =
            other == ov::BLACK || other == ov::DKGRAY || other == ov::NAVY || other == ov::SEAMETAL;
        // A star's own colour too; another colour's shades, not the colour itself.
        for (int percent = 0; percent <= (star ? 100 : 95); percent += 5) {
            if (near(rgb(color), shade(other, percent))) {
                return false;
            }
        }
    }
    return true;
}

// Every cell's ink in every comparable colour, colour after colour.
using Cells = std::vector<Ink>;
constexpr int CELLS = 120 * 36;

Cells cellsOf(const Screenshot& shot) {
    Cells cells;
    for (int color = 0; color < ov::COLOR_COUNT; ++color) {
        const bool compared = comparable(color);
        for (int cell = 0; cell < CELLS; ++cell) {
            const auto column = static_cast<float>(cell % 120);
            const auto row = static_cast<float>(cell / 120);
            cells.push_back(compared ? inkOf(shot.countInCell(column, row, rgb(color)))
                                     : Ink::NONE);
        }
    }
    return cells;
}

// The cells where one picture has a glyph's core and the other no ink at all, as
// "colour@column,row".
std::vector<std::string> differences(const Cells& a, const Cells& b) {
    std::vector<std::string> found;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if ((a[i] == Ink::GLYPH && b[i] == Ink::NONE) ||
            (a[i] == Ink::NONE && b[i] == Ink::GLYPH)) {
            std::ostringstream where;
            where << i / CELLS << "@" << i % 120 << "," << (i % CELLS) / 120;
            found.push_back(where.str());
        }
    }
    return found;
}

// How many cells show a glyph's core in some colour.
int glyphCells(const Cells& cells) {
    return static_cast<int>(std::count(cells.begin(), cells.end(), Ink::GLYPH));
}

struct TitleRun {
    std::vector<std::string> log;
    std::vector<Cells> titles;  // the title's pictures seen, one per frame of its animation
};

// Starts `target` with a fixed seed, looks at the title for a while, quits with Escape.
void runToTheTitle(const GameTarget& target, TitleRun& run) {
    GameProcess game(target);
    ASSERT_TRUE(game.ready());
    ASSERT_TRUE(game.launch(11)) << game.describe();
    Screenshot shot;
    ASSERT_TRUE(game.waitForScreen(titleShown, shot, "title"));
    // The picture alternates between two frames every half second; a few seconds show both.
    for (int i = 0; i < 30 && run.titles.size() < 2; ++i) {
        const Cells cells = cellsOf(game.screenshot("title"));
        bool known = false;
        for (const Cells& seen : run.titles) {
            known = known || differences(seen, cells).empty();
        }
        if (!known) {
            run.titles.push_back(cells);
        }
    }
    EXPECT_EQ(game.quitWithEscape(), 0) << game.describe();
    run.log = logTexts();
}

}  // namespace

TEST(WindowsBuild, ShowsTheTitleAndLogsItsRunAsTheLinuxBuildDoes) {
    ASSERT_TRUE(GameTarget::windowsPicked())
        << "set ZAVRONIS_E2E_LAUNCHER and ZAVRONIS_E2E_RUN_DIR";
    TitleRun onLinux;
    TitleRun onWindows;
    runToTheTitle(GameTarget::linuxBuild(), onLinux);
    ASSERT_FALSE(HasFatalFailure());
    runToTheTitle(GameTarget::fromEnvironment(), onWindows);
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_TRUE(wholeRunLogged(onWindows.log));
    EXPECT_EQ(onWindows.log, onLinux.log);
    ASSERT_FALSE(onLinux.titles.empty());
    ASSERT_FALSE(onWindows.titles.empty());
    // Something to compare: the title's picture and texts.
    EXPECT_GT(glyphCells(onLinux.titles.front()), 500);
    for (const Cells& windows : onWindows.titles) {
        std::vector<std::string> closest;
        for (const Cells& linux : onLinux.titles) {
            const std::vector<std::string> found = differences(linux, windows);
            if (closest.empty() || found.size() < closest.size()) {
                closest = found;
            }
        }
        EXPECT_TRUE(closest.empty())
            << closest.size() << " cells differ, the first " << closest.front();
    }
}

TEST(WindowsBuild, TheCloseButtonEndsTheGameWithZero) {
    GameProcess game;
    ASSERT_TRUE(game.ready());
    ASSERT_TRUE(game.launch()) << game.describe();
    Screenshot shot;
    ASSERT_TRUE(game.waitForScreen(titleShown, shot, "title"));
    ASSERT_TRUE(game.pressCloseButton());
    EXPECT_EQ(game.process().waitForExit(EXIT_SECONDS), 0) << game.describe();
    EXPECT_TRUE(wholeRunLogged(logTexts()));
}
