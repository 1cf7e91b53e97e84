// The close button of a window, as a window manager presses it: the WM_DELETE_WINDOW message
// of the ICCCM, which SFML (and Wine, for a Windows program) take as the request to close.
// The test's X server has no window manager, so the test sends it itself.
#pragma once

namespace ovtest {

/// Sends WM_DELETE_WINDOW to `window` on $DISPLAY; false when it could not be sent.
bool closeWindow(unsigned long window);

}  // namespace ovtest
