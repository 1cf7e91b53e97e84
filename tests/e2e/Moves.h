// What a player does to get somewhere in the game, for the tests that are about something
// else once they are there.
#pragma once

#include <string>

#include "tests/e2e/GameProcess.h"

namespace ovtest {

/// How long a game may take to end after Escape before the screen is looked at again.
constexpr double ESCAPE_SECONDS = 15.0;

/// From the title screen into a game; true once the ship's display shows.
bool startGame(GameProcess& game);
/// Overloads the shield until it is empty and waits for the next touch to destroy the ship:
/// true once the name entry shows (a game over in seconds instead of minutes).
bool loseQuickly(GameProcess& game, double seconds = 600.0);
/// From wherever the game is (game over, name entry, leaderboard, title) into a new game:
/// a result is saved on the way if need be. True once the ship's display shows.
bool backToPlay(GameProcess& game, double seconds = 600.0);
/// From wherever the game is into a screen where Escape quits (a result is saved on the
/// way if need be), then Escape, again if the game went on: the exit code, or -1 when the
/// game did not end within `seconds`.
int quitFromAnyScreen(GameProcess& game, double seconds = 600.0);
/// Types `letters` (capitals and spaces) on the name entry and saves them with Enter: true
/// once the leaderboard shows.
bool saveName(GameProcess& game, const std::string& letters);

}  // namespace ovtest
