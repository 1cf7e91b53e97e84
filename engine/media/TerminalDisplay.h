// The terminal as a display: the grid drawn with escape sequences on standard output, on the
// alternate screen with the cursor hidden, centred in a larger terminal. Each frame sends
// only the cells that changed since the last, in one write wrapped in synchronized output
// (DEC mode 2026), so a terminal that knows the mode never shows half a frame. A terminal
// smaller than the grid shows one centred line that says the size needed and its own; a
// resize or a resume redraws the whole screen. The mouse reports every move (modes 1003 and
// 1006), the focus its changes (1004); the input source beside the display reads them, and
// asks for key releases (the kitty keyboard protocol) and pixel positions (1016) once the
// terminal has said it knows them. POSIX only.
#pragma once

#include <memory>

#include "engine/core/Vector.h"
#include "engine/media/Display.h"
#include "engine/media/TerminalScreen.h"
#include "engine/platform/TerminalDevice.h"

namespace ov {

class TerminalDisplay : public Display {
public:
    TerminalDisplay() = default;
    ~TerminalDisplay() override;
    TerminalDisplay(const TerminalDisplay&) = delete;
    TerminalDisplay& operator=(const TerminalDisplay&) = delete;

    /// Takes the terminal and sets it up. -1 with one ERROR line when standard input or
    /// output is not a terminal, or TERM says it cannot draw (dumb, or unset).
    int open(const DisplayGrid& grid, sf::Color background, StartUpProblem& problem) override;
    /// Gives the terminal back as it was.
    void close() override;
    bool isOpen() const override { return m_device.isOpen(); }
    /// Whether the cell overlaps the grid: a glyph never leaves its cell in a terminal.
    bool reaches(const QueuedCell& cell) const override;
    /// A cell's own box.
    sf::FloatRect cellReach() const override;
    /// Sends the cells that changed since the frame before.
    void show(const std::vector<QueuedCell>& cells, sf::Color background) override;

    /// What the terminal has sent since the last read (keys, the mouse, answers). -1 when
    /// it is gone.
    int read(std::string& into) { return m_device.read(into); }
    /// Asks for key presses and releases as the kitty keyboard protocol reports them (all
    /// keys as escape codes, with their event types); for a terminal that answered its query.
    void enableKeyEvents();
    bool keyEventsEnabled() const { return m_keyEvents; }
    /// Notes the pixel size of a cell that the terminal reported.
    void setCellPixels(int width, int height);
    /// Asks for the mouse in pixels (SGR-Pixels), for a terminal that knows the mode; does
    /// nothing while the pixel size of a cell is unknown.
    void enablePixelMouse();
    bool pixelMouse() const { return m_pixelMouse; }
    /// A pointer position the terminal reported (1-based, in cells or, with pixelMouse, in
    /// pixels) as a position on the grid, in cells.
    Vector pointerCells(int x, int y) const;
    /// Stops the program as Ctrl-Z does in a shell, the terminal given back first; on resume
    /// the whole screen is drawn again.
    void suspend() { m_device.suspend(); }
    /// The colours the frames are sent in.
    TerminalColors getColors() const { return m_colors; }

private:
    sf::Vector2f cellSize() const;
    std::string setUpSequence() const;
    std::string restoreSequence() const;
    void refresh();
    void readSize();
    std::string sizeNotice() const;
    void send(const std::string& bytes);

    platform::TerminalDevice m_device;
    DisplayGrid m_grid;
    TerminalColors m_colors = TerminalColors::PALETTE_256;
    std::unique_ptr<TerminalScreen> m_screen;
    platform::TerminalSize m_size;
    sf::Color m_blank = sf::Color::Black;  // what no cell of the next frame covers
    int m_originColumn = 0;
    int m_originRow = 0;
    int m_cellPixelWidth = 0;  // 0 while unknown
    int m_cellPixelHeight = 0;
    bool m_tooSmall = false;
    bool m_redraw = true;  // the next frame is drawn whole
    bool m_keyEvents = false;
    bool m_pixelMouse = false;
    bool m_writeFailed = false;
};

}  // namespace ov
