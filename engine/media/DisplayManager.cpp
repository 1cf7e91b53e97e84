#include "engine/media/DisplayManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/LogManager.h"
#include "engine/core/Utility.h"
#include "engine/media/TerminalDisplay.h"
#include "engine/media/WindowDisplay.h"

namespace ov {

namespace {

// The whole cells in a size: none for a negative or undefined one.
int wholeCells(float size) {
    if (!(size >= 1.0f)) {
        return 0;
    }
    return size >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(size);
}

}  // namespace

DisplayManager& DisplayManager::getInstance() {
    static DisplayManager instance;
    return instance;
}

DisplayManager::DisplayManager()
    : m_window(std::make_unique<WindowDisplay>()), m_terminal(std::make_unique<TerminalDisplay>()) {
    setType("DisplayManager");
    LogManager::getInstance();
}

// The displays are closed by their own destructors: the window closes, the terminal is
// given back.
DisplayManager::~DisplayManager() = default;

DisplayKind DisplayManager::getDisplayKind() const {
    if (m_kindChosen || isStarted()) {
        return m_kind;
    }
    const char* chosen = std::getenv(DISPLAY_VARIABLE);
    return chosen != nullptr && std::strcmp(chosen, "terminal") == 0 ? DisplayKind::TERMINAL
                                                                     : DisplayKind::WINDOW;
}

void DisplayManager::setDisplayKind(DisplayKind kind) {
    if (!isStarted()) {
        m_kind = kind;
        m_kindChosen = true;
    }
}

int DisplayManager::startUp() {
    LogManager& log = LogManager::getInstance();
    if (m_display != nullptr) {
        log.writeLog(LOG_ERROR,
                     "WARNING: Failed to start DisplayManager - Window already created!");
        return 0;
    }
    const char* chosen = std::getenv(DISPLAY_VARIABLE);
    if (!m_kindChosen && chosen != nullptr && *chosen != '\0' &&
        std::strcmp(chosen, "terminal") != 0 && std::strcmp(chosen, "window") != 0) {
        log.writeLog(LOG_ERROR, "WARNING: %s is neither terminal nor window; the window is used.",
                     DISPLAY_VARIABLE);
    }
    m_kind = getDisplayKind();
    Display* display = m_kind == DisplayKind::TERMINAL ? static_cast<Display*>(m_terminal.get())
                                                       : static_cast<Display*>(m_window.get());
    StartUpProblem problem;
    if (display->open(grid(), m_backgroundColor, problem) != 0) {
        setStartUpProblem(problem.failure, problem.reason);
        return -1;
    }
    m_display = display;
    return Manager::startUp();
}

DisplayGrid DisplayManager::grid() const {
    DisplayGrid grid;
    grid.title = m_title;
    grid.horizontalCells = m_horizontalCells;
    grid.verticalCells = m_verticalCells;
    grid.horizontalPixels = m_horizontalPixels;
    grid.verticalPixels = m_verticalPixels;
    grid.charSize = getCharSize();
    return grid;
}

void DisplayManager::shutDown() {
    LogManager::getInstance().writeLog(LOG_INFO, "Shutting down DisplayManager...");
    if (m_display != nullptr) {
        m_display->close();
    }
    m_queue.clear();
    Manager::shutDown();
}

sf::RenderWindow* DisplayManager::getWindow() const {
    return m_display == m_window.get() ? m_window->getWindow() : nullptr;
}

TerminalDisplay* DisplayManager::getTerminal() const {
    return m_display == m_terminal.get() ? m_terminal.get() : nullptr;
}

void DisplayManager::setTitle(const std::string& title) {
    if (!isStarted()) {
        m_title = title;
    }
}

void DisplayManager::setHorizontal(int cells) {
    if (!isStarted()) {
        m_horizontalCells = cells;
    }
}

void DisplayManager::setVertical(int cells) {
    if (!isStarted()) {
        m_verticalCells = cells;
    }
}

void DisplayManager::setHorizontalPixels(int pixels) {
    if (!isStarted()) {
        m_horizontalPixels = pixels;
    }
}

void DisplayManager::setVerticalPixels(int pixels) {
    if (!isStarted()) {
        m_verticalPixels = pixels;
    }
}

float DisplayManager::getCellWidth() const {
    return static_cast<float>(m_horizontalPixels) / static_cast<float>(m_horizontalCells);
}

float DisplayManager::getCellHeight() const {
    return static_cast<float>(m_verticalPixels) / static_cast<float>(m_verticalCells);
}

unsigned DisplayManager::getCharSize() const {
    const float w = getCellWidth();
    const float h = getCellHeight();
    float size = 0.0f;
    if (h > w) {
        const float candidate = w * m_horizontalGlyphFactor;
        size = candidate <= h ? candidate : h;
    } else {
        const float candidate = h * m_verticalGlyphFactor;
        size = candidate <= w ? candidate : w;
    }
    // Zero or negative cell counts give no usable size (and must not reach the cast).
    if (!std::isfinite(size) || size < 0.0f) {
        return 0;
    }
    return static_cast<unsigned>(size);
}

void DisplayManager::setBackgroundColor(Color color) {
    m_backgroundColor = toRGB(color);
}

// After shutDown the display stays (until exit) but is closed: nothing to draw on.
bool DisplayManager::hasDisplay() const {
    return m_display != nullptr && m_display->isOpen();
}

int DisplayManager::drawCh(Vector position, char character, Color color) {
    return queueCell(position, character, color, m_backgroundColor);
}

int DisplayManager::drawCh(Vector position, char character, Color color, Color background) {
    return queueCell(position, character, color, toRGB(background));
}

int DisplayManager::queueCell(Vector position, char character, Color color, sf::Color background) {
    if (!hasDisplay()) {
        return -1;
    }
    const float px = (position.getX() - m_viewCorner.getX()) * getCellWidth();
    const float py = (position.getY() - m_viewCorner.getY()) * getCellHeight();
    const QueuedCell cell{px, py, character, color, toRGB(color), background};
    // A cell that changes no pixel of the picture costs no memory: text that runs far beyond
    // the window (a name of megabytes) queues only what can show.
    if (m_display->reaches(cell)) {
        m_queue.push_back(cell);
    }
    return 0;
}

int DisplayManager::drawString(Vector position, const std::string& text, Color color,
                               Alignment alignment) {
    return drawText(position, text, color, m_backgroundColor, alignment);
}

int DisplayManager::drawString(Vector position, const std::string& text, Color color,
                               Color background, Alignment alignment) {
    return drawText(position, text, color, toRGB(background), alignment);
}

int DisplayManager::drawText(Vector position, const std::string& text, Color color,
                             sf::Color background, Alignment alignment) {
    if (!hasDisplay()) {
        return -1;
    }
    // How many cells the text starts left of the position; the centred text's count is
    // taken in floats as it always was, so that its cells land where they always did.
    double offset = 0.0;
    float offsetInFloats = 0.0f;
    if (alignment == Alignment::CENTER) {
        offset = std::floor(static_cast<double>(text.size()) / 2.0);
        offsetInFloats = std::floor(static_cast<float>(text.size()) / 2.0f);
    } else if (alignment == Alignment::RIGHT && !text.empty()) {
        offset = static_cast<double>(text.size() - 1);
        offsetInFloats = static_cast<float>(text.size() - 1);
    }
    const std::pair<std::size_t, std::size_t> shown =
        columnsInWindow(static_cast<double>(position.getX()) - offset, text.size());
    // Floats count every character exactly up to 2^24; a longer text (only ever read from a
    // file) is placed in doubles, so that its part in the window still lands cell by cell.
    const bool exact = text.size() < (std::size_t{1} << 24);
    const float start = position.getX() - offsetInFloats;
    for (std::size_t i = shown.first; i < shown.second; ++i) {
        const float x = exact ? start + static_cast<float>(i)
                              : static_cast<float>(static_cast<double>(position.getX()) - offset +
                                                   static_cast<double>(i));
        queueCell(Vector(x, position.getY()), text[i], color, background);
    }
    return 0;
}

int DisplayManager::drawWrapped(Box area, const std::string& text, Color color,
                                Alignment alignment) {
    if (!hasDisplay()) {
        return -1;
    }
    const int width = wholeCells(area.getHorizontal());
    const int height = wholeCells(area.getVertical());
    const std::vector<std::string> lines = wrapText(text, width, height);
    const Vector corner = area.getCorner();
    float x = corner.getX();
    if (alignment == Alignment::CENTER) {
        x += static_cast<float>(width / 2);
    } else if (alignment == Alignment::RIGHT) {
        x += static_cast<float>(width - 1);
    }
    // From the last line up: a glyph reaching down into the next row (the descender of a
    // 'g' where the glyphs are taller than the cells) is then drawn after that row's cells,
    // which would cover it.
    for (std::size_t row = lines.size(); row-- > 0;) {
        drawString(Vector(x, corner.getY() + static_cast<float>(row)), lines[row], color,
                   alignment);
    }
    return static_cast<int>(lines.size());
}

// The characters of a text of `length` cells from world column `start` on that can reach
// into the window, as [first, end); a cell or so more on each side, as drawCh decides.
std::pair<std::size_t, std::size_t> DisplayManager::columnsInWindow(double start,
                                                                    std::size_t length) const {
    const sf::FloatRect reach = m_display->cellReach();
    const double cellWidth = static_cast<double>(getCellWidth());
    // A grid without a width gives no bounds: every character is then left to drawCh.
    if (!(cellWidth > 0.0) || !std::isfinite(cellWidth)) {
        return {0, length};
    }
    const double offset = static_cast<double>(m_viewCorner.getX()) - start;
    const double low =
        std::floor(offset - static_cast<double>(reach.left + reach.width) / cellWidth) - 1.0;
    const double high = std::ceil(offset + (static_cast<double>(m_horizontalPixels) -
                                            static_cast<double>(reach.left)) /
                                               cellWidth) +
                        2.0;
    if (std::isnan(low) || std::isnan(high)) {
        return {0, 0};  // a text at no position shows nowhere
    }
    const double size = static_cast<double>(length);
    const auto clamp = [size](double index) {
        return static_cast<std::size_t>(std::min(std::max(index, 0.0), size));
    };
    return {clamp(low), clamp(high)};
}

int DisplayManager::swapBuffers() {
    if (!hasDisplay()) {
        return -1;
    }
    m_display->show(m_queue, m_backgroundColor);
    // The shown frame's cells stay readable; the queue takes the old vector's storage.
    m_presented.swap(m_queue);
    m_queue.clear();
    return 0;
}

sf::Image DisplayManager::captureFrame() {
    if (getWindow() == nullptr) {
        return sf::Image();
    }
    return m_window->capture(m_queue, m_backgroundColor);
}

void DisplayManager::setRenderMode(RenderMode mode) {
    m_window->setRenderMode(mode);
}

int DisplayManager::getGridPassCells() const {
    return m_window->getGridPassCells();
}

int DisplayManager::toggleFullscreen() {
    if (getWindow() == nullptr) {
        return -1;
    }
    return m_window->toggleFullscreen(m_backgroundColor);
}

bool DisplayManager::isFullscreen() const {
    return m_window->isFullscreen();
}

void DisplayManager::setKeyRepeatEnabled(bool enabled) {
    m_window->setKeyRepeatEnabled(enabled);
}

void DisplayManager::setVerticalSyncEnabled(bool enabled) {
    m_window->setVerticalSyncEnabled(enabled);
}

int DisplayManager::setIcon(const Frame& frame, char transparency, Color color) {
    if (getWindow() == nullptr) {
        return -1;
    }
    return m_window->setIcon(frame, transparency, toRGB(color));
}

sf::Color DisplayManager::toRGB(Color color) {
    static const sf::Color table[COLOR_COUNT] = {
        sf::Color::Black,         sf::Color::Red,           sf::Color::Green,
        sf::Color::Blue,          sf::Color::Yellow,        sf::Color::Cyan,
        sf::Color::Magenta,       sf::Color::White,         sf::Color(128, 128, 128),
        sf::Color(128, 128, 128), sf::Color(190, 190, 190), sf::Color(190, 190, 190),
        sf::Color(80, 80, 80),    sf::Color(80, 80, 80),    sf::Color(50, 50, 50),
        sf::Color(127, 6, 22),    sf::Color(30, 160, 18),   sf::Color(13, 101, 192),
        sf::Color(255, 140, 0),   sf::Color(0, 128, 128),   sf::Color(158, 0, 187),
        sf::Color(63, 15, 33),    sf::Color(25, 77, 46),    sf::Color(14, 9, 154),
        sf::Color(126, 62, 16),   sf::Color(24, 46, 118),   sf::Color(85, 28, 202),
        sf::Color(255, 126, 255), sf::Color(182, 255, 0),   sf::Color(0, 160, 255),
        sf::Color(249, 223, 175), sf::Color(163, 255, 212), sf::Color(138, 148, 255),
        sf::Color(214, 155, 91),  sf::Color(78, 42, 29),    sf::Color(255, 96, 81),
        sf::Color(96, 140, 132),
    };
    if (isRgb(color)) {
        return sf::Color(static_cast<sf::Uint8>(color >> 16), static_cast<sf::Uint8>(color >> 8),
                         static_cast<sf::Uint8>(color));
    }
    if (color < 0 || color >= COLOR_COUNT) {
        return sf::Color::White;
    }
    return table[color];
}

}  // namespace ov
