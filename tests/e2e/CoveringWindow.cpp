/*
 * Puts a white window as large as the screen in front of the others, through an Xlib connection of
 * its own that the object holds until its destructor closes it.
 */
#include "tests/e2e/CoveringWindow.h"

#include <X11/Xlib.h>

namespace ovtest {

CoveringWindow::CoveringWindow() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return;
    }
    m_display = display;
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attributes{};
    // A window manager, if one runs, leaves an override-redirect window where it is put.
    attributes.override_redirect = True;
    attributes.background_pixel = WhitePixel(display, screen);
    m_window =
        XCreateWindow(display, RootWindow(display, screen), 0, 0,
                      static_cast<unsigned>(DisplayWidth(display, screen)),
                      static_cast<unsigned>(DisplayHeight(display, screen)), 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display, m_window);
    // Xlib may only have queued the requests; this sends them and waits until the server has
    // handled them, so the constructor does not return too early.
    XSync(display, False);
}

CoveringWindow::~CoveringWindow() {
    auto* display = static_cast<Display*>(m_display);
    if (display == nullptr) {
        return;
    }
    if (m_window != 0) {
        XDestroyWindow(display, m_window);
    }
    XCloseDisplay(display);
}

}  // namespace ovtest
