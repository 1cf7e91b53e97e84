/*
 * Paints the ship from text drawings that hold only the left half of each row. One lookup by size
 * decides both whether a drawing exists and which is painted, so the two public functions cannot
 * disagree. Letters become colours pixel by pixel, and each is set twice, once on either side of
 * the middle.
 */
#include "tools/icon/SmallShip.h"

#include <string>
#include <vector>

namespace ov {

namespace {

// The left half of each row; the right half is its mirror. o outline, b body, c cockpit
// frame, w cockpit glass, g gun, . transparent.
// clang-format off
const std::vector<std::string> SHIP_16 = {
    "........",
    "....oooo",
    "..oobbbb",
    ".obbbbbb",
    ".obbbccc",
    "obbbcwwc",
    "obbbcwwc",
    "obbbbccc",
    "obbbbbbb",
    "obbbbbbb",
    ".obbbbbb",
    "..oobbbb",
    "....ooog",
    "......og",
    "......og",
    "......oo",
};

// Needs 24 rows of 12 letters, half the icon's width.
const std::vector<std::string> SHIP_24 = {
    "............",
    "........oooo",
    ".....ooobbbb",
    "...oobbbbbbb",
    "..obbbbbbbbb",
    ".obbbbbbbbbb",
    ".obbbbbccccc",
    "obbbbbcwwwwc",
    "obbbbbcwwwwc",
    "obbbbbcwwwwc",
    "obbbbbcwwwwc",
    "obbbbbbccccc",
    "obbbbbbbbbbb",
    "obbbbbbbbbbb",
    ".obbbbbbbbbb",
    ".obbbbbbbbbb",
    "..obbbbbbbbb",
    "...oobbbbbbb",
    ".....ooooogg",
    ".........ogg",
    ".........ogg",
    ".........ogg",
    ".........ogg",
    ".........ooo",
};
// clang-format on

const std::vector<std::string>* drawingOf(unsigned size) {
    // A new size needs its drawing added here; the pointer stays valid because the drawings live
    // as long as the program.
    return size == 16 ? &SHIP_16 : size == 24 ? &SHIP_24 : nullptr;
}

// Only the body takes the caller's colour; an unknown letter comes out transparent.
sf::Color colorOf(char c, sf::Color body) {
    switch (c) {
        case 'o':
            return sf::Color(14, 30, 80);
        case 'b':
            return body;
        case 'c':
            return sf::Color(24, 46, 118);
        case 'w':
            return sf::Color(220, 245, 255);
        case 'g':
            return sf::Color(200, 200, 210);
        default:
            return sf::Color::Transparent;
    }
}

}  // namespace

bool hasSmallShip(unsigned size) {
    return drawingOf(size) != nullptr;
}

sf::Image paintSmallShip(unsigned size, sf::Color body) {
    sf::Image icon;
    const std::vector<std::string>* rows = drawingOf(size);
    if (rows == nullptr) {
        return icon;
    }
    icon.create(size, size, sf::Color::Transparent);
    for (unsigned y = 0; y < size; ++y) {
        const std::string& half = (*rows)[y];
        for (unsigned x = 0; x < size / 2; ++x) {
            // A row shorter than half the width is filled up with transparent pixels.
            const sf::Color color = colorOf(x < half.size() ? half[x] : '.', body);
            icon.setPixel(x, y, color);
            // At size 16, column 0 is mirrored to 15 and column 7 to 8, so the halves meet without
            // a gap.
            icon.setPixel(size - 1 - x, y, color);
        }
    }
    return icon;
}

}  // namespace ov
