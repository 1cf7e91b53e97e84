// The whole game from start-up to shut-down: window and world settings, the engine, the
// assets, the first objects, the loop.
#pragma once

/// Everything before the game loop: the seed, the window's settings, the engine, the world,
/// the assets and the first objects. -1 when the engine did not start (it is then logged
/// and shut down again).
int startZavronis();
/// The whole game: start, the game loop, shut-down. Always 0.
int runZavronis();
