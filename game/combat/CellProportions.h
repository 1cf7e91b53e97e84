// The shape of a character cell, for velocities that look the same in every direction.
#pragma once

/// A cell's width over its height in whole pixels, from the display's configured sizes:
/// 8 / 21 in the game's 1024 x 768 window of 120 x 36 cells. 1 for a grid of no cells.
float cellAspect();
