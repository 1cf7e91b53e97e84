// The character grid and its display. Objects draw cells with drawCh and drawString; the
// cells of a frame are queued, and swapBuffers hands the queue to the display, which shows
// the frame, and starts the next. The display is the window (the default; see WindowDisplay)
// or, on POSIX systems, the terminal the program runs in (TerminalDisplay), chosen before
// start-up by setDisplayKind or by ORVANE_DISPLAY=terminal in the environment. Nothing else
// changes with the display: the grid keeps its configured pixel geometry in both.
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
#include "engine/media/Display.h"
#include "engine/media/QueuedCell.h"

namespace ov {

class Frame;
class TerminalDisplay;
class WindowDisplay;

/// Which display shows the grid.
enum class DisplayKind { WINDOW, TERMINAL };

/// The environment variable that chooses the display when the program did not: "terminal",
/// or "window" (the default).
constexpr const char* DISPLAY_VARIABLE = "ORVANE_DISPLAY";

/// Where a line of text goes from the position it is drawn at: starting there, centred on
/// it, or ending there.
enum class Alignment { LEFT, CENTER, RIGHT };

class DisplayManager : public Manager {
public:
    static DisplayManager& getInstance();
    ~DisplayManager() override;

    /// Opens the display: the window (its font, then the window) or the terminal. -1 (logged)
    /// when it cannot; 0 with a warning when a display was opened already.
    int startUp() override;
    /// Closes the display: the window closes, the terminal is given back as it was.
    void shutDown() override;

    /// Chooses the display; ignored once started. Without a call, ORVANE_DISPLAY decides at
    /// start-up.
    void setDisplayKind(DisplayKind kind);
    /// The display chosen, or the one ORVANE_DISPLAY would choose before start-up.
    DisplayKind getDisplayKind() const;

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
    /// The window, or null before start-up and when the terminal is the display.
    sf::RenderWindow* getWindow() const;
    /// The terminal display, or null before start-up and when the window is the display.
    TerminalDisplay* getTerminal() const;

    /// The world position shown at the window's top-left cell: the corner of the world's
    /// view, handed over by the world manager whenever its view changes.
    void setViewCorner(Vector corner) { m_viewCorner = corner; }
    Vector getViewCorner() const { return m_viewCorner; }
    /// The colour of every cell drawn from now on and of the next clear.
    void setBackgroundColor(Color color);
    /// The colour setBackgroundColor set last, in RGB.
    sf::Color getBackgroundColor() const { return m_backgroundColor; }
    /// Queues one character at a world position, on the background colour; a cell that
    /// would change nothing the display shows is left out. -1 without an open display.
    int drawCh(Vector position, char character, Color color);
    /// Queues one character on a background of its own, drawn under its glyph in place of
    /// the background colour, as drawCh does. -1 without an open display.
    int drawCh(Vector position, char character, Color color, Color background);
    /// Queues a line of text centred on a world position (an even length puts one more
    /// character left of it), starting at it or ending at it, only the characters that can
    /// show however long it is. -1 without an open display.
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
    /// -1 without an open display.
    int drawWrapped(Box area, const std::string& text, Color color,
                    Alignment alignment = Alignment::LEFT);
    /// Shows the queued frame and starts the next. -1 without an open display.
    int swapBuffers();

    /// The cells queued since the last swap (tests and tools read the frame here).
    const std::vector<QueuedCell>& getQueuedCells() const { return m_queue; }
    /// The cells of the frame the last swap showed.
    const std::vector<QueuedCell>& getPresentedCells() const { return m_presented; }
    /// Clears the window to the background colour, draws the queued frame and returns the
    /// window's pixels; the queue stays for swapBuffers, which then shows the same frame.
    /// An empty image without an open window.
    sf::Image captureFrame();
    /// Chooses how swapBuffers and captureFrame draw the cells in the window.
    void setRenderMode(RenderMode mode);
    /// How many cells of the last frame drawn the grid pass drew; 0 when it did not run.
    int getGridPassCells() const;

    /// Switches between the configured window and a fullscreen one at the desktop's size.
    /// The window object stays (getWindow does not change) but the system's window behind it
    /// is new; the hidden cursor, vertical sync, key repeat, the icon and the letterbox are
    /// set on it again. -1 without an open window (nothing changes; so in the terminal).
    int toggleFullscreen();
    /// Whether the window is the fullscreen one.
    bool isFullscreen() const;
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
    bool hasDisplay() const;
    DisplayGrid grid() const;
    int queueCell(Vector position, char character, Color color, sf::Color background);
    int drawText(Vector position, const std::string& text, Color color, sf::Color background,
                 Alignment alignment);
    std::pair<std::size_t, std::size_t> columnsInWindow(double start, std::size_t length) const;

    std::unique_ptr<WindowDisplay> m_window;
    std::unique_ptr<TerminalDisplay> m_terminal;
    Display* m_display = nullptr;  // the one opened at start-up; it stays until exit
    DisplayKind m_kind = DisplayKind::WINDOW;
    bool m_kindChosen = false;  // by setDisplayKind, over the environment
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
};

}  // namespace ov
