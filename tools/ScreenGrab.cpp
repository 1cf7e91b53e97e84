// Saves what an X server shows as a PNG file: the whole screen, or one window with its
// current contents. Used by the end-to-end tests and to take the README's screenshots of
// the real game under Xvfb.
//   screen-grab FILE.png            the root window of $DISPLAY
//   screen-grab FILE.png WINDOW_ID  one window (decimal or 0x hex, as xdotool prints it)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <SFML/Graphics/Image.hpp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

struct ImageDestroyer {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

// The position of a mask's lowest set bit, and its width, to pull one channel out.
int channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    while ((mask & 1UL) == 0) {
        mask >>= 1;
        ++shift;
    }
    const unsigned long value = (pixel >> shift) & mask;
    return static_cast<int>(value * 255UL / mask);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: screen-grab FILE.png [WINDOW_ID]\n");
        return 2;
    }
    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (display == nullptr) {
        std::fprintf(stderr, "screen-grab: cannot open the display\n");
        return 1;
    }
    Window window = DefaultRootWindow(display.get());
    if (argc == 3) {
        window = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
    }
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display.get(), window, &attributes) == 0) {
        std::fprintf(stderr, "screen-grab: no such window\n");
        return 1;
    }
    std::unique_ptr<XImage, ImageDestroyer> shot(
        XGetImage(display.get(), window, 0, 0, static_cast<unsigned>(attributes.width),
                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap));
    if (shot == nullptr) {
        std::fprintf(stderr, "screen-grab: the window cannot be read\n");
        return 1;
    }
    sf::Image image;
    image.create(static_cast<unsigned>(attributes.width), static_cast<unsigned>(attributes.height));
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(shot.get(), x, y);
            image.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y),
                           sf::Color(static_cast<sf::Uint8>(channel(pixel, shot->red_mask)),
                                     static_cast<sf::Uint8>(channel(pixel, shot->green_mask)),
                                     static_cast<sf::Uint8>(channel(pixel, shot->blue_mask))));
        }
    }
    return image.saveToFile(argv[1]) ? 0 : 1;
}
