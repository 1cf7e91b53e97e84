// Every sprite, sound and music the game uses, bound to its label, in load order.
#pragma once

#include <vector>

struct AssetEntry {
    const char* label;
    const char* file;  // as passed to the resource manager, which prefixes its folder
};

/// The 28 sprites, in load order.
const std::vector<AssetEntry>& spriteAssets();
/// The 20 sound effects, in load order.
const std::vector<AssetEntry>& soundAssets();
/// The background music.
const AssetEntry& musicAsset();

/// Sets the log level to 2 and loads the whole table. Returns the music load's result.
int loadAssets();
