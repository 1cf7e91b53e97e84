// A window of another program over the whole screen, as when the player opens something
// over the game. It stays on top (the test's X server has no window manager to move it) until
// the object goes.
#pragma once

namespace ovtest {

class CoveringWindow {
public:
    /// Opens $DISPLAY and maps the window; check covering().
    CoveringWindow();
    ~CoveringWindow();
    CoveringWindow(const CoveringWindow&) = delete;
    CoveringWindow& operator=(const CoveringWindow&) = delete;

    /// Whether the window is up.
    bool covering() const { return m_window != 0; }

private:
    void* m_display = nullptr;  // Display*, kept out of the header with Xlib's macros
    unsigned long m_window = 0;
};

}  // namespace ovtest
