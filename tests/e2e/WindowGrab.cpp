/*
 * Copies a window's pixels from the X server into an SFML image over a connection opened for one
 * call. The window's size is asked first, its whole area is then fetched as one XImage, and each
 * pixel is split into colours by that image's masks.
 */
#include "tests/e2e/WindowGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace ovtest {

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

struct ImageDestroyer {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

// One channel of a pixel, scaled to 0-255, from the visual's mask for it.
sf::Uint8 channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) {
        return 0;
    }
    // Shifts mask and pixel together until the mask starts at bit 0. Mask 0xF800 with pixel 0x8000
    // becomes 31 and 16, which gives 16 * 255 / 31 = 131.
    while ((mask & 1UL) == 0) {
        mask >>= 1;
        pixel >>= 1;
    }
    return static_cast<sf::Uint8>((pixel & mask) * 255UL / mask);
}

}  // namespace

sf::Image grabWindow(unsigned long window) {
    sf::Image image;
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    XWindowAttributes attributes;
    if (display == nullptr || window == 0 ||
        XGetWindowAttributes(display.get(), window, &attributes) == 0) {
        return image;
    }
    // Declared after the display, so the image is freed before the connection closes.
    const std::unique_ptr<XImage, ImageDestroyer> shot(
        XGetImage(display.get(), window, 0, 0, static_cast<unsigned>(attributes.width),
                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap));
    if (shot == nullptr) {
        return image;
    }
    image.create(static_cast<unsigned>(attributes.width), static_cast<unsigned>(attributes.height));
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(shot.get(), x, y);
            image.setPixel(
                static_cast<unsigned>(x), static_cast<unsigned>(y),
                sf::Color(channel(pixel, shot->red_mask), channel(pixel, shot->green_mask),
                          channel(pixel, shot->blue_mask)));
        }
    }
    return image;
}

}  // namespace ovtest
