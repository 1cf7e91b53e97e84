// The one window and the character grid. Objects draw cells with drawCh and drawString;
// the cells of a frame are queued and drawn together by swapBuffers, which then shows the
// frame and clears the next one. The picture is always laid out for the configured pixel
// size; a resized window shows it scaled, centred between black bars, and so does the
// fullscreen window.
#pragma once

#include <SFML/Graphics.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Box.h"
#include "engine/core/Color.h"
#include "engine/core/Manager.h"
#include "engine/core/Vector.h"
#include "engine/media/CellRenderer.h"
#include "engine/media/QueuedCell.h"

namespace ov {

class Frame;

constexpr const char* FONT_FILE = "ov-font.ttf";

/// Where a line of text goes from the position it is drawn at: starting there, centred on
/// it, or ending there.
enum class Alignment { LEFT, CENTER, RIGHT };

/// How a frame's cells reach the window: all at once (the default), or one rectangle and
/// one sf::Text per cell, the slow reference the batched drawing is measured against.
enum class RenderMode { BATCHED, PER_CELL };

class DisplayManager : public Manager {
public:
    static DisplayManager& getInstance();
    ~DisplayManager() override;

    /// Loads the font and opens the window. -1 (logged) when either fails; 0 with a warning
    /// when a window is already open.
    int startUp() override;
    /// Closes the window.
    void shutDown() override;

    /// Window caption; ignored once started.
    void setTitle(const std::string& title);
    /// Window width in cells; ignored once started.
    void setHorizontal(int cells);
    /// Window height in cells; ignored once started.
    void setVertical(int cells);
    /// Window width in pixels; ignored once started.
    void setHorizontalPixels(int pixels);
    /// Window height in pixels; ignored once started.
    void setVerticalPixels(int pixels);

    /// Window width in cells.
    int getHorizontal() const { return m_horizontalCells; }
    /// Window height in cells.
    int getVertical() const { return m_verticalCells; }
    /// Window width in pixels as configured (the picture's width, whatever the window's).
    int getHorizontalPixels() const { return m_horizontalPixels; }
    /// Window height in pixels as configured.
    int getVerticalPixels() const { return m_verticalPixels; }
    /// Pixels per cell across, from the configured sizes (not the current window size).
    float getCellWidth() const;
    /// Pixels per cell down, from the configured sizes.
    float getCellHeight() const;
    /// The glyph size in pixels for the configured cell size; 0 for a grid of no cells.
    unsigned getCharSize() const;
    /// The window, or null before start-up.
    sf::RenderWindow* getWindow() const { return m_window.get(); }

    /// The world position shown at the window's top-left cell: the corner of the world's
    /// view, handed over by the world manager whenever its view changes.
    void setViewCorner(Vector corner) { m_viewCorner = corner; }
    Vector getViewCorner() const { return m_viewCorner; }
    /// The colour of every cell drawn from now on and of the next clear.
    void setBackgroundColor(Color color);
    /// Queues one character at a world position, on the background colour; a cell that
    /// would change no pixel of the picture is left out. -1 without an open window.
    int drawCh(Vector position, char character, Color color);
    /// Queues one character on a background of its own, drawn under its glyph in place of
    /// the background colour, as drawCh does. -1 without an open window.
    int drawCh(Vector position, char character, Color color, Color background);
    /// Queues a line of text centred on a world position (an even length puts one more
    /// character left of it), starting at it or ending at it, only the characters that can
    /// show however long it is. -1 without an open window.
    int drawString(Vector position, const std::string& text, Color color,
                   Alignment alignment = Alignment::CENTER);
    /// The same on a background of its own for every character, as drawCh takes one.
    int drawString(Vector position, const std::string& text, Color color, Color background,
                   Alignment alignment = Alignment::CENTER);
    /// Queues a text word-wrapped into `area`: its corner is the top-left cell, its width
    /// the columns a line takes and its height the lines that fit (whole cells of each).
    /// Each line is aligned within the width; the lines are queued from the last up, so
    /// that descenders reaching into the row below stay visible. The number of lines drawn
    /// (those beyond the height are left out: wrapText tells how many the text needs), or
    /// -1 without an open window.
    int drawWrapped(Box area, const std::string& text, Color color,
                    Alignment alignment = Alignment::LEFT);
    /// Draws the queued frame, shows it and clears the window. -1 without an open window.
    int swapBuffers();

    /// The cells queued since the last swap (tests and tools read the frame here).
    const std::vector<QueuedCell>& getQueuedCells() const { return m_queue; }
    /// The cells of the frame the last swap showed.
    const std::vector<QueuedCell>& getPresentedCells() const { return m_presented; }
    /// Clears the window to the background colour, draws the queued frame and returns the
    /// window's pixels; the queue stays for swapBuffers, which then shows the same frame.
    /// An empty image without an open window.
    sf::Image captureFrame();
    /// Chooses how swapBuffers and captureFrame draw the cells.
    void setRenderMode(RenderMode mode) { m_renderMode = mode; }

    /// Switches between the configured window and a fullscreen one at the desktop's size.
    /// The window object stays (getWindow does not change) but the system's window behind it
    /// is new; the hidden cursor, vertical sync, key repeat, the icon and the letterbox are
    /// set on it again. -1 without an open window (nothing changes).
    int toggleFullscreen();
    /// Whether the window is the fullscreen one.
    bool isFullscreen() const { return m_fullscreen; }
    /// Switches the window's key repeat on or off, now and after every fullscreen switch.
    void setKeyRepeatEnabled(bool enabled);
    /// Switches vertical sync on (the default) or off, now and after every fullscreen switch.
    void setVerticalSyncEnabled(bool enabled);
    /// Makes `frame` the window's icon, its characters in `color` but for `transparency`,
    /// also after fullscreen switches. -1 (the window is unchanged) without an open window or
    /// for a frame that draws nothing. setWindowIcon (Sprite.h) takes a sprite's frame.
    int setIcon(const Frame& frame, char transparency, Color color);

    /// RGB of a colour code: the named codes' table, an rgb() code's own colour, and white
    /// for any other code.
    static sf::Color toRGB(Color color);

private:
    DisplayManager();
    bool loadFont();
    bool openWindow();
    bool hasWindow() const;
    bool fitToWindow();
    bool openWindow(bool fullscreen);
    void restoreWindowSettings();
    void clearWindow(sf::Color color);
    void renderQueue();
    void renderCellByCell();
    void logGlyphSize() const;
    int queueCell(Vector position, char character, Color color, sf::Color background);
    int drawText(Vector position, const std::string& text, Color color, sf::Color background,
                 Alignment alignment);
    sf::Vector2f pictureSize() const;
    std::pair<std::size_t, std::size_t> columnsInWindow(double start, std::size_t length) const;

    std::unique_ptr<sf::RenderWindow> m_window;
    sf::Font m_font;
    sf::Color m_backgroundColor = sf::Color::Black;
    Vector m_viewCorner;
    std::string m_title = "Orvane";
    int m_horizontalPixels = 1024;
    int m_verticalPixels = 768;
    int m_horizontalCells = 80;
    int m_verticalCells = 24;
    float m_horizontalGlyphFactor = 2.0f;
    float m_verticalGlyphFactor = 2.0f;
    std::vector<QueuedCell> m_queue;
    std::vector<QueuedCell> m_presented;
    CellRenderer m_renderer;
    RenderMode m_renderMode = RenderMode::BATCHED;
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
