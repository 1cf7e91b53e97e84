// The display manager without a window: settings, the glyph size, the colour table, the
// choice of the display, and every drawing call failing cleanly before start-up or when the
// terminal display has no terminal to draw on.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cstdlib>
#include <string>

#include "engine/core/LogManager.h"
#include "engine/media/DisplayManager.h"
#include "tests/support/LogReader.h"
#include "tests/support/TempDir.h"
#include "tests/support/Variables.h"

namespace {

using ovtest::setVariable;

// Checks what the display manager answers while it has no window: stored settings, sizes worked
// out from them, colours looked up by code, and the failure values of the drawing calls. The tests
// share one instance per process, and settings made in one stay for the next, so the size tests
// set the values they depend on themselves. Only the last test calls startUp(), for the terminal
// display, and it expects a refusal; this helper lets it step aside when standard output
// (descriptor 1) is a terminal.
bool outputIsATerminal() {
#ifdef _WIN32
    return _isatty(1) != 0;
#else
    return isatty(1) != 0;
#endif
}

// The first half holds only while nothing in the process has changed the instance: run after a
// test that sets the grid, it would read that test's numbers.
TEST(DisplayManager, StartsWithTheDefaultsAndStoresSettingsBeforeStartUp) {
    ov::DisplayManager& display = ov::DisplayManager::getInstance();
    EXPECT_EQ(display.getType(), "DisplayManager");
    EXPECT_EQ(display.getHorizontal(), 80);
    EXPECT_EQ(display.getVertical(), 24);
    EXPECT_EQ(display.getHorizontalPixels(), 1024);
    EXPECT_EQ(display.getVerticalPixels(), 768);
    EXPECT_EQ(display.getWindow(), nullptr);

    display.setHorizontal(120);
    display.setVertical(36);
    display.setHorizontalPixels(800);
    display.setVerticalPixels(600);
    EXPECT_EQ(display.getHorizontal(), 120);
    EXPECT_EQ(display.getVertical(), 36);
    EXPECT_EQ(display.getHorizontalPixels(), 800);
    EXPECT_EQ(display.getVerticalPixels(), 600);
}

// The glyph size is twice the shorter side of a cell, capped by the longer side, with the fraction
// cut off. For 1024 x 768 over 80 x 24 the cell is 12.8 x 32, and 25.6 gives 25, not 26. For 100 x
// 150 over 10 x 10, twice 10 exceeds 15, so 15 it is.
TEST(DisplayManager, CellAndGlyphSizesFollowTheConfiguredGrid) {
    struct Case {
        int pixelsX, pixelsY, cellsX, cellsY;
        float cellWidth, cellHeight;
        unsigned charSize;
    };
    // Tall cells: twice the width unless that exceeds the height; wide cells the other way.
    const Case cases[] = {
        {1024, 768, 120, 36, 8.5333333f, 21.333333f, 17},  // the game: 2 x 8.53
        {1024, 768, 80, 24, 12.8f, 32.0f, 25},             // the defaults: 2 x 12.8
        {1000, 100, 100, 10, 10.0f, 10.0f, 10},            // square: capped by the width
        {1000, 100, 10, 10, 100.0f, 10.0f, 20},            // wide: 2 x 10
        {100, 300, 10, 10, 10.0f, 30.0f, 20},              // tall: 2 x 10
        {100, 150, 10, 10, 10.0f, 15.0f, 15},              // tall, capped by the height
    };
    ov::DisplayManager& display = ov::DisplayManager::getInstance();
    for (const Case& c : cases) {
        // A cell's size depends on all four settings, so each row sets all of them and nothing is
        // left over from the row before.
        display.setHorizontalPixels(c.pixelsX);
        display.setVerticalPixels(c.pixelsY);
        display.setHorizontal(c.cellsX);
        display.setVertical(c.cellsY);
        SCOPED_TRACE(std::to_string(c.pixelsX) + "x" + std::to_string(c.pixelsY) + " over " +
                     std::to_string(c.cellsX) + "x" + std::to_string(c.cellsY));
        EXPECT_FLOAT_EQ(display.getCellWidth(), c.cellWidth);
        EXPECT_FLOAT_EQ(display.getCellHeight(), c.cellHeight);
        EXPECT_EQ(display.getCharSize(), c.charSize);
    }
}

// Pixels divided by zero cells give no finite size, and converting such a value to unsigned is
// undefined, so 0 is the expected answer.
TEST(DisplayManager, NoCellsGiveNoGlyphSize) {
    ov::DisplayManager& display = ov::DisplayManager::getInstance();
    display.setHorizontal(0);
    display.setVertical(0);
    EXPECT_EQ(display.getCharSize(), 0u);
}

TEST(DisplayManager, ColourTableHasEveryCodeAndWhiteForTheRest) {
    // The position in the list is the colour's code. The array has COLOR_COUNT places whatever is
    // written here, so a code added without its row would be expected as black, the default of
    // sf::Color.
    const sf::Color expected[ov::COLOR_COUNT] = {
        {0, 0, 0},       {255, 0, 0},     {0, 255, 0},     {0, 0, 255},     {255, 255, 0},
        {0, 255, 255},   {255, 0, 255},   {255, 255, 255}, {128, 128, 128}, {128, 128, 128},
        {190, 190, 190}, {190, 190, 190}, {80, 80, 80},    {80, 80, 80},    {50, 50, 50},
        {127, 6, 22},    {30, 160, 18},   {13, 101, 192},  {255, 140, 0},   {0, 128, 128},
        {158, 0, 187},   {63, 15, 33},    {25, 77, 46},    {14, 9, 154},    {126, 62, 16},
        {24, 46, 118},   {85, 28, 202},   {255, 126, 255}, {182, 255, 0},   {0, 160, 255},
        {249, 223, 175}, {163, 255, 212}, {138, 148, 255}, {214, 155, 91},  {78, 42, 29},
        {255, 96, 81},   {96, 140, 132},
    };
    for (ov::Color code = 0; code < ov::COLOR_COUNT; ++code) {
        const sf::Color rgb = ov::DisplayManager::toRGB(code);
        EXPECT_EQ(rgb, expected[code]) << "code " << code;
        EXPECT_EQ(rgb.a, 255) << "code " << code;
    }
    // The loop goes by position alone; these two tie names to their colours, so a shifted constant
    // shows.
    EXPECT_EQ(ov::DisplayManager::toRGB(ov::BLUE), sf::Color::Blue);
    EXPECT_EQ(ov::DisplayManager::toRGB(ov::YELLOW), sf::Color::Yellow);
    // The table ends at code 36, so 37 is the first one beyond it; negative codes must not read in
    // front of it.
    for (const ov::Color unknown : {37, 40, -1, -100, 1000}) {
        EXPECT_EQ(ov::DisplayManager::toRGB(unknown), sf::Color::White) << "code " << unknown;
    }
}

// An RGB code gives its own colour, clamped; it meets none of the named codes, and codes
// near it that rgb() cannot make stay unknown.
TEST(DisplayManager, AnRgbCodeGivesItsColour) {
    // The fourth row shows the clamping: -5 becomes 0 and 300 becomes 255. The last three lie just
    // below the flag, at its double, and at the flag with all bits above the low 24 set as well;
    // that last one shows that carrying the flag is not enough to count as an RGB code.
    const struct {
        ov::Color code;
        sf::Color rgb;
    } cases[] = {
        {ov::rgb(0, 0, 0), {0, 0, 0}},
        {ov::rgb(255, 255, 255), {255, 255, 255}},
        {ov::rgb(12, 200, 77), {12, 200, 77}},
        {ov::rgb(-5, 300, 128), {0, 255, 128}},
        {ov::RGB_FLAG - 1, sf::Color::White},
        {ov::RGB_FLAG * 2, sf::Color::White},
        {ov::RGB_FLAG | ~0xFFFFFF, sf::Color::White},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ov::DisplayManager::toRGB(c.code), c.rgb) << std::hex << c.code;
        EXPECT_EQ(ov::DisplayManager::toRGB(c.code).a, 255);
    }
    for (ov::Color code = ov::UNDEFINED_COLOR; code < ov::COLOR_COUNT; ++code) {
        EXPECT_FALSE(ov::isRgb(code)) << code;
    }
    EXPECT_TRUE(ov::isRgb(ov::rgb(0, 0, 0)));
    // Both are black on screen, yet the codes must differ, or an RGB black could not be told from
    // a named code.
    EXPECT_NE(ov::rgb(0, 0, 0), ov::BLACK);
}

TEST(DisplayManager, DrawingWithoutAWindowFails) {
    ov::DisplayManager& display = ov::DisplayManager::getInstance();
    display.setBackgroundColor(ov::TEAL);  // allowed before start-up
    EXPECT_EQ(display.drawCh(ov::Vector(1, 1), 'x', ov::RED), -1);
    EXPECT_EQ(display.drawCh(ov::Vector(1, 1), 'x', ov::RED, ov::BLUE), -1);
    EXPECT_EQ(display.drawString(ov::Vector(10, 1), "text", ov::RED), -1);
    // An empty text has nothing to draw but fails too: the lack of a display counts before the
    // text's length.
    EXPECT_EQ(display.drawString(ov::Vector(10, 1), "", ov::RED), -1);
    EXPECT_EQ(display.drawString(ov::Vector(10, 1), "t", ov::RED, ov::BLUE, ov::Alignment::LEFT),
              -1);
    EXPECT_EQ(display.drawWrapped(ov::Box(ov::Vector(1, 1), 10, 5), "text", ov::RED), -1);
    EXPECT_EQ(display.swapBuffers(), -1);
    // Refused calls leave no cells behind that could turn up in a later frame.
    EXPECT_TRUE(display.getQueuedCells().empty());
    // captureFrame() returns an image and no status, so its failure shows as a size of 0 x 0.
    const sf::Image image = display.captureFrame();
    EXPECT_EQ(image.getSize(), sf::Vector2u(0, 0));
    EXPECT_FALSE(display.isStarted());
}

// The variable is looked up at each question, as the answer follows every change in the loop. The
// loop has to come before setDisplayKind(), whose choice then outranks the variable for this
// instance.
TEST(DisplayManager, TheEnvironmentChoosesTheDisplayUnlessTheProgramDid) {
    ov::DisplayManager& display = ov::DisplayManager::getInstance();
    // Only the exact lower-case word selects the terminal; "Terminal" and "tty" fall back to the
    // window.
    const struct {
        const char* value;
        ov::DisplayKind kind;
    } cases[] = {
        {"", ov::DisplayKind::WINDOW},           {"window", ov::DisplayKind::WINDOW},
        {"terminal", ov::DisplayKind::TERMINAL}, {"Terminal", ov::DisplayKind::WINDOW},
        {"tty", ov::DisplayKind::WINDOW},
    };
    for (const auto& c : cases) {
        setVariable(ov::DISPLAY_VARIABLE, c.value);
        EXPECT_EQ(display.getDisplayKind(), c.kind) << "ORVANE_DISPLAY=" << c.value;
    }
    // Variable and program disagree in both halves, once each way round, so neither result can
    // come from the variable.
    setVariable(ov::DISPLAY_VARIABLE, "terminal");
    display.setDisplayKind(ov::DisplayKind::WINDOW);
    EXPECT_EQ(display.getDisplayKind(), ov::DisplayKind::WINDOW);
    setVariable(ov::DISPLAY_VARIABLE, "");
    display.setDisplayKind(ov::DisplayKind::TERMINAL);
    EXPECT_EQ(display.getDisplayKind(), ov::DisplayKind::TERMINAL);
}

// The tests' output is a pipe or a file, never a terminal (on Windows there is none to have).
TEST(DisplayManager, TheTerminalDisplayWithoutATerminalFailsItsStartUpWithOneError) {
    if (outputIsATerminal()) {
        GTEST_SKIP() << "standard output is a terminal here: the display would take it";
    }
    ovtest::TempDir dir;
    ASSERT_EQ(ov::LogManager::getInstance().startUp(), 0);
    ov::LogManager::getInstance().setFlush(true);
    ov::DisplayManager& display = ov::DisplayManager::getInstance();
    display.setDisplayKind(ov::DisplayKind::TERMINAL);
    EXPECT_EQ(display.startUp(), -1);
    EXPECT_FALSE(display.isStarted());
    EXPECT_EQ(display.getStartUpProblem().failure, ov::StartUpFailure::NO_TERMINAL);
    EXPECT_FALSE(display.getStartUpProblem().reason.empty());
    EXPECT_EQ(display.getTerminal(), nullptr);
    EXPECT_EQ(display.getWindow(), nullptr);
    // After the failed start-up the display refuses drawing just as if it had never been started.
    EXPECT_EQ(display.drawCh(ov::Vector(1, 1), 'x', ov::RED), -1);
    EXPECT_EQ(display.swapBuffers(), -1);
    // The log is closed before it is counted, so no line is still waiting to be written.
    ov::LogManager::getInstance().shutDown();
    // The two counts together say that the single error is the start-up's own: the refused
    // drawCh() and swapBuffers() above add none.
    EXPECT_EQ(ovtest::logCountStartingWith("ERROR"), 1);
    EXPECT_EQ(ovtest::logCountStartingWith("ERROR: Unable to start the terminal display: "), 1);
}

}  // namespace
