/*
 * Opens a connection to the X server for one call, sends the window a client message asking it to
 * close, and lets the smart pointer close the connection on every return.
 */
#include "tests/e2e/WindowClose.h"

#include <X11/Xlib.h>

#include <memory>

namespace ovtest {

bool closeWindow(unsigned long window) {
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (display == nullptr || window == 0) {
        return false;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] =
        static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(display.get(), window, False, NoEventMask, &event) != 0;
    // Flushes the event and waits until the server has processed it.
    XSync(display.get(), False);
    return sent;
}

}  // namespace ovtest
