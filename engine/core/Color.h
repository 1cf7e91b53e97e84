// Colour codes: the 37 named ones, and any RGB colour packed into a code by rgb(). Only the
// display manager turns a code into RGB; everything else passes codes.
#pragma once

namespace ov {

using Color = int;

constexpr Color UNDEFINED_COLOR = -1;
constexpr Color BLACK = 0;
constexpr Color RED = 1;
constexpr Color GREEN = 2;
constexpr Color BLUE = 3;
constexpr Color YELLOW = 4;
constexpr Color CYAN = 5;
constexpr Color MAGENTA = 6;
constexpr Color WHITE = 7;
constexpr Color GRAY = 8;
constexpr Color GREY = 9;
constexpr Color LTGRAY = 10;
constexpr Color LTGREY = 11;
constexpr Color DKGRAY = 12;
constexpr Color DKGREY = 13;
constexpr Color SLATE = 14;
constexpr Color MIDRED = 15;
constexpr Color MIDGREEN = 16;
constexpr Color MIDBLUE = 17;
constexpr Color ORANGE = 18;
constexpr Color TEAL = 19;
constexpr Color PURPLE = 20;
constexpr Color BURGUNDY = 21;
constexpr Color DKGREEN = 22;
constexpr Color DKBLUE = 23;
constexpr Color BROWN = 24;
constexpr Color NAVY = 25;
constexpr Color VIOLET = 26;
constexpr Color PINK = 27;
constexpr Color LIME = 28;
constexpr Color SKYBLUE = 29;
constexpr Color IVORY = 30;
constexpr Color SEAFOAM = 31;
constexpr Color INDIGO = 32;
constexpr Color TAN = 33;
constexpr Color CHOCOLATE = 34;
constexpr Color CORAL = 35;
constexpr Color SEAMETAL = 36;

constexpr int COLOR_COUNT = 37;
constexpr Color COLOR_DEFAULT = WHITE;

// An RGB code is this bit with red, green and blue in the three bytes below it: far above
// the named codes, and positive, so that no code in use before RGB colours means one.
constexpr Color RGB_FLAG = 0x1000000;

/// The code of an RGB colour, accepted wherever a colour code is; each part is clamped to
/// 0..255.
constexpr Color rgb(int red, int green, int blue) {
    const auto part = [](int value) { return value < 0 ? 0 : value > 255 ? 255 : value; };
    return RGB_FLAG | (part(red) << 16) | (part(green) << 8) | part(blue);
}

/// Whether `color` is a code made by rgb().
constexpr bool isRgb(Color color) {
    return (color & ~0xFFFFFF) == RGB_FLAG;
}

}  // namespace ov
