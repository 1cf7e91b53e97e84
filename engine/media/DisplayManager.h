// The one window and the character grid. Objects draw cells with drawCh and drawString;
// the cells of a frame are queued and drawn together by swapBuffers, which then shows the
// frame and clears the next one.
#pragma once

#include <SFML/Graphics.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Manager.h"
#include "engine/core/Vector.h"

namespace ov {

constexpr const char* FONT_FILE = "ov-font.ttf";

/// One queued cell of the current frame: where it goes in pixels, what it shows.
struct QueuedCell {
    float pixelX;
    float pixelY;
    char character;
    Color color;          // the code passed to drawCh
    sf::Color foreground; // toRGB(color)
    sf::Color background; // the background colour when the cell was drawn
};

class DisplayManager : public Manager {
public:
    static DisplayManager& getInstance();
    ~DisplayManager() override;

    /// Loads the font and opens the window. -1 (logged) when either fails; 0 with a warning
    /// when a window is already open.
    int startUp() override;
    /// Closes the window.
    void shutDown() override;

    // Settings, taken only before start-up.
    void setTitle(const std::string& title);
    void setHorizontal(int cells);
    void setVertical(int cells);
    void setHorizontalPixels(int pixels);
    void setVerticalPixels(int pixels);

    int getHorizontal() const { return m_horizontalCells; }
    int getVertical() const { return m_verticalCells; }
    int getHorizontalPixels() const { return m_horizontalPixels; }
    int getVerticalPixels() const { return m_verticalPixels; }
    /// Pixels per cell, from the configured sizes (not the current window size).
    float getCellWidth() const;
    float getCellHeight() const;
    /// The glyph size in pixels for the configured cell size.
    unsigned getCharSize() const;
    /// The window, or null before start-up.
    sf::RenderWindow* getWindow() const { return m_window.get(); }

    /// The colour of every cell drawn from now on and of the next clear.
    void setBackgroundColor(Color color);
    /// Queues one character at a world position. -1 without a window.
    int drawCh(Vector position, char character, Color color);
    /// Queues a line of text centred on a world position. -1 without a window.
    int drawString(Vector position, const std::string& text, Color color);
    /// Draws the queued frame, shows it and clears the window. -1 without a window.
    int swapBuffers();

    /// The cells queued since the last swap (tests and tools read the frame here).
    const std::vector<QueuedCell>& getQueuedCells() const { return m_queue; }

    /// RGB of a colour code; codes outside the table are white.
    static sf::Color toRGB(Color color);

private:
    DisplayManager();
    void renderQueue();

    std::unique_ptr<sf::RenderWindow> m_window;
    sf::Font m_font;
    sf::Color m_backgroundColor = sf::Color::Black;
    std::string m_title = "Orvane";
    int m_horizontalPixels = 1024;
    int m_verticalPixels = 768;
    int m_horizontalCells = 80;
    int m_verticalCells = 24;
    float m_horizontalGlyphFactor = 2.0f;
    float m_verticalGlyphFactor = 2.0f;
    std::vector<QueuedCell> m_queue;
};

}  // namespace ov
