// The terminal display's encoding read back by a real terminal emulator (libvterm): after
// every frame of a run of random ones (overlapping cells at fractional places, blanks and
// runs of them, background flashes, 24-bit and 256 colours, the grid centred or filling
// the terminal to its last column) the terminal shows exactly the composed frame, also when
// only the changes were sent, and a frame after a reset draws everything anew.
#include <gtest/gtest.h>
#include <vterm.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/media/TerminalScreen.h"

using ov::QueuedCell;
using ov::TerminalColors;
using ov::TerminalScreen;

namespace {

constexpr int COLUMNS = 120;
constexpr int ROWS = 36;
constexpr float CELL_WIDTH = 1024.0f / 120.0f;
constexpr float CELL_HEIGHT = 768.0f / 36.0f;

class Emulator {
public:
    Emulator(int columns, int rows) : m_vterm(vterm_new(rows, columns)) {
        vterm_set_utf8(m_vterm, 1);
        m_screen = vterm_obtain_screen(m_vterm);
        vterm_screen_reset(m_screen, 1);
    }
    ~Emulator() { vterm_free(m_vterm); }
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;

    void write(const std::string& bytes) { vterm_input_write(m_vterm, bytes.data(), bytes.size()); }
    VTermScreenCell cell(int column, int row) const {
        VTermScreenCell cell{};
        vterm_screen_get_cell(m_screen, VTermPos{row, column}, &cell);
        return cell;
    }

private:
    VTerm* m_vterm;
    VTermScreen* m_screen;
};

// A colour as the screen's colour keys name it: RGB, or the palette index as it was sent
// (libvterm's own palette is not xterm's, so indices are compared, not what they show).
std::uint32_t keyOf(const VTermColor& color, TerminalColors colors) {
    if (colors == TerminalColors::PALETTE_256) {
        return VTERM_COLOR_IS_INDEXED(&color) ? color.indexed.idx : TerminalScreen::NO_COLOR;
    }
    return VTERM_COLOR_IS_RGB(&color)
               ? (static_cast<std::uint32_t>(color.rgb.red) << 16) |
                     (static_cast<std::uint32_t>(color.rgb.green) << 8) | color.rgb.blue
               : TerminalScreen::NO_COLOR;
}

// The first grid cell whose character or colours differ from the composed frame's, as text;
// empty when the terminal shows the frame.
std::string firstDifference(const TerminalScreen& screen, const Emulator& emulator,
                            int originColumn, int originRow, TerminalColors colors) {
    for (int row = 0; row < screen.getRows(); ++row) {
        for (int column = 0; column < screen.getColumns(); ++column) {
            const ov::TerminalCell& expected = screen.composed(column, row);
            const VTermScreenCell shown = emulator.cell(originColumn + column, originRow + row);
            const char32_t character = shown.chars[0] == 0 ? U' ' : shown.chars[0];
            const bool same =
                character == expected.character && keyOf(shown.bg, colors) == expected.background &&
                (expected.character == U' ' || keyOf(shown.fg, colors) == expected.foreground);
            if (!same) {
                return "cell " + std::to_string(column) + "," + std::to_string(row) + " shows " +
                       std::to_string(character) + " for " + std::to_string(expected.character);
            }
        }
    }
    return "";
}

// A frame as the game makes them: a field of mostly blank cells with a few sprites, some at
// half cells, text lines, cells drawn over cells, sometimes a whole background of colour.
std::vector<QueuedCell> randomFrame(std::mt19937& random, sf::Color background) {
    static const sf::Color palette[] = {sf::Color::White,       sf::Color::Red,
                                        sf::Color(0, 128, 128), sf::Color(255, 140, 0),
                                        sf::Color(80, 80, 80),  sf::Color(138, 148, 255)};
    static const char glyphs[] = "@#*+.o=-|<>^ \xb0\xe9\x7f";
    std::vector<QueuedCell> cells;
    const int count = static_cast<int>(random() % 400);
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(random() % 250) / 2.0f - 2.0f;
        const float y = static_cast<float>(random() % 80) / 2.0f - 2.0f;
        const char glyph = glyphs[random() % (sizeof glyphs - 1)];
        const int length = random() % 8 == 0 ? 20 : 1;  // now and then a line of text
        for (int j = 0; j < length; ++j) {
            cells.push_back(QueuedCell{(x + static_cast<float>(j)) * CELL_WIDTH, y * CELL_HEIGHT,
                                       glyph, 0, palette[random() % 6],
                                       random() % 5 == 0 ? palette[random() % 6] : background});
        }
    }
    return cells;
}

struct Layout {
    const char* name;
    int terminalColumns;
    int terminalRows;
    TerminalColors colors;
};

void PrintTo(const Layout& layout, std::ostream* out) {
    *out << layout.name;
}

class TerminalScreenThroughAnEmulator : public testing::TestWithParam<Layout> {};

TEST_P(TerminalScreenThroughAnEmulator, ShowsEveryFrameExactly) {
    const Layout layout = GetParam();
    Emulator emulator(layout.terminalColumns, layout.terminalRows);
    TerminalScreen screen(COLUMNS, ROWS, layout.colors);
    const int originColumn = (layout.terminalColumns - COLUMNS) / 2;
    const int originRow = (layout.terminalRows - ROWS) / 2;
    screen.place(originColumn, originRow, layout.terminalColumns);
    std::mt19937 random(24);
    std::size_t changedBytes = 0;
    for (int frame = 0; frame < 120; ++frame) {
        // Every tenth frame flashes the background, as an overload does.
        const sf::Color background = frame % 10 == 9 ? sf::Color(0, 128, 128) : sf::Color::Black;
        std::string bytes;
        if (frame % 40 == 0) {
            // What the display sends before a frame drawn whole: colours reset, screen erased.
            bytes = "\x1b[0;1m\x1b[2J";
            screen.forget();
        }
        screen.compose(randomFrame(random, background), CELL_WIDTH, CELL_HEIGHT, background);
        screen.encode(bytes);
        changedBytes += bytes.size();
        emulator.write(bytes);
        ASSERT_EQ(firstDifference(screen, emulator, originColumn, originRow, layout.colors), "")
            << "after frame " << frame;
    }
    EXPECT_GT(changedBytes, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, TerminalScreenThroughAnEmulator,
    testing::Values(Layout{"TrueColorCentred", 131, 41, TerminalColors::TRUE_COLOR},
                    Layout{"TrueColorFillingTheTerminal", 120, 36, TerminalColors::TRUE_COLOR},
                    Layout{"PaletteCentred", 200, 50, TerminalColors::PALETTE_256}),
    [](const testing::TestParamInfo<Layout>& info) { return info.param.name; });

TEST(TerminalScreenThroughAnEmulatorAlone, AFrameOfOneMovedSpriteSendsOnlyItsCells) {
    Emulator emulator(COLUMNS, ROWS);
    TerminalScreen screen(COLUMNS, ROWS, TerminalColors::TRUE_COLOR);
    std::vector<QueuedCell> frame;
    for (int i = 0; i < 3; ++i) {
        frame.push_back(QueuedCell{(50.0f + static_cast<float>(i)) * CELL_WIDTH, 10 * CELL_HEIGHT,
                                   '=', 0, sf::Color::Yellow, sf::Color::Black});
    }
    std::string whole;
    screen.compose(frame, CELL_WIDTH, CELL_HEIGHT, sf::Color::Black);
    screen.encode(whole);
    emulator.write(whole);
    for (QueuedCell& cell : frame) {
        cell.pixelY += CELL_HEIGHT;
    }
    std::string moved;
    screen.compose(frame, CELL_WIDTH, CELL_HEIGHT, sf::Color::Black);
    screen.encode(moved);
    emulator.write(moved);
    EXPECT_EQ(firstDifference(screen, emulator, 0, 0, TerminalColors::TRUE_COLOR), "");
    // Two moves and six characters; nothing of the rest of the screen.
    EXPECT_LE(moved.size(), 6u + 2u * 8u) << moved;
}

}  // namespace
