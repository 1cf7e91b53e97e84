#include "engine/media/TerminalDisplay.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/LogManager.h"

namespace ov {

namespace {

// The alternate screen, no cursor, every mouse move and button in SGR form, focus reports.
constexpr const char* SET_UP = "\x1b[?1049h\x1b[?25l\x1b[?1003h\x1b[?1006h\x1b[?1004h";
// The kitty keyboard protocol's flags pushed: disambiguate (1), event types (2), all keys as
// escape codes (8), so that letters, Space and Enter have releases too.
constexpr const char* KEY_EVENTS_ON = "\x1b[>11u";
constexpr const char* KEY_EVENTS_OFF = "\x1b[<u";
constexpr const char* PIXEL_MOUSE_ON = "\x1b[?1016h";
// Whether the terminal knows the keyboard protocol (it answers with its flags), whether it
// knows SGR-Pixels (DECRQM), and a cell's size in pixels when the system did not say it.
constexpr const char* QUERIES = "\x1b[?u\x1b[?1016$p";
constexpr const char* CELL_SIZE_QUERY = "\x1b[16t";
// Everything above switched off again, in the reverse order, the colours reset and the
// cursor shown, then the main screen back; a frame cut short ends its synchronized update.
constexpr const char* RESTORE =
    "\x1b[?1016l\x1b[?1006l\x1b[?1003l\x1b[?1004l\x1b[0m\x1b[?25h\x1b[?1049l";
constexpr const char* SYNC_BEGIN = "\x1b[?2026h";
constexpr const char* SYNC_END = "\x1b[?2026l";
// Colours reset to the terminal's own with bold glyphs (the window draws bold), then the
// whole screen erased in them.
constexpr const char* CLEAR = "\x1b[0;1m\x1b[2J";

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Why TERM says the terminal cannot show the grid; empty when it can.
std::string termProblem() {
    const std::string term = environment("TERM");
    if (term.empty()) {
        return "TERM is not set, so the terminal's kind is unknown";
    }
    if (term == "dumb") {
        return "TERM is dumb: that terminal cannot move its cursor or show colours";
    }
    return "";
}

TerminalColors colorsFromEnvironment() {
    const std::string colorTerm = environment("COLORTERM");
    return colorTerm == "truecolor" || colorTerm == "24bit" ? TerminalColors::TRUE_COLOR
                                                            : TerminalColors::PALETTE_256;
}

}  // namespace

TerminalDisplay::~TerminalDisplay() {
    close();
}

int TerminalDisplay::open(const DisplayGrid& grid, sf::Color background,
                          StartUpProblem& startUpProblem) {
    LogManager& log = LogManager::getInstance();
    // The terminal is checked first, and changed only once everything says it can draw.
    std::string problem;
    if (platform::TerminalDevice::available(problem)) {
        problem = termProblem();
    }
    if (problem.empty()) {
        m_device.open(problem);
    }
    if (!problem.empty()) {
        log.writeLog(LOG_ERROR, "ERROR: Unable to start the terminal display: %s.",
                     problem.c_str());
        startUpProblem = {StartUpFailure::NO_TERMINAL, problem};
        return -1;
    }
    m_grid = grid;
    m_colors = colorsFromEnvironment();
    m_screen = std::make_unique<TerminalScreen>(grid.horizontalCells, grid.verticalCells, m_colors);
    m_blank = background;
    m_keyEvents = false;
    m_pixelMouse = false;
    m_writeFailed = false;
    m_cellPixelWidth = 0;
    m_cellPixelHeight = 0;
    readSize();
    m_device.setRestoreSequence(restoreSequence());
    send(setUpSequence() + QUERIES + (m_cellPixelWidth == 0 ? CELL_SIZE_QUERY : ""));
    m_redraw = true;
    log.writeLog(LOG_INFO,
                 "DisplayManager started up in the terminal: a grid of %d x %d cells, %s.",
                 grid.horizontalCells, grid.verticalCells,
                 m_colors == TerminalColors::TRUE_COLOR ? "24-bit colour" : "256 colours");
    return 0;
}

void TerminalDisplay::close() {
    m_device.close();
}

sf::Vector2f TerminalDisplay::cellSize() const {
    return sf::Vector2f(
        static_cast<float>(m_grid.horizontalPixels) / static_cast<float>(m_grid.horizontalCells),
        static_cast<float>(m_grid.verticalPixels) / static_cast<float>(m_grid.verticalCells));
}

bool TerminalDisplay::reaches(const QueuedCell& cell) const {
    const sf::Vector2f size = cellSize();
    return cell.pixelX + size.x > 0.0f && cell.pixelY + size.y > 0.0f &&
           cell.pixelX < static_cast<float>(m_grid.horizontalPixels) &&
           cell.pixelY < static_cast<float>(m_grid.verticalPixels);
}

sf::FloatRect TerminalDisplay::cellReach() const {
    const sf::Vector2f size = cellSize();
    return sf::FloatRect(0.0f, 0.0f, size.x, size.y);
}

std::string TerminalDisplay::setUpSequence() const {
    std::string bytes = SET_UP;
    if (m_keyEvents) {
        bytes += KEY_EVENTS_ON;
    }
    if (m_pixelMouse) {
        bytes += PIXEL_MOUSE_ON;
    }
    return bytes;
}

std::string TerminalDisplay::restoreSequence() const {
    return std::string(SYNC_END) + (m_keyEvents ? KEY_EVENTS_OFF : "") + RESTORE;
}

void TerminalDisplay::show(const std::vector<QueuedCell>& cells, sf::Color background) {
    if (!isOpen()) {
        return;
    }
    refresh();
    std::string bytes;
    if (m_tooSmall) {
        if (m_redraw) {
            bytes = sizeNotice();
        }
    } else {
        m_screen->compose(
            cells,
            static_cast<float>(m_grid.horizontalPixels) /
                static_cast<float>(m_grid.horizontalCells),
            static_cast<float>(m_grid.verticalPixels) / static_cast<float>(m_grid.verticalCells),
            m_blank);
        if (m_redraw) {
            bytes = CLEAR;
            m_screen->forget();
        }
        m_screen->encode(bytes);
    }
    m_redraw = false;
    m_blank = background;
    if (!bytes.empty()) {
        send(SYNC_BEGIN + bytes + SYNC_END);
    }
}

// A resume after the terminal was given back sends the set-up again (the shell had the
// terminal meanwhile); a resume or a resize draws the whole screen for the size it has now.
void TerminalDisplay::refresh() {
    const bool resumed = m_device.takeResumed();
    if (resumed && m_device.takeGivenBack()) {
        send(setUpSequence());
    }
    if (m_device.takeResized() || resumed) {
        readSize();
        m_redraw = true;
    }
}

void TerminalDisplay::readSize() {
    platform::TerminalSize size;
    if (!m_device.size(size)) {
        // No size to be had: the grid's own, drawn from the top-left corner.
        size.columns = m_grid.horizontalCells;
        size.rows = m_grid.verticalCells;
    }
    m_size = size;
    m_tooSmall = size.columns < m_grid.horizontalCells || size.rows < m_grid.verticalCells;
    m_originColumn = m_tooSmall ? 0 : (size.columns - m_grid.horizontalCells) / 2;
    m_originRow = m_tooSmall ? 0 : (size.rows - m_grid.verticalCells) / 2;
    m_screen->place(m_originColumn, m_originRow, size.columns);
    if (size.pixelWidth > 0 && size.pixelHeight > 0) {
        setCellPixels(size.pixelWidth / size.columns, size.pixelHeight / size.rows);
    }
}

std::string TerminalDisplay::sizeNotice() const {
    std::string text = "Needs a terminal of " + std::to_string(m_grid.horizontalCells) + " x " +
                       std::to_string(m_grid.verticalCells) + " cells; this one is " +
                       std::to_string(m_size.columns) + " x " + std::to_string(m_size.rows) + ".";
    if (static_cast<int>(text.size()) > m_size.columns) {
        text.resize(static_cast<std::size_t>(m_size.columns > 0 ? m_size.columns : 0));
    }
    const int column = (m_size.columns - static_cast<int>(text.size())) / 2;
    const int row = m_size.rows / 2;
    return std::string("\x1b[0m\x1b[2J\x1b[") + std::to_string(row + 1) + ';' +
           std::to_string(column + 1) + 'H' + text;
}

void TerminalDisplay::enableKeyEvents() {
    if (m_keyEvents || !isOpen()) {
        return;
    }
    m_keyEvents = true;
    m_device.setRestoreSequence(restoreSequence());
    send(KEY_EVENTS_ON);
}

void TerminalDisplay::setCellPixels(int width, int height) {
    if (width > 0 && height > 0) {
        m_cellPixelWidth = width;
        m_cellPixelHeight = height;
    }
}

void TerminalDisplay::enablePixelMouse() {
    if (m_pixelMouse || !isOpen() || m_cellPixelWidth == 0) {
        return;
    }
    m_pixelMouse = true;
    send(PIXEL_MOUSE_ON);
}

Vector TerminalDisplay::pointerCells(int x, int y) const {
    if (m_pixelMouse) {
        return Vector(static_cast<float>(x - 1) / static_cast<float>(m_cellPixelWidth) -
                          static_cast<float>(m_originColumn),
                      static_cast<float>(y - 1) / static_cast<float>(m_cellPixelHeight) -
                          static_cast<float>(m_originRow));
    }
    return Vector(static_cast<float>(x - 1 - m_originColumn),
                  static_cast<float>(y - 1 - m_originRow));
}

// A terminal that refuses bytes is gone (a closed window, a dropped connection): the game
// goes on without a picture until its end, and says so once.
void TerminalDisplay::send(const std::string& bytes) {
    if (m_writeFailed) {
        return;
    }
    if (m_device.write(bytes) != 0) {
        m_writeFailed = true;
        LogManager::getInstance().writeLog(
            LOG_ERROR, "ERROR: The terminal takes no more output; the picture stops here.");
    }
}

}  // namespace ov
