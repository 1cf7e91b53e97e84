#include "engine/media/TerminalScreen.h"

#include "engine/media/CodePage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ov {

namespace {

// A run of blanks at least this long is erased with one ECH (which leaves the cursor where
// it was) rather than written out as spaces (which moves it on).
constexpr int ERASE_MIN = 10;
// Positions this close below half a cell still round up: a HUD line drawn at y = 33.5 is
// 33.49999 cells after the trip through pixels.
constexpr double ROUNDING_SLACK = 1e-3;

void appendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

// "\x1b[" N final, with N left out where it is 1 (the default of the cursor moves).
std::string move(int count, char final) {
    return count == 1 ? std::string("\x1b[") + final : "\x1b[" + std::to_string(count) + final;
}

// A few steps left are backspaces, a few rows down line feeds (the terminal is in raw mode,
// so a line feed keeps the column; the cursor never goes down from the terminal's last row,
// where it would scroll), one byte each.
constexpr int SHORT_MOVE = 3;

std::string horizontal(int from, int to) {
    if (to >= from) {
        return to == from ? "" : move(to - from, 'C');
    }
    return from - to <= SHORT_MOVE ? std::string(static_cast<std::size_t>(from - to), '\b')
                                   : move(from - to, 'D');
}

std::string vertical(int from, int to) {
    if (to <= from) {
        return to == from ? "" : move(from - to, 'A');
    }
    return to - from <= SHORT_MOVE ? std::string(static_cast<std::size_t>(to - from), '\n')
                                   : move(to - from, 'B');
}

void appendColor(std::uint32_t key, TerminalColors colors, bool foreground, std::string& out) {
    out += foreground ? "38;" : "48;";
    if (colors == TerminalColors::PALETTE_256) {
        out += "5;" + std::to_string(key);
        return;
    }
    out += "2;" + std::to_string((key >> 16) & 0xff) + ';' + std::to_string((key >> 8) & 0xff) +
           ';' + std::to_string(key & 0xff);
}

// The nearest cell to a position in cells, or a value off every grid for one that is not a
// number or lies far off.
int nearestCell(double cells) {
    if (!std::isfinite(cells) || cells < -2.0 || cells > 1.0e6) {
        return -1;
    }
    return static_cast<int>(std::floor(cells + 0.5 + ROUNDING_SLACK));
}

int squaredDistance(int r, int g, int b, sf::Color color) {
    const int dr = r - color.r;
    const int dg = g - color.g;
    const int db = b - color.b;
    return dr * dr + dg * dg + db * db;
}

// The levels of the palette's 6 x 6 x 6 cube, and the nearest one's index for a channel.
constexpr int CUBE_LEVELS[6] = {0, 95, 135, 175, 215, 255};

int nearestLevel(int channel) {
    int best = 0;
    for (int i = 1; i < 6; ++i) {
        if (std::abs(CUBE_LEVELS[i] - channel) < std::abs(CUBE_LEVELS[best] - channel)) {
            best = i;
        }
    }
    return best;
}

}  // namespace

char32_t terminalCharacter(char byte) {
    const char32_t character = CodePage::toUnicode(byte);
    if (character == U'\t' || character == U'\n' || character == U'\r' || character == 0xa0) {
        return U' ';
    }
    if (character < 0x20 || character == 0x7f) {
        return U'?';
    }
    return character;
}

int nearestPaletteColor(sf::Color color) {
    const int r = nearestLevel(color.r);
    const int g = nearestLevel(color.g);
    const int b = nearestLevel(color.b);
    const int cube = 16 + 36 * r + 6 * g + b;
    const int cubeDistance = squaredDistance(CUBE_LEVELS[r], CUBE_LEVELS[g], CUBE_LEVELS[b], color);
    // The grey ramp: 24 levels from 8 to 238 in steps of 10.
    const int average = (color.r + color.g + color.b) / 3;
    int grey = (average - 8 + 5) / 10;
    grey = grey < 0 ? 0 : grey > 23 ? 23 : grey;
    const int level = 8 + 10 * grey;
    return squaredDistance(level, level, level, color) < cubeDistance ? 232 + grey : cube;
}

TerminalScreen::TerminalScreen(int columns, int rows, TerminalColors colors)
    : m_columns(columns > 0 ? columns : 0),
      m_rows(rows > 0 ? rows : 0),
      m_colors(colors),
      m_terminalColumns(m_columns),
      m_next(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows),
             TerminalCell{U' ', NO_COLOR, 0}) {
    forget();
}

void TerminalScreen::place(int column, int row, int terminalColumns) {
    m_originColumn = column;
    m_originRow = row;
    m_terminalColumns = terminalColumns;
}

void TerminalScreen::forget() {
    // A character no frame has: every cell differs from it.
    m_shown.assign(m_next.size(), TerminalCell{0, NO_COLOR, NO_COLOR});
    m_cursorRow = -1;
    m_cursorColumn = -1;
    m_penForeground = NO_COLOR;
    m_penBackground = NO_COLOR;
}

std::uint32_t TerminalScreen::colorKey(sf::Color color) const {
    if (m_colors == TerminalColors::PALETTE_256) {
        return static_cast<std::uint32_t>(nearestPaletteColor(color));
    }
    return (static_cast<std::uint32_t>(color.r) << 16) |
           (static_cast<std::uint32_t>(color.g) << 8) | color.b;
}

void TerminalScreen::compose(const std::vector<QueuedCell>& cells, float cellWidth,
                             float cellHeight, sf::Color blank) {
    const TerminalCell blankCell{U' ', NO_COLOR, colorKey(blank)};
    std::fill(m_next.begin(), m_next.end(), blankCell);
    if (!(cellWidth > 0.0f) || !(cellHeight > 0.0f)) {
        return;
    }
    for (const QueuedCell& cell : cells) {
        const int column = nearestCell(static_cast<double>(cell.pixelX) / cellWidth);
        const int row = nearestCell(static_cast<double>(cell.pixelY) / cellHeight);
        if (column < 0 || row < 0 || column >= m_columns || row >= m_rows) {
            continue;
        }
        const char32_t character = terminalCharacter(cell.character);
        m_next[static_cast<std::size_t>(row * m_columns + column)] =
            TerminalCell{character, character == U' ' ? NO_COLOR : colorKey(cell.foreground),
                         colorKey(cell.background)};
    }
}

const TerminalCell& TerminalScreen::composed(int column, int row) const {
    return m_next[static_cast<std::size_t>(row * m_columns + column)];
}

// Long runs of blanks first, each erased at once; then the other changed cells grouped by
// their colours, in reading order within a colour: a colour change costs more bytes than a
// cursor move.
void TerminalScreen::encode(std::string& out) {
    m_changed.clear();
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            const std::size_t at = static_cast<std::size_t>(row * m_columns + column);
            if (m_next[at] == m_shown[at]) {
                continue;
            }
            if (m_next[at].character == U' ') {
                const int last = blankRunEnd(row, column);
                if (last - column + 1 >= ERASE_MIN) {
                    eraseRun(row, column, last, out);
                    column = last;
                    continue;
                }
            }
            m_changed.push_back(at);
        }
    }
    // Blanks take any foreground: they go last among their background's cells, in whatever
    // foreground the pen has by then.
    std::stable_sort(m_changed.begin(), m_changed.end(), [this](std::size_t a, std::size_t b) {
        const TerminalCell& x = m_next[a];
        const TerminalCell& y = m_next[b];
        return x.background != y.background ? x.background < y.background
                                            : x.foreground < y.foreground;
    });
    for (const std::size_t at : m_changed) {
        // A cell may have gone out already, in a gap written on the way to another.
        if (m_next[at] != m_shown[at]) {
            putCell(static_cast<int>(at) / m_columns, static_cast<int>(at) % m_columns, out);
        }
    }
}

// The last cell of the row's run of blanks like the one at `column` that still has to
// change.
int TerminalScreen::blankRunEnd(int row, int column) const {
    const std::size_t start = static_cast<std::size_t>(row * m_columns);
    const TerminalCell& blank = m_next[start + static_cast<std::size_t>(column)];
    int last = column;
    for (int c = column; c < m_columns && m_next[start + static_cast<std::size_t>(c)] == blank;
         ++c) {
        if (m_shown[start + static_cast<std::size_t>(c)] != blank) {
            last = c;
        }
    }
    return last;
}

void TerminalScreen::eraseRun(int row, int column, int last, std::string& out) {
    const std::size_t start = static_cast<std::size_t>(row * m_columns);
    moveTo(row, column, out);
    setPen(m_next[start + static_cast<std::size_t>(column)], out);
    out += "\x1b[" + std::to_string(last - column + 1) + 'X';
    for (int c = column; c <= last; ++c) {
        m_shown[start + static_cast<std::size_t>(c)] = m_next[start + static_cast<std::size_t>(c)];
    }
}

void TerminalScreen::putCell(int row, int column, std::string& out) {
    const std::size_t at = static_cast<std::size_t>(row * m_columns + column);
    moveTo(row, column, out);
    setPen(m_next[at], out);
    appendUtf8(m_next[at].character, out);
    m_shown[at] = m_next[at];
    // In the terminal's last column the cursor waits to wrap: where it is depends on the
    // terminal.
    if (m_originColumn + column + 1 >= m_terminalColumns) {
        m_cursorRow = -1;
        m_cursorColumn = -1;
    } else {
        m_cursorColumn = column + 1;
    }
}

// The cheapest of: the absolute position, moves from where the cursor is, a carriage return
// and a move right, and writing out the cells in between (when the pen has their colours;
// those still to change get their new characters on the way).
void TerminalScreen::moveTo(int row, int column, std::string& out) {
    if (m_cursorRow == row && m_cursorColumn == column) {
        return;
    }
    std::string best = "\x1b[" + std::to_string(m_originRow + row + 1) + ';' +
                       std::to_string(m_originColumn + column + 1) + 'H';
    auto consider = [&best](const std::string& candidate) {
        if (candidate.size() < best.size()) {
            best = candidate;
            return true;
        }
        return false;
    };
    bool wroteGap = false;
    if (m_cursorRow >= 0) {
        const std::string down = vertical(m_cursorRow, row);
        consider(down + horizontal(m_cursorColumn, column));
        const int terminalColumn = m_originColumn + column;
        consider(down + "\r" + (terminalColumn > 0 ? move(terminalColumn, 'C') : ""));
        if (row == m_cursorRow && column > m_cursorColumn && gapWritable(row, column)) {
            std::string gap;
            const std::size_t start = static_cast<std::size_t>(row * m_columns);
            for (int c = m_cursorColumn; c < column; ++c) {
                appendUtf8(m_next[start + static_cast<std::size_t>(c)].character, gap);
            }
            wroteGap = consider(gap);
        }
    }
    if (wroteGap) {
        const std::size_t start = static_cast<std::size_t>(row * m_columns);
        for (int c = m_cursorColumn; c < column; ++c) {
            m_shown[start + static_cast<std::size_t>(c)] =
                m_next[start + static_cast<std::size_t>(c)];
        }
    }
    out += best;
    m_cursorRow = row;
    m_cursorColumn = column;
}

// Whether the cells from the cursor up to `column` can be written as they must show in the
// pen's colours.
bool TerminalScreen::gapWritable(int row, int column) const {
    if (column - m_cursorColumn > ERASE_MIN) {
        return false;
    }
    const std::size_t start = static_cast<std::size_t>(row * m_columns);
    for (int c = m_cursorColumn; c < column; ++c) {
        const TerminalCell& cell = m_next[start + static_cast<std::size_t>(c)];
        if (cell.background != m_penBackground ||
            (cell.character != U' ' && cell.foreground != m_penForeground)) {
            return false;
        }
    }
    return true;
}

void TerminalScreen::setPen(const TerminalCell& cell, std::string& out) {
    const bool foreground = cell.character != U' ' && cell.foreground != m_penForeground;
    const bool background = cell.background != m_penBackground;
    if (!foreground && !background) {
        return;
    }
    out += "\x1b[";
    if (foreground) {
        appendColor(cell.foreground, m_colors, true, out);
        m_penForeground = cell.foreground;
    }
    if (background) {
        if (foreground) {
            out += ';';
        }
        appendColor(cell.background, m_colors, false, out);
        m_penBackground = cell.background;
    }
    out += 'm';
}

}  // namespace ov
