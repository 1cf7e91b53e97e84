/*
 * Recognises the game's screens in a screenshot by counting pixels of palette colours at fixed
 * cells, or by finding known texts there. The predicates keep no state, so a test can poll them on
 * picture after picture. rgb supplies the colour each one compares with, and slotCentre gives the
 * column that showsText needs for a weapon panel text.
 */
#include "tests/e2e/GameScreens.h"

#include "engine/core/Color.h"
#include "engine/media/DisplayManager.h"

namespace ovtest {

namespace {

// Both end rows count, so 11 to 16 covers six rows; each is looked at from column 10 to 109.
int countInRows(const Screenshot& shot, float firstRow, float lastRow, sf::Color color) {
    int found = 0;
    for (float row = firstRow; row <= lastRow; row += 1.0f) {
        found += shot.countInCells(10.0f, row, 100, color);
    }
    return found;
}

}  // namespace

sf::Color rgb(int color) {
    return ov::DisplayManager::toRGB(static_cast<ov::Color>(color));
}

bool titleShown(const Screenshot& shot) {
    // The six rows of the big letters.
    return countInRows(shot, 11.0f, 16.0f, rgb(ov::CYAN)) > 1000;
}

bool leaderboardShown(const Screenshot& shot) {
    return showsText(shot, "\\===\\  L E A D E R B O A R D  /===/", 60.0f, 3.0f, rgb(ov::WHITE)) &&
           showsText(shot, "RETURN: [Enter]", 60.0f, 33.0f, rgb(ov::WHITE)) &&
           showsText(shot, "QUIT: [Esc]", 60.0f, 34.0f, rgb(ov::WHITE));
}

bool hudShown(const Screenshot& shot) {
    const sf::Color frame = rgb(ov::MIDBLUE);
    // The status frame's top row and the panel's row of dividers.
    return shot.countInCells(40.0f, 0.5f, 40, frame) > 40 &&
           shot.countInCells(29.5f, 32.5f, 61, frame) > 40;
}

// Red pixels alone don't decide: while the blue frames still show, the answer is false.
bool gameOverShown(const Screenshot& shot) {
    return !hudShown(shot) && countInRows(shot, 14.0f, 21.0f, rgb(ov::RED)) > 300;
}

bool nameEntryShown(const Screenshot& shot) {
    return showsText(shot, "Enter your name and press enter to save your score:", 60.0f, 10.0f,
                     rgb(ov::YELLOW));
}

std::string survivedText(int waves) {
    return "You survived " + std::to_string(waves) + " wave" + (waves == 1 ? "" : "s") + ".";
}

// Odd and even lengths get different columns because textStart rounds half the length down. In
// slot 0, "MISSILE" (7) gets 34.5 and starts at 31.5, while a text of 4 gets 35 and starts at 33;
// both have their middle at 35.
float slotCentre(int slot, std::size_t length) {
    const float left = 60.0f - 25.0f + 10.0f * static_cast<float>(slot) - 0.5f;
    return left + (length % 2 == 0 ? 0.5f : 0.0f);
}

const char* weaponName(int slot) {
    static const char* const names[] = {"MISSILE", "LASER", "SPREAD", "BOMB", "PLASMA", "RAPID"};
    return slot >= 0 && slot < 6 ? names[slot] : "";
}

}  // namespace ovtest
