// The whole game from start-up to shut-down: window and world settings, the engine, the
// assets, the first objects, the loop.
#pragma once

/// Runs the game; always returns 0.
int runZavronis();
