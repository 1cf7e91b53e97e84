// Reads back from the X server what SFML cannot report about a window: the mouse cursor
// shown and the icon set. Xlib and its XFixes extension are opened at run time, so tests
// need no link of their own against them.
#pragma once

#include <cstdint>
#include <vector>

namespace ovtest {

/// Pixels of the mouse cursor now shown (not fully transparent); -1 when it cannot be read.
int shownCursorPixels();

/// The window's _NET_WM_ICON: width, height, then one ARGB value a pixel, row by row; empty
/// when the window has none or it cannot be read.
std::vector<std::uint32_t> windowIcon(unsigned long window);

}  // namespace ovtest
