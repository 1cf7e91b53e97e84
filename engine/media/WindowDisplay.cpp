/*
 * Draws queued cells into an SFML window, with cell positions kept in the pixels of the configured
 * picture and a view scaling them to the window's real size. Opening comes first, since it loads
 * the font, makes the window and sets up the renderer. Each shown frame ends by clearing the back
 * buffer for the next one, and the fitted size, clear colour and capture flag tell the next call
 * whether that clear can still be drawn on. A fullscreen switch re-creates the window, after which
 * its settings, view and clear are applied again.
 */
#include "engine/media/WindowDisplay.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/LogManager.h"
#include "engine/media/CodePage.h"
#include "engine/media/Frame.h"
#include "engine/media/FrameIcon.h"
#include "engine/media/Viewport.h"
#include "engine/platform/Platform.h"

namespace ov {

WindowDisplay::~WindowDisplay() {
    if (m_window != nullptr) {
        m_window->close();
    }
}

int WindowDisplay::open(const DisplayGrid& grid, sf::Color background, StartUpProblem& problem) {
    LogManager& log = LogManager::getInstance();
    // Stored before anything else because openWindow and cellSize read their sizes from m_grid.
    // The font is loaded before the window is made, so a missing font never flashes up an empty
    // window.
    m_grid = grid;
    if (!loadFont(problem)) {
        log.writeLog(LOG_ERROR, "ERROR: Unable to load font '%s'", FONT_FILE);
        return -1;
    }
    if (!openWindow(problem)) {
        log.writeLog(LOG_ERROR, "ERROR: Unable to allocate RenderWindow.");
        return -1;
    }
    m_window->setMouseCursorVisible(false);
    m_window->setVerticalSyncEnabled(m_verticalSync);
    m_renderer.setUp(m_font, m_grid.charSize, cellSize());
    // The cell counts are held at zero or more before the unsigned cast, which would turn -1 into
    // 4294967295.
    m_renderer.setUpGridPass(
        m_window->getSize(),
        sf::Vector2u(static_cast<unsigned>(std::max(m_grid.horizontalCells, 0)),
                     static_cast<unsigned>(std::max(m_grid.verticalCells, 0))));
    m_cellShape.setSize(cellSize());
    m_clearShape.setSize(sf::Vector2f(static_cast<float>(m_grid.horizontalPixels),
                                      static_cast<float>(m_grid.verticalPixels)));
    // Fitting comes before clearing: clearWindow reads m_letterboxed and draws m_clearShape
    // through the view, and both are set by the fit.
    fitToWindow();
    clearWindow(background);
    log.writeLog(LOG_INFO, "DisplayManager started up!");
    return 0;
}

// The division is done in floats, so a cell may have a fractional size: 1000 pixels over 80 cells
// gives 12.5.
sf::Vector2f WindowDisplay::cellSize() const {
    return sf::Vector2f(
        static_cast<float>(m_grid.horizontalPixels) / static_cast<float>(m_grid.horizontalCells),
        static_cast<float>(m_grid.verticalPixels) / static_cast<float>(m_grid.verticalCells));
}

bool WindowDisplay::loadFont(StartUpProblem& problem) {
    // Opened first for the system's reason when it is missing; then SFML's own complaint
    // is kept off the standard error, where the program tells its player in its own words.
    std::FILE* file = std::fopen(FONT_FILE, "rb");
    if (file == nullptr) {
        problem = {StartUpFailure::FONT, std::strerror(errno)};
        return false;
    }
    std::fclose(file);
    // A null buffer makes the stream drop what SFML writes. The old buffer is put back before the
    // result is looked at, so a failed load leaves the stream working too.
    std::streambuf* const errors = sf::err().rdbuf(nullptr);
    const bool loaded = m_font.loadFromFile(FONT_FILE);
    sf::err().rdbuf(errors);
    if (!loaded) {
        problem = {StartUpFailure::FONT, "it is not a font that can be read"};
    }
    return loaded;
}

bool WindowDisplay::openWindow(StartUpProblem& problem) {
    // A window of no pixels is never asked for: X answers it by ending the whole process.
    if (m_grid.horizontalPixels <= 0 || m_grid.verticalPixels <= 0) {
        problem = {StartUpFailure::WINDOW, ""};
        return false;
    }
    // Nor is a window without a display: SFML would abort the process.
    const std::string noDisplay = platform::displayProblem();
    if (!noDisplay.empty()) {
        LogManager::getInstance().writeLog(LOG_ERROR, "ERROR: No display for the window: %s.",
                                           noDisplay.c_str());
        problem = {StartUpFailure::NO_DISPLAY, noDisplay};
        return false;
    }
    m_window = std::make_unique<sf::RenderWindow>(
        sf::VideoMode(static_cast<unsigned>(m_grid.horizontalPixels),
                      static_cast<unsigned>(m_grid.verticalPixels), 32),
        sf::String::fromUtf8(m_grid.title.begin(), m_grid.title.end()), sf::Style::Default);
    if (!m_window->isOpen()) {
        // Dropping the object makes m_window null again, which the other methods take as having no
        // window.
        m_window.reset();
        problem = {StartUpFailure::WINDOW, ""};
        return false;
    }
    return true;
}

void WindowDisplay::close() {
    if (m_window != nullptr) {
        m_window->close();
    }
}

void WindowDisplay::show(const std::vector<QueuedCell>& cells, sf::Color background) {
    if (!isOpen()) {
        return;
    }
    // A resize or a capture since the last clear leaves the back buffer unfit to draw on.
    if (fitToWindow() || m_backBufferDrawn) {
        // The colour is that of the last clear, not `background`: the background given to one show
        // appears behind the cells of the next.
        clearWindow(m_clearColor);
    }
    renderQueue(cells);
    m_window->display();
    clearWindow(background);
}

// Measured against the configured picture, not the window's current size, because cell positions
// are in picture pixels at every scale.
bool WindowDisplay::reaches(const QueuedCell& cell) const {
    return m_renderer.reaches(cell, sf::Vector2f(static_cast<float>(m_grid.horizontalPixels),
                                                 static_cast<float>(m_grid.verticalPixels)));
}

sf::Image WindowDisplay::capture(const std::vector<QueuedCell>& cells, sf::Color background) {
    if (!isOpen()) {
        return sf::Image();
    }
    // The result is not needed here, since a clear follows whether or not the view changed.
    fitToWindow();
    clearWindow(background);
    renderQueue(cells);
    // Set after clearWindow, which resets the flag, and before the texture is made, so that a
    // failed capture also has the next show clear first.
    m_backBufferDrawn = true;
    const sf::Vector2u size = m_window->getSize();
    sf::Texture texture;
    if (!texture.create(size.x, size.y)) {
        return sf::Image();
    }
    // Copies the window's pixels, bars included, without a call to display, so the captured
    // drawing is not presented.
    texture.update(*m_window);
    return texture.copyToImage();
}

int WindowDisplay::toggleFullscreen(sf::Color background) {
    if (!isOpen()) {
        return -1;
    }
    // Only a failed switch to fullscreen has a second attempt; when leaving fullscreen, the first
    // attempt already asks for the configured window. If the second attempt opens, the call still
    // returns 0, and m_fullscreen tells which window resulted.
    const bool fullscreen = !m_fullscreen;
    // Should the fullscreen window fail, the configured one is better than none.
    if (!openWindow(fullscreen) && !(fullscreen && openWindow(false))) {
        LogManager::getInstance().writeLog(LOG_ERROR, "ERROR: Unable to allocate RenderWindow.");
        return -1;
    }
    restoreWindowSettings(background);
    const sf::Vector2u size = m_window->getSize();
    LogManager::getInstance().writeLog(LOG_INFO, "DisplayManager: %s window of %u x %u pixels.",
                                       m_fullscreen ? "fullscreen" : "configured", size.x, size.y);
    return 0;
}

void WindowDisplay::setKeyRepeatEnabled(bool enabled) {
    m_keyRepeat = enabled;
    if (m_window != nullptr) {
        m_window->setKeyRepeatEnabled(enabled);
    }
}

void WindowDisplay::setVerticalSyncEnabled(bool enabled) {
    // Kept even without a window, because open applies the stored value.
    m_verticalSync = enabled;
    if (m_window != nullptr) {
        m_window->setVerticalSyncEnabled(enabled);
    }
}

int WindowDisplay::setIcon(const Frame& frame, char transparency, sf::Color color) {
    if (!isOpen()) {
        return -1;
    }
    FrameIcon painter(m_font, m_grid.charSize, cellSize());
    const sf::Image icon = painter.paint(frame, transparency, color);
    // An image of zero width means nothing was painted; returning here keeps the previous icon in
    // m_icon.
    if (icon.getSize().x == 0) {
        return -1;
    }
    // The image is kept because a re-created window loses its icon, and restoreWindowSettings sets
    // it again from here.
    m_icon = icon;
    m_window->setIcon(m_icon.getSize().x, m_icon.getSize().y, m_icon.getPixelsPtr());
    return 0;
}

// SFML re-creates the system's window in the same window object, with its defaults.
bool WindowDisplay::openWindow(bool fullscreen) {
    // Fullscreen takes the desktop's own mode, so the monitor's resolution stays as it is and the
    // view does the scaling.
    const sf::VideoMode mode =
        fullscreen ? sf::VideoMode::getDesktopMode()
                   : sf::VideoMode(static_cast<unsigned>(m_grid.horizontalPixels),
                                   static_cast<unsigned>(m_grid.verticalPixels), 32);
    m_window->create(mode, sf::String::fromUtf8(m_grid.title.begin(), m_grid.title.end()),
                     fullscreen ? sf::Style::Fullscreen : sf::Style::Default);
    // A failed fullscreen attempt leaves this false, so the flag never claims a window that did
    // not open.
    m_fullscreen = fullscreen && m_window->isOpen();
    return m_window->isOpen();
}

void WindowDisplay::restoreWindowSettings(sf::Color background) {
    m_window->setMouseCursorVisible(false);
    m_window->setVerticalSyncEnabled(m_verticalSync);
    m_window->setKeyRepeatEnabled(m_keyRepeat);
    if (m_icon.getSize().x != 0) {
        m_window->setIcon(m_icon.getSize().x, m_icon.getSize().y, m_icon.getPixelsPtr());
    }
    // The new window starts with SFML's default view, whatever its size.
    m_fittedSize = sf::Vector2u();
    fitToWindow();
    clearWindow(background);
}

// Returns true only when the window's size changed and the view was set anew; an unchanged size
// costs one comparison per frame.
bool WindowDisplay::fitToWindow() {
    const sf::Vector2u size = m_window->getSize();
    if (size == m_fittedSize) {
        return false;
    }
    m_fittedSize = size;
    const int width = static_cast<int>(size.x);
    const int height = static_cast<int>(size.y);
    const Viewport viewport(m_grid.horizontalPixels, m_grid.verticalPixels);
    // The view spans the picture in its own pixels, and the viewport places it in the window. An
    // 800 x 600 picture in a 1920 x 1080 window gets left 0.125, width 0.75 and full height.
    sf::View view(sf::FloatRect(0.0f, 0.0f, static_cast<float>(m_grid.horizontalPixels),
                                static_cast<float>(m_grid.verticalPixels)));
    view.setViewport(viewport.fit(width, height));
    m_window->setView(view);
    // Compared in whole pixels, free of float rounding. An 800 x 600 picture in a 1600 x 1200
    // window fills it and has no bars.
    m_letterboxed = viewport.fitPixels(width, height) != sf::IntRect(0, 0, width, height);
    return true;
}

void WindowDisplay::clearWindow(sf::Color color) {
    // glClear ignores the viewport, so with bars the picture's own area is filled after
    // the whole window has been cleared black.
    if (!m_letterboxed) {
        m_window->clear(color);
    } else {
        m_window->clear(sf::Color::Black);
        // A black picture needs no fill, as the whole window is black already.
        if (color != sf::Color::Black) {
            m_clearShape.setFillColor(color);
            m_window->draw(m_clearShape);
        }
    }
    // Recorded on each clear, so that show can repeat it after a resize and renderQueue can hand
    // the grid pass the colour beneath the cells.
    m_clearColor = color;
    m_backBufferDrawn = false;
}

void WindowDisplay::renderQueue(const std::vector<QueuedCell>& cells) {
    if (m_renderMode == RenderMode::PER_CELL) {
        renderCellByCell(cells);
        return;
    }
    // The batched drawing builds no text objects; it notes the glyph size once a frame.
    if (!cells.empty() && LogManager::getInstance().getLogLevel() >= LOG_DETAIL) {
        logGlyphSize();
    }
    // The grid pass works on the picture at one pixel a pixel, unscaled in its window.
    const sf::Vector2u configured(static_cast<unsigned>(m_grid.horizontalPixels),
                                  static_cast<unsigned>(m_grid.verticalPixels));
    // Any other window size, such as a larger fullscreen one, falls back to the batched drawing,
    // which the view can scale.
    if (m_renderMode == RenderMode::GRID && m_window->getSize() == configured) {
        m_renderer.drawFrame(*m_window, cells, m_clearColor);
    } else {
        m_renderer.draw(*m_window, cells);
    }
}

void WindowDisplay::renderCellByCell(const std::vector<QueuedCell>& cells) {
    const bool logging = LogManager::getInstance().getLogLevel() >= LOG_DETAIL;
    for (const QueuedCell& cell : cells) {
        // Background first, then glyph, cell by cell in queue order, so a later cell covers an
        // earlier one at the same place.
        m_cellShape.setFillColor(cell.background);
        m_cellShape.setPosition(cell.pixelX, cell.pixelY);
        m_window->draw(m_cellShape);
        const sf::Uint32 codepoint = CodePage::toUnicode(cell.character);
        sf::Text text(sf::String(codepoint), m_font, m_grid.charSize);
        text.setStyle(sf::Text::Bold);
        text.setFillColor(cell.foreground);
        text.setPosition(cell.pixelX, cell.pixelY);
        if (logging) {
            logGlyphSize();
        }
        m_window->draw(text);
    }
}

void WindowDisplay::logGlyphSize() const {
    const sf::Vector2f cell = cellSize();
    // The casts give %d an int and %f a double, the types these formats read.
    LogManager::getInstance().writeLog(LOG_DETAIL, "Char Size: %d\nChar Width: %f\nChar Height: %f",
                                       static_cast<int>(m_grid.charSize),
                                       static_cast<double>(cell.x), static_cast<double>(cell.y));
}

}  // namespace ov
