// What the terminal display makes of a frame's queue, before any terminal reads it: the
// characters sent for bytes, the nearest palette colours, where each queued cell lands, and
// that an unchanged frame costs nothing. tests/engine/media/TerminalScreenTerminalTest.cpp
// reads the encoded bytes through a real terminal emulator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/TerminalScreen.h"

using ov::QueuedCell;
using ov::TerminalCell;
using ov::TerminalColors;
using ov::TerminalScreen;

namespace {

// The game's geometry: 1024 x 768 pixels over 120 x 36 cells.
constexpr float CELL_WIDTH = 1024.0f / 120.0f;
// The width comes to about 8.53 pixels and the height to about 21.33. Neither is a whole number,
// so positions given in cells pick up float rounding on their way to pixels and back.
constexpr float CELL_HEIGHT = 768.0f / 36.0f;

// Takes the position in cells and scales it to pixels, the unit compose is given along with the
// cell size, so tests can state fractions of a cell directly.
QueuedCell at(float x, float y, char character, sf::Color foreground = sf::Color::White,
              sf::Color background = sf::Color::Black) {
    return QueuedCell{x * CELL_WIDTH, y * CELL_HEIGHT, character, 0, foreground, background};
}

TerminalScreen composed(const std::vector<QueuedCell>& cells) {
    TerminalScreen screen(120, 36, TerminalColors::TRUE_COLOR);
    screen.compose(cells, CELL_WIDTH, CELL_HEIGHT, sf::Color::Black);
    return screen;
}

TEST(TerminalCharacter, SendsTheCodePagesCharacterAndNeverAControlCode) {
    // Bytes are unsigned here because those from 0x80 up would turn negative in a signed char.
    // Code page 437 supplies the upper half: 0x82 is é, and 0x9b is the cent sign, although U+009B
    // itself is a control code. Tab, newline and 0xff become plain spaces, while the other
    // controls become question marks.
    const struct {
        unsigned char byte;
        char32_t sent;
    } cases[] = {
        {'A', U'A'},       {'~', U'~'},       {' ', U' '},       {0x82, U'\u00e9'},
        {0xb0, U'\u2591'}, {0xc9, U'\u2554'}, {0xdb, U'\u2588'}, {0xe9, U'\u0398'},
        {0x9b, U'\u00a2'}, {0xff, U' '},      {'\t', U' '},      {'\n', U' '},
        {0x00, U'?'},      {0x1b, U'?'},      {0x7f, U'?'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ov::terminalCharacter(static_cast<char>(c.byte)), c.sent)
            << "byte " << static_cast<int>(c.byte);
    }
}

TEST(NearestPaletteColor, TakesTheCubeOrTheGreyRampWhicheverIsNearer) {
    // Cube entries are 16 + 36r + 6g + b over the levels 0, 95, 135, 175, 215 and 255; greys from
    // 232 are 8 + 10n. So (255, 140, 0) takes steps 5, 2, 0 and gives 208, while (80, 80, 80) is
    // nearer grey 78, index 239, than cube level 95. Pure red must give 196, not one of the first
    // sixteen entries.
    const struct {
        sf::Color color;
        int index;
    } cases[] = {
        {sf::Color(0, 0, 0), 16},        {sf::Color(255, 255, 255), 231},
        {sf::Color(255, 0, 0), 196},     {sf::Color(0, 255, 255), 51},
        {sf::Color(128, 128, 128), 244}, {sf::Color(80, 80, 80), 239},
        {sf::Color(0, 128, 128), 30},    {sf::Color(255, 140, 0), 208},
        {sf::Color(50, 50, 50), 236},    {sf::Color(249, 223, 175), 223},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ov::nearestPaletteColor(c.color), c.index)
            << static_cast<int>(c.color.r) << "," << static_cast<int>(c.color.g) << ","
            << static_cast<int>(c.color.b);
    }
}

// Expecting 0.5 to give 1 rules out rounding halves to even, which would give 0. A position of
// -0.4 still belongs to cell 0, so a negative coordinate alone doesn't put a cell off the grid.
TEST(TerminalScreenCompose, ACellLandsOnTheNearestCell) {
    const struct {
        float x;
        float y;
        int column;
        int row;
    } cases[] = {
        {10.0f, 5.0f, 10, 5},
        {10.4f, 5.4f, 10, 5},
        {10.6f, 5.6f, 11, 6},
        // Half a cell goes right and down, also after the trip through pixels.
        {33.5f, 33.5f, 34, 34},
        {0.5f, 0.5f, 1, 1},
        {-0.4f, -0.4f, 0, 0},
    };
    for (const auto& c : cases) {
        const TerminalScreen screen = composed({at(c.x, c.y, '#')});
        EXPECT_EQ(screen.composed(c.column, c.row).character, U'#') << c.x << "," << c.y;
    }
}

// Both positions round to column 3, row 3, so queue order decides, and the later cell replaces
// character, foreground and background together. Colours are packed as 0xRRGGBB.
TEST(TerminalScreenCompose, TheLastCellDrawnToAPlaceShowsWithItsColours) {
    const TerminalScreen screen =
        composed({at(3, 3, 'a', sf::Color::Red, sf::Color::Blue),
                  at(3.2f, 2.9f, 'b', sf::Color::Green, sf::Color::Cyan)});
    const TerminalCell& cell = screen.composed(3, 3);
    EXPECT_EQ(cell.character, U'b');
    EXPECT_EQ(cell.foreground, 0x00ff00u);
    EXPECT_EQ(cell.background, 0x00ffffu);
}

TEST(TerminalScreenCompose, CellsOffTheGridAreDroppedAndBlanksShowTheBackground) {
    TerminalScreen screen(120, 36, TerminalColors::TRUE_COLOR);
    // One cell lies past each side. Were they clamped to the edge instead of dropped, each x would
    // show up in row 0 or row 35, the two rows checked below.
    screen.compose({at(-1, 0, 'x'), at(120, 0, 'x'), at(0, 36, 'x'), at(0, -3, 'x')}, CELL_WIDTH,
                   CELL_HEIGHT, sf::Color(0, 128, 128));
    for (int column = 0; column < 120; ++column) {
        for (int row : {0, 35}) {
            EXPECT_EQ(screen.composed(column, row).character, U' ');
            EXPECT_EQ(screen.composed(column, row).background, 0x008080u);
        }
    }
}

TEST(TerminalScreenEncode, AFrameLikeTheLastSendsNothingAndOneChangeLittle) {
    TerminalScreen screen(120, 36, TerminalColors::TRUE_COLOR);
    const std::vector<QueuedCell> frame = {at(5, 5, 'A'), at(60, 18, 'B'), at(119, 35, 'C')};
    std::string first;
    screen.compose(frame, CELL_WIDTH, CELL_HEIGHT, sf::Color::Black);
    screen.encode(first);
    for (const char letter : {'A', 'B', 'C'}) {
        EXPECT_NE(first.find(letter), std::string::npos) << "the first frame is sent whole";
    }

    // Each frame gets its own string, so the checks see that frame's bytes alone.
    std::string same;
    screen.compose(frame, CELL_WIDTH, CELL_HEIGHT, sf::Color::Black);
    screen.encode(same);
    EXPECT_EQ(same, "");

    std::string moved;
    screen.compose({at(5, 5, 'A'), at(61, 18, 'B'), at(119, 35, 'C')}, CELL_WIDTH, CELL_HEIGHT,
                   sf::Color::Black);
    // A move such as ESC[19;61H takes 8 bytes, and the blank and the B make 10. Even the shortest
    // 24-bit colour sequence needs 13, so the limit of 12 also requires colours to carry over from
    // the previous frame.
    screen.encode(moved);
    // The old place blanked and the new one written, next to each other: no more than a
    // move and two characters.
    EXPECT_LE(moved.size(), 12u) << moved;
    EXPECT_NE(moved.find('B'), std::string::npos);
}

TEST(TerminalScreenEncode, The256ColourFormNamesPaletteIndices) {
    TerminalScreen screen(4, 1, TerminalColors::PALETTE_256);
    std::string bytes;
    screen.compose({at(0, 0, 'x', sf::Color(255, 140, 0), sf::Color(0, 128, 128))}, CELL_WIDTH,
                   CELL_HEIGHT, sf::Color::Black);
    screen.encode(bytes);
    // After 38 (foreground) or 48 (background), a 5 introduces a palette index and a 2 a 24-bit
    // colour, which must not appear in this mode.
    EXPECT_NE(bytes.find("38;5;208"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("48;5;30"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("38;2;"), std::string::npos) << bytes;
}

}  // namespace
