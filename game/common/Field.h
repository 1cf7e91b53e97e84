// The field the game is played on, named once: the window's grid of cells and its pixels,
// the view onto the world, and the world's boundary, which reaches two cells beyond every
// edge of the view so that enemies can start out of sight.
#pragma once

#include "engine/core/Box.h"

constexpr int FIELD_COLUMNS = 120;
constexpr int FIELD_ROWS = 36;
constexpr int WINDOW_PIXELS_X = 1024;
constexpr int WINDOW_PIXELS_Y = 768;

/// The view at rest: the window's grid from the world's origin.
constexpr ov::Box FIELD_VIEW(ov::Vector(0, 0), FIELD_COLUMNS, FIELD_ROWS);

constexpr int FIELD_MARGIN = 2;
/// The world: the view and a margin of two cells on every side.
constexpr ov::Box FIELD_BOUNDARY(ov::Vector(-FIELD_MARGIN, -FIELD_MARGIN),
                                 FIELD_COLUMNS + 2 * FIELD_MARGIN, FIELD_ROWS + 2 * FIELD_MARGIN);
