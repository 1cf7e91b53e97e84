// The whole game from start-up to shut-down: window and world settings, the engine, the
// assets, the first objects, the loop.
#pragma once

#include <functional>

/// The window's settings: title, 120 x 36 cells, 1024 x 768 pixels. Before start-up.
void configureZavronisDisplay();
/// The world's boundary (two cells beyond the view on every side) and the view over the
/// field. After start-up.
void setZavronisField();
/// Everything before the game loop: the seed, the window's settings, the engine, the world,
/// the assets and the first objects. -1 when the engine did not start (it is then logged
/// and shut down again).
int startZavronis();
/// The whole game: start, the game loop, shut-down. `afterStep`, when given, is called at
/// the end of every step (tests and tools look at the frames there). 0, or 1 when the
/// engine did not start: the player is then told why (startUpMessage).
int runZavronis(const std::function<void()>& afterStep = {});
