#include "engine/media/DisplayManager.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/LogManager.h"
#include "engine/core/Utility.h"
#include "engine/media/CodePage.h"
#include "engine/media/Frame.h"
#include "engine/media/FrameIcon.h"
#include "engine/media/Viewport.h"
#include "engine/platform/Platform.h"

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

DisplayManager::DisplayManager() {
    setType("DisplayManager");
    LogManager::getInstance();
}

DisplayManager::~DisplayManager() {
    if (m_window != nullptr) {
        m_window->close();
    }
}

int DisplayManager::startUp() {
    LogManager& log = LogManager::getInstance();
    if (m_window != nullptr) {
        log.writeLog(LOG_ERROR,
                     "WARNING: Failed to start DisplayManager - Window already created!");
        return 0;
    }
    if (!loadFont()) {
        log.writeLog(LOG_ERROR, "ERROR: Unable to load font '%s'", FONT_FILE);
        return -1;
    }
    if (!openWindow()) {
        log.writeLog(LOG_ERROR, "ERROR: Unable to allocate RenderWindow.");
        return -1;
    }
    m_window->setMouseCursorVisible(false);
    m_window->setVerticalSyncEnabled(m_verticalSync);
    const sf::Vector2f cell(getCellWidth(), getCellHeight());
    m_renderer.setUp(m_font, getCharSize(), cell);
    m_cellShape.setSize(cell);
    m_clearShape.setSize(
        sf::Vector2f(static_cast<float>(m_horizontalPixels), static_cast<float>(m_verticalPixels)));
    fitToWindow();
    clearWindow(m_backgroundColor);
    Manager::startUp();
    log.writeLog(LOG_INFO, "DisplayManager started up!");
    return 0;
}

bool DisplayManager::loadFont() {
    // Opened first for the system's reason when it is missing; then SFML's own complaint
    // is kept off the standard error, where the program tells its player in its own words.
    std::FILE* file = std::fopen(FONT_FILE, "rb");
    if (file == nullptr) {
        setStartUpProblem(StartUpFailure::FONT, std::strerror(errno));
        return false;
    }
    std::fclose(file);
    std::streambuf* const errors = sf::err().rdbuf(nullptr);
    const bool loaded = m_font.loadFromFile(FONT_FILE);
    sf::err().rdbuf(errors);
    if (!loaded) {
        setStartUpProblem(StartUpFailure::FONT, "it is not a font that can be read");
    }
    return loaded;
}

bool DisplayManager::openWindow() {
    // A window of no pixels is never asked for: X answers it by ending the whole process.
    if (m_horizontalPixels <= 0 || m_verticalPixels <= 0) {
        setStartUpProblem(StartUpFailure::WINDOW);
        return false;
    }
    // Nor is a window without a display: SFML would abort the process.
    const std::string noDisplay = platform::displayProblem();
    if (!noDisplay.empty()) {
        LogManager::getInstance().writeLog(LOG_ERROR, "ERROR: No display for the window: %s.",
                                           noDisplay.c_str());
        setStartUpProblem(StartUpFailure::NO_DISPLAY, noDisplay);
        return false;
    }
    m_window = std::make_unique<sf::RenderWindow>(
        sf::VideoMode(static_cast<unsigned>(m_horizontalPixels),
                      static_cast<unsigned>(m_verticalPixels), 32),
        sf::String::fromUtf8(m_title.begin(), m_title.end()), sf::Style::Default);
    if (!m_window->isOpen()) {
        m_window.reset();
        setStartUpProblem(StartUpFailure::WINDOW);
        return false;
    }
    return true;
}

void DisplayManager::shutDown() {
    LogManager::getInstance().writeLog(LOG_INFO, "Shutting down DisplayManager...");
    if (m_window != nullptr) {
        m_window->close();
    }
    m_queue.clear();
    Manager::shutDown();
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

// After shutDown the window object stays (until exit) but is closed: nothing to draw on.
bool DisplayManager::hasWindow() const {
    return m_window != nullptr && m_window->isOpen();
}

int DisplayManager::drawCh(Vector position, char character, Color color) {
    return queueCell(position, character, color, m_backgroundColor);
}

int DisplayManager::drawCh(Vector position, char character, Color color, Color background) {
    return queueCell(position, character, color, toRGB(background));
}

int DisplayManager::queueCell(Vector position, char character, Color color, sf::Color background) {
    if (!hasWindow()) {
        return -1;
    }
    const float px = (position.getX() - m_viewCorner.getX()) * getCellWidth();
    const float py = (position.getY() - m_viewCorner.getY()) * getCellHeight();
    const QueuedCell cell{px, py, character, color, toRGB(color), background};
    // A cell that changes no pixel of the picture costs no memory: text that runs far beyond
    // the window (a name of megabytes) queues only what can show.
    if (m_renderer.reaches(cell, pictureSize())) {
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
    if (!hasWindow()) {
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
    if (!hasWindow()) {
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

sf::Vector2f DisplayManager::pictureSize() const {
    return sf::Vector2f(static_cast<float>(m_horizontalPixels),
                        static_cast<float>(m_verticalPixels));
}

// The characters of a text of `length` cells from world column `start` on that can reach
// into the window, as [first, end); a cell or so more on each side, as drawCh decides.
std::pair<std::size_t, std::size_t> DisplayManager::columnsInWindow(double start,
                                                                    std::size_t length) const {
    const sf::FloatRect reach = m_renderer.getCellReach();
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
    if (!hasWindow()) {
        return -1;
    }
    // A resize or a capture since the last clear leaves the back buffer unfit to draw on.
    if (fitToWindow() || m_backBufferDrawn) {
        clearWindow(m_clearColor);
    }
    renderQueue();
    // The shown frame's cells stay readable; the queue takes the old vector's storage.
    m_presented.swap(m_queue);
    m_queue.clear();
    m_window->display();
    clearWindow(m_backgroundColor);
    return 0;
}

sf::Image DisplayManager::captureFrame() {
    if (!hasWindow()) {
        return sf::Image();
    }
    fitToWindow();
    clearWindow(m_backgroundColor);
    renderQueue();
    m_backBufferDrawn = true;
    const sf::Vector2u size = m_window->getSize();
    sf::Texture texture;
    if (!texture.create(size.x, size.y)) {
        return sf::Image();
    }
    texture.update(*m_window);
    return texture.copyToImage();
}

int DisplayManager::toggleFullscreen() {
    if (!hasWindow()) {
        return -1;
    }
    const bool fullscreen = !m_fullscreen;
    // Should the fullscreen window fail, the configured one is better than none.
    if (!openWindow(fullscreen) && !(fullscreen && openWindow(false))) {
        LogManager::getInstance().writeLog(LOG_ERROR, "ERROR: Unable to allocate RenderWindow.");
        return -1;
    }
    restoreWindowSettings();
    const sf::Vector2u size = m_window->getSize();
    LogManager::getInstance().writeLog(LOG_INFO, "DisplayManager: %s window of %u x %u pixels.",
                                       m_fullscreen ? "fullscreen" : "configured", size.x, size.y);
    return 0;
}

void DisplayManager::setKeyRepeatEnabled(bool enabled) {
    m_keyRepeat = enabled;
    if (m_window != nullptr) {
        m_window->setKeyRepeatEnabled(enabled);
    }
}

void DisplayManager::setVerticalSyncEnabled(bool enabled) {
    m_verticalSync = enabled;
    if (m_window != nullptr) {
        m_window->setVerticalSyncEnabled(enabled);
    }
}

int DisplayManager::setIcon(const Frame& frame, char transparency, Color color) {
    if (!hasWindow()) {
        return -1;
    }
    FrameIcon painter(m_font, getCharSize(), sf::Vector2f(getCellWidth(), getCellHeight()));
    const sf::Image icon = painter.paint(frame, transparency, toRGB(color));
    if (icon.getSize().x == 0) {
        return -1;
    }
    m_icon = icon;
    m_window->setIcon(m_icon.getSize().x, m_icon.getSize().y, m_icon.getPixelsPtr());
    return 0;
}

// SFML re-creates the system's window in the same window object, with its defaults.
bool DisplayManager::openWindow(bool fullscreen) {
    const sf::VideoMode mode = fullscreen
                                   ? sf::VideoMode::getDesktopMode()
                                   : sf::VideoMode(static_cast<unsigned>(m_horizontalPixels),
                                                   static_cast<unsigned>(m_verticalPixels), 32);
    m_window->create(mode, sf::String::fromUtf8(m_title.begin(), m_title.end()),
                     fullscreen ? sf::Style::Fullscreen : sf::Style::Default);
    m_fullscreen = fullscreen && m_window->isOpen();
    return m_window->isOpen();
}

void DisplayManager::restoreWindowSettings() {
    m_window->setMouseCursorVisible(false);
    m_window->setVerticalSyncEnabled(m_verticalSync);
    m_window->setKeyRepeatEnabled(m_keyRepeat);
    if (m_icon.getSize().x != 0) {
        m_window->setIcon(m_icon.getSize().x, m_icon.getSize().y, m_icon.getPixelsPtr());
    }
    // The new window starts with SFML's default view, whatever its size.
    m_fittedSize = sf::Vector2u();
    fitToWindow();
    clearWindow(m_backgroundColor);
}

bool DisplayManager::fitToWindow() {
    const sf::Vector2u size = m_window->getSize();
    if (size == m_fittedSize) {
        return false;
    }
    m_fittedSize = size;
    const int width = static_cast<int>(size.x);
    const int height = static_cast<int>(size.y);
    const Viewport viewport(m_horizontalPixels, m_verticalPixels);
    sf::View view(sf::FloatRect(0.0f, 0.0f, static_cast<float>(m_horizontalPixels),
                                static_cast<float>(m_verticalPixels)));
    view.setViewport(viewport.fit(width, height));
    m_window->setView(view);
    m_letterboxed = viewport.fitPixels(width, height) != sf::IntRect(0, 0, width, height);
    return true;
}

void DisplayManager::clearWindow(sf::Color color) {
    // glClear ignores the viewport, so with bars the picture's own area is filled after
    // the whole window has been cleared black.
    if (!m_letterboxed) {
        m_window->clear(color);
    } else {
        m_window->clear(sf::Color::Black);
        if (color != sf::Color::Black) {
            m_clearShape.setFillColor(color);
            m_window->draw(m_clearShape);
        }
    }
    m_clearColor = color;
    m_backBufferDrawn = false;
}

void DisplayManager::renderQueue() {
    if (m_renderMode == RenderMode::PER_CELL) {
        renderCellByCell();
        return;
    }
    // The batched drawing builds no text objects; it notes the glyph size once a frame.
    if (!m_queue.empty() && LogManager::getInstance().getLogLevel() >= LOG_DETAIL) {
        logGlyphSize();
    }
    m_renderer.draw(*m_window, m_queue);
}

void DisplayManager::renderCellByCell() {
    const bool logging = LogManager::getInstance().getLogLevel() >= LOG_DETAIL;
    for (const QueuedCell& cell : m_queue) {
        m_cellShape.setFillColor(cell.background);
        m_cellShape.setPosition(cell.pixelX, cell.pixelY);
        m_window->draw(m_cellShape);
        const sf::Uint32 codepoint = CodePage::toUnicode(cell.character);
        sf::Text text(sf::String(codepoint), m_font, getCharSize());
        text.setStyle(sf::Text::Bold);
        text.setFillColor(cell.foreground);
        text.setPosition(cell.pixelX, cell.pixelY);
        if (logging) {
            logGlyphSize();
        }
        m_window->draw(text);
    }
}

void DisplayManager::logGlyphSize() const {
    LogManager::getInstance().writeLog(LOG_DETAIL, "Char Size: %d\nChar Width: %f\nChar Height: %f",
                                       static_cast<int>(getCharSize()),
                                       static_cast<double>(getCellWidth()),
                                       static_cast<double>(getCellHeight()));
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
