// The display manager with a real window (under Xvfb): start-up and shut-down, the queued
// cells of a frame, the background colour, the glyph-size note and frame captures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Box.h"
#include "engine/core/LogManager.h"
#include "engine/loop/GameManager.h"
#include "engine/media/DisplayManager.h"
#include "engine/media/InputManager.h"
#include "engine/world/WorldManager.h"
#include "tests/support/FrameText.h"
#include "tests/support/LogReader.h"
#include "tests/support/TempDir.h"

namespace {

// Each test calls the one shared display manager directly, then checks its return codes, its queue
// of cells, the frame it presented, the pixels or the log. A queued cell reaches the presented
// frame only through swapBuffers, so tests that read text back swap first and build a FrameText
// afterwards. Window settings have to be made before startUp, which is why the helpers below split
// copying the font from starting the display.
class DisplayManagerWindow : public ::testing::Test {
protected:
    // The log starts before the display does, so these two calls account for the first two lines
    // that the start-up test expects. Flushing is on because the tests read the log while its
    // manager is still running.
    void SetUp() override {
        ov::LogManager::getInstance().startUp();
        ov::LogManager::getInstance().setFlush(true);
    }
    // An ASSERT in a helper returns from the helper alone, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well. MissingFontFailsWithoutAWindow leaves this
    // call out on purpose.
    void withFont() const {
        ASSERT_TRUE(ovtest::copyFile(OV_RUN_DIR "/ov-font.ttf", dir.path() + "/ov-font.ttf"));
    }
    // Starts the display with 120 x 36 cells in 1024 x 768 pixels, so a cell is 1024 / 120 =
    // 8.5333 pixels wide and 768 / 36 = 21.3333 high. The pixel positions in the tests below
    // derive from these two numbers. It can be const although it changes the display, since that
    // is reached through a reference.
    void startGameGrid() const {
        ASSERT_NO_FATAL_FAILURE(withFont());
        // The grid must be set before startUp, because the setters have no effect on a started
        // display (see SettingsAreFrozenOnceStarted).
        display.setHorizontal(120);
        display.setVertical(36);
        ASSERT_EQ(display.startUp(), 0);
    }

    ovtest::TempDir dir;
    // GoogleTest builds a new fixture for each test, but this refers to the single instance, so
    // the display's settings and queue live outside the fixture.
    ov::DisplayManager& display = ov::DisplayManager::getInstance();
};

// The back buffer as it is now, without drawing anything first.
sf::Image backBuffer(const sf::RenderWindow& window) {
    sf::Texture texture;
    texture.create(window.getSize().x, window.getSize().y);
    // update copies the window's pixels but does not resize the texture, so the texture is created
    // at the window's size first.
    texture.update(window);
    return texture.copyToImage();
}

TEST_F(DisplayManagerWindow, StartsAndShutsDownWithItsMessages) {
    ASSERT_NO_FATAL_FAILURE(withFont());
    ASSERT_EQ(display.startUp(), 0);
    EXPECT_TRUE(display.isStarted());
    ASSERT_NE(display.getWindow(), nullptr);
    EXPECT_TRUE(display.getWindow()->isOpen());
    EXPECT_EQ(display.getWindow()->getSize(), sf::Vector2u(1024, 768));

    // The repeated call counts as a success, so a caller can't tell from the result that the
    // window was already there; only the log shows it.
    EXPECT_EQ(display.startUp(), 0);  // a window is already there: a warning, no change
    EXPECT_TRUE(display.isStarted());

    display.shutDown();
    EXPECT_FALSE(display.isStarted());
    // After shutDown the window object can still be reached but is closed, so a non-null
    // getWindow() doesn't mean that the display can draw.
    EXPECT_FALSE(display.getWindow()->isOpen());
    EXPECT_EQ(display.drawCh(ov::Vector(0, 0), 'x', ov::RED), -1);
    EXPECT_EQ(display.swapBuffers(), -1);

    // The whole log is compared, in order. The list ends with the shut-down message although
    // drawCh and swapBuffers were called after it, so their failures on a stopped display must log
    // nothing.
    const std::vector<std::string> expected = {
        "LogManager started up!",
        "Set log flushing state to True.",
        "DisplayManager started up!",
        "WARNING: Failed to start DisplayManager - Window already created!",
        "Shutting down DisplayManager...",
    };
    EXPECT_EQ(ovtest::logTexts(), expected);
}

TEST_F(DisplayManagerWindow, AnUnknownDisplayInTheEnvironmentGetsTheWindowAndAWarning) {
    ASSERT_NO_FATAL_FAILURE(withFont());
    // The variable has to be set before startUp, which chooses between window and terminal. It is
    // removed right after, as the choice has been made by then.
    setenv(ov::DISPLAY_VARIABLE, "tty", 1);
    ASSERT_EQ(display.startUp(), 0);
    unsetenv(ov::DISPLAY_VARIABLE);
    EXPECT_NE(display.getWindow(), nullptr);
    // Just one of the two outputs exists: with the window chosen there is no terminal object, and
    // getDisplayKind agrees.
    EXPECT_EQ(display.getTerminal(), nullptr);
    EXPECT_EQ(display.getDisplayKind(), ov::DisplayKind::WINDOW);
    EXPECT_TRUE(ovtest::logHas(
        "WARNING: ORVANE_DISPLAY is neither terminal nor window; the window is used."));
    EXPECT_TRUE(ovtest::logHas("DisplayManager started up!"));
}

// Without its font the display must end up as if never started: no window is left behind, and the
// drawing calls report -1 instead of using a null window.
TEST_F(DisplayManagerWindow, MissingFontFailsWithoutAWindow) {
    EXPECT_EQ(display.startUp(), -1);
    EXPECT_FALSE(display.isStarted());
    EXPECT_EQ(display.getWindow(), nullptr);
    EXPECT_TRUE(ovtest::logHas("ERROR: Unable to load font 'ov-font.ttf'"));
    EXPECT_EQ(display.drawCh(ov::Vector(0, 0), 'x', ov::RED), -1);
    EXPECT_EQ(display.drawString(ov::Vector(5, 0), "abc", ov::RED), -1);
    EXPECT_EQ(display.swapBuffers(), -1);
}

TEST_F(DisplayManagerWindow, NoPixelsMakeNoWindowAndAFailedStartUp) {
    ASSERT_NO_FATAL_FAILURE(withFont());
    const struct {
        int horizontal;
        int vertical;
    } sizes[] = {{0, 768}, {1024, 0}, {-1, 768}, {1024, -768}, {0, 0}};
    // The font is in place, so the size alone makes these attempts fail. One bad dimension is
    // enough, zero or negative. A failed start leaves the settings open, so the next round can set
    // new ones on the same instance.
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.horizontal << " x " << size.vertical);
        display.setHorizontalPixels(size.horizontal);
        display.setVerticalPixels(size.vertical);
        EXPECT_EQ(display.startUp(), -1);
        EXPECT_FALSE(display.isStarted());
        EXPECT_EQ(display.getWindow(), nullptr);
        EXPECT_EQ(display.drawCh(ov::Vector(0, 0), 'x', ov::RED), -1);
    }
    // Five sizes, one message each: a failed attempt logs its error exactly once.
    EXPECT_EQ(ovtest::logCountStartingWith("ERROR: Unable to allocate RenderWindow."), 5);

    // The game's start-up fails with it, before the world, the resources and the input.
    EXPECT_EQ(ov::GameManager::getInstance().startUp(), -1);
    // Neither manager may be running after the failure, so a failed game start leaves nothing here
    // to be shut down.
    EXPECT_FALSE(ov::WorldManager::getInstance().isStarted());
    EXPECT_FALSE(ov::InputManager::getInstance().isStarted());
    // The sixth message comes from the game's own attempt, made with the 0 x 0 left by the last
    // round of the loop.
    EXPECT_EQ(ovtest::logCountStartingWith("ERROR: Unable to allocate RenderWindow."), 6);

    // A real size afterwards opens the window as usual.
    display.setHorizontalPixels(1024);
    // Both dimensions are set again, since the loop left both at 0.
    display.setVerticalPixels(768);
    ASSERT_EQ(display.startUp(), 0);
    EXPECT_EQ(display.getWindow()->getSize(), sf::Vector2u(1024, 768));
}

// The setters return nothing and are ignored without an error once the window is open; the getters
// go on reporting the values in use, which here are the defaults.
TEST_F(DisplayManagerWindow, SettingsAreFrozenOnceStarted) {
    ASSERT_NO_FATAL_FAILURE(withFont());
    ASSERT_EQ(display.startUp(), 0);
    display.setTitle("Other");
    display.setHorizontal(120);
    display.setVertical(36);
    display.setHorizontalPixels(640);
    display.setVerticalPixels(480);
    EXPECT_EQ(display.getHorizontal(), 80);
    EXPECT_EQ(display.getVertical(), 24);
    EXPECT_EQ(display.getHorizontalPixels(), 1024);
    EXPECT_EQ(display.getVerticalPixels(), 768);
    // The glyph size belongs to the default grid, whose cells are 768 / 24 = 32 pixels high. Had
    // the 120 x 36 grid been taken over, it would be 17.
    EXPECT_EQ(display.getCharSize(), 25u);
    EXPECT_EQ(display.getWindow()->getSize(), sf::Vector2u(1024, 768));
}

// A cell's pixel position is its world position less the view's corner, times the cell size. It is
// worked out when the cell is drawn, so moving the view later leaves the cells already queued
// where they were.
TEST_F(DisplayManagerWindow, QueuesCellsAtTheirPixelPositions) {
    ASSERT_NO_FATAL_FAILURE(startGameGrid());
    EXPECT_NEAR(display.getCellWidth(), 8.5333f, 1e-4f);
    EXPECT_NEAR(display.getCellHeight(), 21.3333f, 1e-4f);
    EXPECT_EQ(display.getCharSize(), 17u);

    ASSERT_EQ(display.drawCh(ov::Vector(0, 0), 'A', ov::RED), 0);
    // 40 is not a known colour code. The queued cell keeps the code as given, and its RGB
    // foreground falls back to white.
    ASSERT_EQ(display.drawCh(ov::Vector(10, 2), 'B', 40), 0);
    ASSERT_EQ(display.drawCh(ov::Vector(0.5f, 0.25f), 'C', ov::BLUE), 0);
    // With the view's corner at (5, 1), 'D' at (10, 2) lands in window cell (5, 1), at 5 * 8.5333
    // = 42.6667 and 21.3333 pixels.
    ov::WorldManager::getInstance().setView(ov::Box(ov::Vector(5, 1), 120, 36));
    ASSERT_EQ(display.drawCh(ov::Vector(10, 2), 'D', ov::GREEN), 0);
    // In the window this is (-0.5, 35.5), or -4.2667 by 757.3333 pixels: half the cell is off the
    // left edge and half of it below the bottom, yet a corner still shows, so it is queued.
    ASSERT_EQ(display.drawCh(ov::Vector(4.5f, 36.5f), 'E', ov::GREEN), 0);  // partly in
    ASSERT_EQ(display.drawCh(ov::Vector(-3, 40), 'F', ov::GREEN), 0);       // wholly out: dropped

    const std::vector<ov::QueuedCell>& cells = display.getQueuedCells();
    // Six draws gave five cells. The dropped one still returned 0, so that result does not mean a
    // cell was queued.
    ASSERT_EQ(cells.size(), 5u);
    const struct {
        float x, y;
        char character;
        ov::Color color;
        sf::Color rgb;
    } expected[] = {
        {0.0f, 0.0f, 'A', ov::RED, sf::Color::Red},
        {85.3333f, 42.6667f, 'B', 40, sf::Color::White},
        {4.2667f, 5.3333f, 'C', ov::BLUE, sf::Color::Blue},
        {42.6667f, 21.3333f, 'D', ov::GREEN, sf::Color::Green},
        {-4.2667f, 757.3333f, 'E', ov::GREEN, sf::Color::Green},
    };
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(std::string(1, expected[i].character));
        EXPECT_NEAR(cells[i].pixelX, expected[i].x, 1e-3f);
        EXPECT_NEAR(cells[i].pixelY, expected[i].y, 1e-3f);
        EXPECT_EQ(cells[i].character, expected[i].character);
        EXPECT_EQ(cells[i].color, expected[i].color);
        EXPECT_EQ(cells[i].foreground, expected[i].rgb);
        EXPECT_EQ(cells[i].background, sf::Color::Black);
    }
    EXPECT_EQ(display.swapBuffers(), 0);
    EXPECT_TRUE(display.getQueuedCells().empty());
}

// The text starts at the position less half its length in whole cells: "abcd" at 20 starts at 20 -
// 2 = 18, and "abc" at 10 starts at 10 - 1 = 9, as 3 / 2 rounds down.
TEST_F(DisplayManagerWindow, DrawStringCentresTheText) {
    ASSERT_NO_FATAL_FAILURE(startGameGrid());
    const struct {
        float x;
        std::string text;
        int firstColumn;
    } cases[] = {
        {20, "abcd", 18},  // even length: one more left of the position
        {20, "a", 20},    {10, "ab", 9},
        {10, "abc", 9},   {0, "abc", -1},  // the first character lands left of the window
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.x));
        ASSERT_EQ(display.drawString(ov::Vector(c.x, 3), c.text, ov::YELLOW), 0);
        // This holds even for "abc" at 0, whose first character is in column -1: a direct
        // neighbour of the window is still queued.
        EXPECT_EQ(display.getQueuedCells().size(), c.text.size());
        // FrameText reads the presented frame, so the swap must come before it is built. It also
        // empties the queue for the next case.
        display.swapBuffers();
        const ovtest::FrameText frame;
        std::string expected(120, ' ');
        for (std::size_t i = 0; i < c.text.size(); ++i) {
            // The expected line has only the window's columns, so a character left of column 0 is
            // skipped instead of being written in front of the string.
            const int column = c.firstColumn + static_cast<int>(i);
            if (column >= 0) {
                expected[static_cast<std::size_t>(column)] = c.text[i];
            }
        }
        EXPECT_EQ(frame.line(3), expected);
        // The last character is checked because the first one may lie outside the window.
        EXPECT_EQ(frame.colorAt(c.firstColumn + static_cast<int>(c.text.size()) - 1, 3),
                  ov::YELLOW);
    }
    // An empty text is a success that queues nothing.
    EXPECT_EQ(display.drawString(ov::Vector(10, 3), "", ov::YELLOW), 0);
    EXPECT_TRUE(display.getQueuedCells().empty());
}

// A text of megabytes (a name read from a file) queues only the characters in the window,
// each in the cell it always had; past 2^24 characters too, where floats no longer count
// every one.
TEST_F(DisplayManagerWindow, DrawStringQueuesOnlyWhatFitsOfAnyLength) {
    ASSERT_NO_FATAL_FAILURE(startGameGrid());
    for (const std::size_t length : {std::size_t{10000000}, (std::size_t{1} << 24) + 3}) {
        SCOPED_TRACE(length);
        std::string text(length, ' ');
        for (std::size_t i = 0; i < length; ++i) {
            // A repeating alphabet makes neighbouring characters differ, so a text shifted by a
            // single column gives a different line.
            text[i] = static_cast<char>('a' + i % 26);
        }
        ASSERT_EQ(display.drawString(ov::Vector(80, 3), text, ov::YELLOW), 0);
        // The window's 120 columns, and the neighbours whose glyphs reach into it.
        EXPECT_LE(display.getQueuedCells().size(), 124u);
        display.swapBuffers();
        // For 10000000 characters this is 80 - 5000000 = -4999920, so column 0 shows
        // text[4999920], which is 'q' (4999920 % 26 = 16). Whole numbers keep the expected index
        // exact where a float would round it.
        const long first = 80 - static_cast<long>(length / 2);  // the column of text[0]
        std::string expected;
        for (long column = 0; column < 120; ++column) {
            expected += text[static_cast<std::size_t>(column - first)];
        }
        EXPECT_EQ(ovtest::FrameText().line(3), expected);
    }
    // Row 40 is below the 36 rows of the grid.
    ASSERT_EQ(display.drawString(ov::Vector(80, 40), std::string(1000, 'x'), ov::RED), 0);
    EXPECT_TRUE(display.getQueuedCells().empty()) << "a row below the window shows nothing";
}

// LEFT puts the first character at the position and RIGHT the last one, so "abcd" at 20 covers
// columns 20 to 23 or 17 to 20. A single character lands on the position either way.
TEST_F(DisplayManagerWindow, DrawStringStartsOrEndsAtThePositionWhenAligned) {
    ASSERT_NO_FATAL_FAILURE(startGameGrid());
    using A = ov::Alignment;
    const struct {
        float x;
        std::string text;
        A alignment;
        int firstColumn;
    } cases[] = {
        {20, "abcd", A::LEFT, 20},   {20, "abcd", A::RIGHT, 17},  {20, "a", A::RIGHT, 20},
        {20, "abcd", A::CENTER, 18}, {118, "abcd", A::LEFT, 118}, {1, "abc", A::RIGHT, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.x));
        ASSERT_EQ(display.drawString(ov::Vector(c.x, 3), c.text, ov::YELLOW, c.alignment), 0);
        display.swapBuffers();
        std::string expected(120, ' ');
        for (int i = 0; i < static_cast<int>(c.text.size()); ++i) {
            const int column = c.firstColumn + i;
            // Both edges cut: "abcd" from column 118 shows only "ab", and "abc" ending at column 1
            // loses its 'a'.
            if (column >= 0 && column < 120) {
                expected[static_cast<std::size_t>(column)] = c.text[static_cast<std::size_t>(i)];
            }
        }
        EXPECT_EQ(ovtest::FrameText().line(3), expected);
    }
    // A background of the text's own, under every character and nowhere else.
    display.setBackgroundColor(ov::NAVY);
    ASSERT_EQ(display.drawString(ov::Vector(5, 2), "ok", ov::WHITE, ov::rgb(1, 2, 3), A::LEFT), 0);
    // Drawn without a background of its own, this cell takes NAVY, which shows that the string's
    // background did not replace the display's.
    display.drawCh(ov::Vector(7, 2), '!', ov::WHITE);
    display.swapBuffers();
    const ovtest::FrameText frame;
    EXPECT_EQ(frame.line(2).substr(5, 3), "ok!");
    EXPECT_EQ(frame.backgroundAt(5, 2), sf::Color(1, 2, 3));
    EXPECT_EQ(frame.backgroundAt(6, 2), sf::Color(1, 2, 3));
    EXPECT_EQ(frame.backgroundAt(7, 2), ov::DisplayManager::toRGB(ov::NAVY));
}

// Aligned either way, a text longer than floats count queues only its part in the window.
TEST_F(DisplayManagerWindow, AlignedTextOfAnyLengthQueuesOnlyWhatFits) {
    ASSERT_NO_FATAL_FAILURE(startGameGrid());
    const std::size_t length = (std::size_t{1} << 24) + 3;
    std::string text(length, ' ');
    for (std::size_t i = 0; i < length; ++i) {
        text[i] = static_cast<char>('a' + i % 26);
    }
    const long count = static_cast<long>(length);
    // Aligned right, the text starts at 80 - 16777218 = -16777138 and fills columns 0 to 80.
    // Aligned left, it shows only its first 40 characters, in columns 80 to 119.
    const std::pair<ov::Alignment, long> cases[] = {
        {ov::Alignment::RIGHT, 80 - (count - 1)},  // the last character at column 80
        {ov::Alignment::LEFT, 80},
    };
    for (const auto& [alignment, first] : cases) {
        ASSERT_EQ(display.drawString(ov::Vector(80, 3), text, ov::YELLOW, alignment), 0);
        EXPECT_LE(display.getQueuedCells().size(), 124u);
        display.swapBuffers();
        std::string expected(120, ' ');
        for (long column = 0; column < 120; ++column) {
            // Unlike the centred text above, this one does not reach across the whole window, so
            // columns before its start or past its end must stay blank.
            const long at = column - first;
            if (at >= 0 && at < count) {
                expected[static_cast<std::size_t>(column)] = text[static_cast<std::size_t>(at)];
            }
        }
        EXPECT_EQ(ovtest::FrameText().line(3), expected);
    }
}

TEST_F(DisplayManagerWindow, DrawWrappedFillsItsBoxLineByLine) {
    ASSERT_NO_FATAL_FAILURE(startGameGrid());
    const std::string fox = "The quick brown fox jumps over the lazy dog";
    // 12 columns by 3 lines (the fractions are not whole cells): the fourth line is left out.
    const ov::Box box(ov::Vector(10, 5), 12.9f, 3.5f);
    // Lines break between words: "The quick brown" would need 15 columns of the 12. Of the 3 spare
    // columns beside "The quick", CENTER puts 2 on the left and 1 on the right.
    const struct {
        ov::Alignment alignment;
        std::vector<std::string> lines;  // columns 10 to 21 of rows 5 to 8
    } cases[] = {
        {ov::Alignment::LEFT, {"The quick   ", "brown fox   ", "jumps over  ", "            "}},
        {ov::Alignment::CENTER, {"  The quick ", "  brown fox ", " jumps over ", "            "}},
        {ov::Alignment::RIGHT, {"   The quick", "   brown fox", "  jumps over", "            "}},
    };
    for (const auto& c : cases) {
        // The result is the number of lines the box holds, not the number the whole text would
        // need, which is 4.
        EXPECT_EQ(display.drawWrapped(box, fox, ov::GREEN, c.alignment), 3);
        // The last line first, so that no line's cells cover the descenders of the one above.
        const std::vector<ov::QueuedCell>& cells = display.getQueuedCells();
        ASSERT_FALSE(cells.empty());
        EXPECT_GT(cells.front().pixelY, cells.back().pixelY);
        display.swapBuffers();
        const ovtest::FrameText frame;
        // The fourth row lies just below the box and has to stay blank.
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(frame.line(5 + row).substr(10, 12), c.lines[static_cast<std::size_t>(row)])
                << "row " << row;
        }
        // The offset of 'T' in the expected line moves with the alignment, giving column 10, 12 or
        // 13.
        EXPECT_EQ(frame.colorAt(10 + (c.lines[0].find('T')), 5), ov::GREEN);
        EXPECT_EQ(frame.line(5).substr(0, 10), std::string(10, ' '));
    }
    // Lines the box holds below the window are counted but queue nothing; a box without a
    // whole column holds nothing.
    EXPECT_EQ(display.drawWrapped(ov::Box(ov::Vector(0, 40), 12, 10), fox, ov::GREEN), 4);
    // The count of 4 includes "the lazy dog", which is exactly 12 characters long and so just fits
    // the width.
    EXPECT_TRUE(display.getQueuedCells().empty());
    // 0.9 columns round down to none. The negative height below likewise gives 0 lines, not an
    // error code.
    EXPECT_EQ(display.drawWrapped(ov::Box(ov::Vector(0, 0), 0.9f, 10), fox, ov::GREEN), 0);
    EXPECT_EQ(display.drawWrapped(ov::Box(ov::Vector(0, 0), 10, -2), fox, ov::GREEN), 0);
    EXPECT_TRUE(display.getQueuedCells().empty());
}

TEST_F(DisplayManagerWindow, FrameTextReadsTheShownFrameAsLinesUntilTheNextSwap) {
    ASSERT_NO_FATAL_FAILURE(startGameGrid());
    // Five characters centred on 60 start at 60 - 2 = 58. They are queued before the background
    // changes and therefore keep the black one checked below.
    display.drawString(ov::Vector(60, 0), "SCORE", ov::WHITE);
    display.setBackgroundColor(ov::NAVY);
    display.drawCh(ov::Vector(2, 35), '#', ov::RED);
    // (2.4, 34.6) rounds to column 2, row 35. Where two cells share a place, FrameText reports the
    // one drawn later, so '@' hides '#'.
    display.drawCh(ov::Vector(2.4f, 34.6f), '@', ov::CYAN);  // nearest cell: the same one
    EXPECT_TRUE(display.getPresentedCells().empty()) << "nothing shown before the swap";
    ASSERT_EQ(display.swapBuffers(), 0);
    EXPECT_TRUE(display.getQueuedCells().empty());
    const ovtest::FrameText frame;
    ASSERT_EQ(frame.lines().size(), 36u);
    EXPECT_EQ(frame.line(0), std::string(58, ' ') + "SCORE" + std::string(57, ' '));
    EXPECT_EQ(frame.find("SCORE"), std::make_pair(58, 0));
    EXPECT_EQ(frame.find("MISSING"), std::make_pair(-1, -1));
    // The seven columns from 57 to 63 take in one undrawn cell on each side of the word, which
    // shows that the colours stop at its ends.
    EXPECT_EQ(frame.colorsAt(57, 0, 7),
              (std::vector<ov::Color>{ov::UNDEFINED_COLOR, ov::WHITE, ov::WHITE, ov::WHITE,
                                      ov::WHITE, ov::WHITE, ov::UNDEFINED_COLOR}));
    EXPECT_EQ(frame.at(2, 35), '@');
    EXPECT_EQ(frame.colorAt(2, 35), ov::CYAN);
    EXPECT_EQ(frame.backgroundAt(2, 35), ov::DisplayManager::toRGB(ov::NAVY));
    EXPECT_EQ(frame.backgroundAt(58, 0), sf::Color::Black);
    EXPECT_FALSE(frame.drawn(3, 35));
    // Rows run from 0 to 35; a row past the end gives an empty string, not a line of blanks.
    EXPECT_EQ(frame.line(36), "");

    // What is drawn next is not shown before its swap; a swap of nothing shows nothing.
    display.drawCh(ov::Vector(5, 5), 'x', ov::RED);
    // Each FrameText here is built anew. The queued 'x' is not in it yet, while the last shown
    // frame still is.
    EXPECT_EQ(ovtest::FrameText().at(2, 35), '@');
    EXPECT_EQ(ovtest::FrameText().at(5, 5), ' ');
    display.swapBuffers();
    EXPECT_EQ(ovtest::FrameText().at(5, 5), 'x');
    display.swapBuffers();
    EXPECT_TRUE(display.getPresentedCells().empty());
}

// A cell takes the background colour in force when it is drawn, while the area around the cells is
// cleared to the colour in force when the frame is rendered. Blanks are drawn so that no glyph
// covers the sampled pixels.
TEST_F(DisplayManagerWindow, BackgroundColourFillsCellsAndTheClear) {
    ASSERT_NO_FATAL_FAILURE(startGameGrid());
    display.setBackgroundColor(ov::TEAL);
    display.drawCh(ov::Vector(0, 0), ' ', ov::WHITE);
    display.setBackgroundColor(40);  // unknown codes are white here too
    display.drawCh(ov::Vector(1, 0), ' ', ov::WHITE);
    display.setBackgroundColor(ov::RED);
    EXPECT_EQ(display.getQueuedCells()[0].background, sf::Color(0, 128, 128));
    EXPECT_EQ(display.getQueuedCells()[1].background, sf::Color::White);

    const sf::Image frame = display.captureFrame();
    // x = 4 lies in the first cell (0 to 8.53) and x = 12 in the second (8.53 to 17.07); y = 10 is
    // inside the first row.
    EXPECT_EQ(frame.getPixel(4, 10), sf::Color(0, 128, 128));
    EXPECT_EQ(frame.getPixel(12, 10), sf::Color::White);
    EXPECT_EQ(frame.getPixel(500, 400), sf::Color::Red);  // cleared to the current colour

    display.setBackgroundColor(ov::MAGENTA);
    ASSERT_EQ(display.swapBuffers(), 0);
    const sf::Image next = backBuffer(*display.getWindow());
    // The first cell was queued with teal, yet its place is magenta now: after showing the frame,
    // swapBuffers leaves the back buffer cleared to the current colour for the next one.
    EXPECT_EQ(next.getPixel(4, 10), sf::Color::Magenta);
    EXPECT_EQ(next.getPixel(1000, 700), sf::Color::Magenta);
}

// A cell's own background is drawn under its glyph and leaves the background colour as it
// was; RGB codes draw their colours, foreground and background alike.
TEST_F(DisplayManagerWindow, ACellsOwnBackgroundAndRgbColoursReachThePixels) {
    ASSERT_NO_FATAL_FAILURE(startGameGrid());
    display.setBackgroundColor(ov::NAVY);
    const ov::Color orange = ov::rgb(250, 120, 10);
    const ov::Color moss = ov::rgb(40, 90, 30);
    ASSERT_EQ(display.drawCh(ov::Vector(0, 0), ' ', ov::WHITE, moss), 0);
    // Follows a cell with its own background, to show that moss applied to that cell alone and
    // this one is NAVY again.
    ASSERT_EQ(display.drawCh(ov::Vector(1, 0), ' ', ov::WHITE), 0);
    ASSERT_EQ(display.drawCh(ov::Vector(2, 0), ' ', ov::WHITE, ov::TEAL), 0);
    ASSERT_EQ(display.drawCh(ov::Vector(4, 0), '\xDB', orange, ov::RED), 0);  // full block
    const std::vector<ov::QueuedCell>& cells = display.getQueuedCells();
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0].background, sf::Color(40, 90, 30));
    EXPECT_EQ(cells[1].background, ov::DisplayManager::toRGB(ov::NAVY));
    EXPECT_EQ(cells[2].background, sf::Color(0, 128, 128));
    EXPECT_EQ(cells[3].color, orange);
    EXPECT_EQ(cells[3].foreground, sf::Color(250, 120, 10));

    const sf::Image frame = display.captureFrame();
    EXPECT_EQ(frame.getPixel(4, 10), sf::Color(40, 90, 30));
    EXPECT_EQ(frame.getPixel(12, 10), ov::DisplayManager::toRGB(ov::NAVY));
    // Column 2 spans x 17.07 to 25.6, and column 4, sampled next, spans 34.13 to 42.67.
    EXPECT_EQ(frame.getPixel(21, 10), sf::Color(0, 128, 128));
    EXPECT_EQ(frame.getPixel(38, 10), sf::Color(250, 120, 10));  // the block covers its cell
    EXPECT_EQ(frame.getPixel(500, 400), ov::DisplayManager::toRGB(ov::NAVY));
}

TEST_F(DisplayManagerWindow, CaptureKeepsTheQueueAndCanBeRepeated) {
    ASSERT_NO_FATAL_FAILURE(startGameGrid());
    display.setBackgroundColor(ov::DKBLUE);
    display.drawString(ov::Vector(10, 5), "Hello, world", ov::ORANGE);
    const sf::Image first = display.captureFrame();
    EXPECT_EQ(first.getSize(), sf::Vector2u(1024, 768));
    // Capturing draws the queue without consuming it, so all 12 characters are still there for the
    // second capture and the swap.
    EXPECT_EQ(display.getQueuedCells().size(), 12u);
    // Drawn over the first capture without a new clear, the glyphs would blend twice.
    const sf::Image second = display.captureFrame();
    EXPECT_TRUE(std::equal(first.getPixelsPtr(), first.getPixelsPtr() + 1024 * 768 * 4,
                           second.getPixelsPtr()));
    int orange = 0;
    // The area of the text: 12 characters centred on 10 start in column 4, so x runs from 34.1 to
    // 136.5, and row 5 covers y from 106.7 to 128.
    for (unsigned x = 34; x < 137; ++x) {
        for (unsigned y = 106; y < 128; ++y) {
            // Only exact matches count. Smoothed glyph edges blend with the background and are
            // missed, so the test asks for a minimum instead of an exact number.
            orange += first.getPixel(x, y) == sf::Color(255, 140, 0) ? 1 : 0;
        }
    }
    EXPECT_GT(orange, 50);  // the glyphs are there, in their colour
    EXPECT_EQ(display.swapBuffers(), 0);
    EXPECT_TRUE(display.getQueuedCells().empty());
}

TEST_F(DisplayManagerWindow, NotesTheGlyphSizeOncePerFrameAtLevelFour) {
    ASSERT_NO_FATAL_FAILURE(startGameGrid());
    // The final 4 in both sizes comes from float rounding: the float nearest to 8.5333333 is about
    // 8.5333338, which prints as 8.533334.
    const std::string note = "Char Size: 17\nChar Width: 8.533334\nChar Height: 21.333334";
    display.drawString(ov::Vector(10, 5), "abc", ov::RED);
    display.swapBuffers();
    EXPECT_EQ(ovtest::logCountStartingWith("Char Size:"), 0);  // the game's level 2

    ov::LogManager::getInstance().setLogLevel(4);
    display.drawString(ov::Vector(10, 5), "abc", ov::RED);
    display.swapBuffers();
    display.swapBuffers();  // an empty frame builds no glyph
    // Three characters in one frame give a single note, and the empty swap adds none.
    EXPECT_EQ(ovtest::logCountStartingWith("Char Size:"), 1);
    EXPECT_TRUE(ovtest::logHas(note));

    // Cell by cell, every text object built notes it, as each was built that way.
    display.setRenderMode(ov::RenderMode::PER_CELL);
    display.drawString(ov::Vector(10, 5), "abc", ov::RED);
    display.swapBuffers();
    // The one note from before plus one for each of the three characters: 1 + 3 = 4.
    EXPECT_EQ(ovtest::logCountStartingWith("Char Size:"), 4);
}

}  // namespace
