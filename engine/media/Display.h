// Where the display manager's frames go: the window (the default, on every system) or the
// terminal (POSIX). The display manager keeps the grid, its geometry and the queue of a
// frame's cells; a display shows that queue, in queue order, each cell over those before.
#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <string>
#include <vector>

#include "engine/core/StartUpProblem.h"
#include "engine/media/QueuedCell.h"

namespace ov {

/// The window's font, in the working directory.
constexpr const char* FONT_FILE = "ov-font.ttf";

/// How a frame's cells reach the window: large frames through the grid pass and the rest
/// batched (the default; the same pixels), all batched from one vertex array, or one
/// rectangle and one sf::Text per cell, the slow reference the batched drawing is measured
/// against.
enum class RenderMode { GRID, BATCHED, PER_CELL };

/// The grid a display shows, as the display manager was configured before start-up.
struct DisplayGrid {
    std::string title;
    int horizontalCells = 0;
    int verticalCells = 0;
    int horizontalPixels = 0;
    int verticalPixels = 0;
    unsigned charSize = 0;  // the glyph size in pixels, for the cells' pixel size
};

class Display {
public:
    virtual ~Display() = default;
    /// Opens the display for `grid`, cleared to `background`, and logs that it started. -1
    /// (logged, and why in `problem`) when it cannot; it stays closed then.
    virtual int open(const DisplayGrid& grid, sf::Color background, StartUpProblem& problem) = 0;
    /// Closes it; a closed display shows nothing until it is opened again.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    /// Whether drawing `cell` can change anything the display shows (the window's pixels, the
    /// terminal's cells); the display manager queues no cell that cannot.
    virtual bool reaches(const QueuedCell& cell) const = 0;
    /// The smallest rectangle, relative to a cell's corner in pixels, that holds whatever
    /// any cell changes; an empty one before open.
    virtual sf::FloatRect cellReach() const = 0;
    /// Shows a frame's cells. What no cell covers shows the background as it was when the
    /// frame before was shown: `background` is the one this frame leaves for the next.
    virtual void show(const std::vector<QueuedCell>& cells, sf::Color background) = 0;
};

}  // namespace ov
