// Where the fixed recorded game is kept, and the seed it was recorded with.
#pragma once

constexpr unsigned FIXED_GAME_SEED = 1616;
constexpr int FIXED_GAME_FIGHT_STEPS = 4500;
constexpr const char* FIXED_GAME_RECORDING = "fixed-game.ovr";
constexpr const char* FIXED_GAME_TRACE = "fixed-game.trace";
