// What a terminal shows of the grid, and the bytes that turn it into the next frame. A frame
// is composed from the display manager's queue: every cell lands on the grid cell nearest
// to its position, the last one drawn to a cell shows, and cells off the grid are dropped.
// The encoding sends only the cells that differ from what the terminal shows, with the
// cheapest cursor moves and colour changes it finds and runs of blanks erased in one
// sequence. The caller writes the bytes to the terminal.
#pragma once

#include <SFML/Graphics/Color.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/QueuedCell.h"

namespace ov {

/// How a terminal is told a colour: 24-bit (SGR 38;2 and 48;2), or the nearest of its 256.
enum class TerminalColors { TRUE_COLOR, PALETTE_256 };

/// The character the terminal shows for a byte drawn with drawCh: the code page's (ASCII,
/// and code page 437 above 127), but a space for the no-break space and for tab, line feed
/// and carriage return (which the window draws blank), and '?' for the other control codes,
/// which are never sent to a terminal as they are (the window draws the font's box for them).
char32_t terminalCharacter(char byte);

/// The index (16 to 255) of the 256-colour palette's cube or grey ramp nearest to `color`.
/// The first 16 are left out: every terminal has its own idea of them.
int nearestPaletteColor(sf::Color color);

/// One grid cell as the terminal shows it: a character and two colour keys (an RGB value or
/// a palette index, by the screen's colours). A blank's foreground does not matter and is
/// NO_COLOR.
struct TerminalCell {
    char32_t character;
    std::uint32_t foreground;
    std::uint32_t background;

    bool operator==(const TerminalCell& other) const {
        return character == other.character && foreground == other.foreground &&
               background == other.background;
    }
    bool operator!=(const TerminalCell& other) const { return !(*this == other); }
};

class TerminalScreen {
public:
    /// A grid key that no colour has.
    static constexpr std::uint32_t NO_COLOR = 0xffffffffu;

    /// A grid of `columns` x `rows` cells in `colors`, of which the terminal shows nothing
    /// yet.
    TerminalScreen(int columns, int rows, TerminalColors colors);

    /// Where the grid's top-left cell is on the terminal (0-based), and the terminal's width,
    /// past whose last column the cursor's place is unsure.
    void place(int column, int row, int terminalColumns);
    /// Forgets what the terminal shows and the colours it draws with: the next encoding sends
    /// every cell (after the caller has cleared the screen and reset the colours).
    void forget();
    /// Lays out a frame: blanks in `blank`, then the cells of the queue, laid out for cells
    /// of `cellWidth` x `cellHeight` pixels.
    void compose(const std::vector<QueuedCell>& cells, float cellWidth, float cellHeight,
                 sf::Color blank);
    /// Appends the bytes that turn what the terminal shows into the composed frame, which
    /// it then shows. Nothing when they are the same.
    void encode(std::string& out);

    /// A cell of the composed frame.
    const TerminalCell& composed(int column, int row) const;
    int getColumns() const { return m_columns; }
    int getRows() const { return m_rows; }

private:
    std::uint32_t colorKey(sf::Color color) const;
    void moveTo(int row, int column, std::string& out);
    bool gapWritable(int row, int column) const;
    void setPen(const TerminalCell& cell, std::string& out);
    int blankRunEnd(int row, int column) const;
    void putCell(int row, int column, std::string& out);
    void eraseRun(int row, int column, int last, std::string& out);

    int m_columns;
    int m_rows;
    TerminalColors m_colors;
    int m_originColumn = 0;
    int m_originRow = 0;
    int m_terminalColumns = 0;
    std::vector<TerminalCell> m_next;
    std::vector<TerminalCell> m_shown;
    std::vector<std::size_t> m_changed;  // the cells an encoding writes one by one, kept
    // The terminal's cursor in grid cells and its colours; -1 and NO_COLOR when unsure.
    int m_cursorRow = -1;
    int m_cursorColumn = -1;
    std::uint32_t m_penForeground = NO_COLOR;
    std::uint32_t m_penBackground = NO_COLOR;
};

}  // namespace ov
