// How each of the game's screens shows in a screenshot of its window: the texts and
// pictures at their cells, in their colours.
#pragma once

#include <SFML/Graphics/Color.hpp>
#include <string>

#include "tests/e2e/Screenshot.h"

namespace ovtest {

/// A colour of the game's palette, as the window shows it.
sf::Color rgb(int color);

/// The title picture (cyan) fills the middle of the window.
bool titleShown(const Screenshot& shot);
/// The leaderboard's heading and key hints show.
bool leaderboardShown(const Screenshot& shot);
/// The ship's display shows: the frames of the status line and the weapon panel.
bool hudShown(const Screenshot& shot);
/// The red game-over picture fills the middle, and the ship's display is gone.
bool gameOverShown(const Screenshot& shot);
/// The name entry's prompt shows.
bool nameEntryShown(const Screenshot& shot);

/// The name entry's first line for `waves`: "You survived 3 waves.".
std::string survivedText(int waves);

/// The column on which the weapon panel centres the texts of `slot` (0 MISSILE to 5
/// RAPID), for a text of `length` characters.
float slotCentre(int slot, std::size_t length);
/// The rows of the panel's names and counts and of the shield's status line.
constexpr float SLOT_NAME_ROW = 33.5f;
constexpr float SLOT_COUNT_ROW = 34.5f;
constexpr float STATUS_ROW = 0.5f;
/// The weapons' names, by slot.
const char* weaponName(int slot);

}  // namespace ovtest
