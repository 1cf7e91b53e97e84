/*
 * Asks the X server about the cursor and a window's icon through functions found with dlopen and
 * dlsym. Each query opens its own Connection, which uses the shared table from calls(), and closes
 * it on return. A missing library, symbol or display leaves that connection null, and the query
 * then reports failure through its return value. Memory that Xlib hands out is released before the
 * connection closes.
 */
#include "tests/support/XProbe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <dlfcn.h>

namespace ovtest {

namespace {

// The few Xlib and XFixes calls used here, looked up once. The libraries stay loaded.
struct XCalls {
    decltype(&XOpenDisplay) openDisplay = nullptr;
    decltype(&XCloseDisplay) closeDisplay = nullptr;
    decltype(&XInternAtom) internAtom = nullptr;
    decltype(&XGetWindowProperty) getWindowProperty = nullptr;
    decltype(&XFree) release = nullptr;
    decltype(&XFixesGetCursorImage) getCursorImage = nullptr;

    XCalls() {
        void* x11 = dlopen("libX11.so.6", RTLD_LAZY);
        void* xfixes = dlopen("libXfixes.so.3", RTLD_LAZY);
        // Returning early leaves the pointers null, which ready() reports as not usable.
        if (x11 == nullptr || xfixes == nullptr) {
            return;
        }
        openDisplay = reinterpret_cast<decltype(openDisplay)>(dlsym(x11, "XOpenDisplay"));
        closeDisplay = reinterpret_cast<decltype(closeDisplay)>(dlsym(x11, "XCloseDisplay"));
        internAtom = reinterpret_cast<decltype(internAtom)>(dlsym(x11, "XInternAtom"));
        getWindowProperty =
            reinterpret_cast<decltype(getWindowProperty)>(dlsym(x11, "XGetWindowProperty"));
        release = reinterpret_cast<decltype(release)>(dlsym(x11, "XFree"));
        getCursorImage =
            reinterpret_cast<decltype(getCursorImage)>(dlsym(xfixes, "XFixesGetCursorImage"));
    }
    bool ready() const {
        return openDisplay != nullptr && closeDisplay != nullptr && internAtom != nullptr &&
               getWindowProperty != nullptr && release != nullptr && getCursorImage != nullptr;
    }
};

// The local static is built on the first call, so the libraries are looked up once and later
// callers share the result.
const XCalls& calls() {
    static const XCalls loaded;
    return loaded;
}

// A connection of its own to the display in DISPLAY, closed on leaving the scope.
class Connection {
public:
    // The table is checked before use, since calling through a null pointer would crash. A null
    // display name makes Xlib read DISPLAY.
    Connection() : m_display(calls().ready() ? calls().openDisplay(nullptr) : nullptr) {}
    ~Connection() {
        // A display that is not null implies a complete table, so closeDisplay can be called here.
        if (m_display != nullptr) {
            calls().closeDisplay(m_display);
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Display* get() const { return m_display; }

private:
    Display* m_display;
};

}  // namespace

// Keeps -1 for failure apart from 0, which means a cursor image was read but is wholly
// transparent.
int shownCursorPixels() {
    const Connection connection;
    if (connection.get() == nullptr) {
        return -1;
    }
    XFixesCursorImage* image = calls().getCursorImage(connection.get());
    if (image == nullptr) {
        return -1;
    }
    int shown = 0;
    // Width and height are unsigned shorts, which would multiply as int; the cast widens the
    // product first.
    const unsigned long count = static_cast<unsigned long>(image->width) * image->height;
    for (unsigned long i = 0; i < count; ++i) {
        // For example, 0x80ff0000 gives 0x80 and counts, while 0x00ffffff gives 0 and does not.
        shown += (image->pixels[i] >> 24) != 0 ? 1 : 0;  // ARGB: alpha in the top byte
    }
    calls().release(image);
    return shown;
}

std::vector<std::uint32_t> windowIcon(unsigned long window) {
    const Connection connection;
    if (connection.get() == nullptr) {
        return {};
    }
    // False creates the atom if no client has yet, so a valid atom comes back even when no window
    // has an icon.
    const Atom icon = calls().internAtom(connection.get(), "_NET_WM_ICON", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Lengths are in 32-bit units; far more than any icon needs.
    if (calls().getWindowProperty(connection.get(), window, icon, 0, 1L << 20, False, XA_CARDINAL,
                                  &type, &format, &count, &after, &data) != Success ||
        data == nullptr) {
        // A window without the property also ends here: the call succeeds but leaves data null.
        return {};
    }
    std::vector<std::uint32_t> values;
    if (format == 32) {
        // Xlib hands 32-bit items over as longs.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        // A long takes 8 bytes on 64-bit Linux, so stepping through the data as 32-bit values
        // would split each item in two. The cast keeps the low 32 bits.
        for (unsigned long i = 0; i < count; ++i) {
            values.push_back(static_cast<std::uint32_t>(items[i]));
        }
    }
    // Reached for other formats too, so their data is freed although the result stays empty.
    calls().release(data);
    return values;
}

}  // namespace ovtest
