// The window as a display: an SFML window that draws each frame's cells with the cell
// renderer, shows the frame and clears the next. The picture is always laid out for the
// configured pixel size; a resized window shows it scaled, centred between black bars, and
// so does the fullscreen window.
#pragma once

#include <SFML/Graphics.hpp>
#include <memory>

#include "engine/media/CellRenderer.h"
#include "engine/media/Display.h"

namespace ov {

class Frame;

class WindowDisplay : public Display {
public:
    WindowDisplay() = default;
    ~WindowDisplay() override;
    WindowDisplay(const WindowDisplay&) = delete;
    WindowDisplay& operator=(const WindowDisplay&) = delete;

    /// Loads the font and opens the window. -1 (logged) when either fails, also when there
    /// is no display to open it on.
    int open(const DisplayGrid& grid, sf::Color background, StartUpProblem& problem) override;
    /// Closes the window; the window object stays until the display goes.
    void close() override;
    bool isOpen() const override { return m_window != nullptr && m_window->isOpen(); }
    /// Whether the cell's background or glyph touches a pixel of the picture.
    bool reaches(const QueuedCell& cell) const override;
    /// Where the glyphs of the font reach around a cell.
    sf::FloatRect cellReach() const override { return m_renderer.getCellReach(); }
    /// Draws the cells over the last clear, shows them and clears to `background`.
    void show(const std::vector<QueuedCell>& cells, sf::Color background) override;

    /// The window, or null before the first open.
    sf::RenderWindow* getWindow() const { return m_window.get(); }
    /// Clears to `background`, draws the cells and returns the window's pixels; the next
    /// show draws over a fresh clear. An empty image without an open window.
    sf::Image capture(const std::vector<QueuedCell>& cells, sf::Color background);
    void setRenderMode(RenderMode mode) { m_renderMode = mode; }
    /// How many cells of the last frame drawn the grid pass drew; 0 when it did not run.
    int getGridPassCells() const { return m_renderer.getGridPassCells(); }

    /// Switches between the configured window and a fullscreen one (see DisplayManager).
    /// -1 without an open window.
    int toggleFullscreen(sf::Color background);
    bool isFullscreen() const { return m_fullscreen; }
    /// Key repeat, now and after every fullscreen switch.
    void setKeyRepeatEnabled(bool enabled);
    /// Vertical sync (on by default), now and after every fullscreen switch.
    void setVerticalSyncEnabled(bool enabled);
    /// Makes `frame` the icon (see DisplayManager). -1 without an open window or for a frame
    /// that draws nothing.
    int setIcon(const Frame& frame, char transparency, sf::Color color);

private:
    bool loadFont(StartUpProblem& problem);
    bool openWindow(StartUpProblem& problem);
    bool openWindow(bool fullscreen);
    void restoreWindowSettings(sf::Color background);
    bool fitToWindow();
    void clearWindow(sf::Color color);
    void renderQueue(const std::vector<QueuedCell>& cells);
    void renderCellByCell(const std::vector<QueuedCell>& cells);
    void logGlyphSize() const;
    sf::Vector2f cellSize() const;

    DisplayGrid m_grid;
    std::unique_ptr<sf::RenderWindow> m_window;
    sf::Font m_font;
    CellRenderer m_renderer;
    RenderMode m_renderMode = RenderMode::GRID;
    sf::RectangleShape m_cellShape;   // the one rectangle of the cell-by-cell drawing
    sf::RectangleShape m_clearShape;  // the picture's area, when bars surround it
    sf::Vector2u m_fittedSize;        // the window size the view was last fitted to
    bool m_letterboxed = false;
    sf::Color m_clearColor = sf::Color::Black;  // what the back buffer was last cleared to
    bool m_backBufferDrawn = false;             // a capture has drawn over the last clear
    bool m_fullscreen = false;
    bool m_keyRepeat = true;  // SFML's default for a new window
    bool m_verticalSync = true;
    sf::Image m_icon;  // empty while the window has the system's default icon
};

}  // namespace ov
