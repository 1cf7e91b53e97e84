// The title screen: the title picture, waiting for the player's choice. It clears what a
// finished game left on the field and keeps the music going.
#pragma once

#include "engine/world/ViewObject.h"

class GameStart : public ov::ViewObject {
public:
    /// Deletes leftover enemies, drops and enemy bullets, shows "gamestart" in the middle of
    /// the view and starts the music (or keeps it playing).
    GameStart();
    /// RETURN or P starts a game, L shows the leaderboard, ESCAPE quits, from the screen's
    /// first step on. 1 for every keyboard event, 0 for everything else.
    int handleEvent(const ov::Event* event) override;
    /// The sprite alone, in place of the view object's label and value; 0.
    int draw() override;

private:
    void startGame();
    void showLeaderboard();

    bool m_stepped = false;  // keys count from the first step: none meant for the last screen
    bool m_done = false;     // a choice was made: the screen is marked and takes no more keys
};
