// The game's screens as a terminal shows them, for the terminal tests: what each screen says,
// where the grid sits in a larger terminal, and the moves a player makes to get somewhere.
#pragma once

#include <string>
#include <vector>

#include "tests/terminal/TerminalSession.h"

namespace ovtest {

/// The grid's top-left cell on a terminal of `columns` x `rows`: the grid is centred.
int gridLeft(int columns);
int gridTop(int rows);

bool titleShown(const TerminalSession& session);
bool leaderboardShown(const TerminalSession& session);
/// The ship's display: the status line and the weapons' panel.
bool hudShown(const TerminalSession& session);
bool nameEntryShown(const TerminalSession& session);

/// From the title into a game: true once the ship's display shows.
bool intoAGame(TerminalSession& session);
/// The grid columns right of the ship, on the grid's row `row`, that show a missile (a white
/// star), for a grid whose top-left cell is on the terminal's (`left`, `top`).
std::vector<int> shotColumns(const TerminalSession& session, int row, int left = 0, int top = 0);
/// Overloads the shield until it is empty and the next touch destroys the ship: true once
/// the name entry shows.
bool loseQuickly(TerminalSession& session, double seconds = 600.0);
/// Types `text` (lower-case letters and spaces) as plain characters.
void typeText(TerminalSession& session, const std::string& text);

}  // namespace ovtest
