// The game-over picture. The ship's death makes it with the waves survived; while it is made
// it removes the wave controller, so that no enemy comes any more. After its animation it
// removes itself, and its removal brings the music back and opens the player-name entry.
#pragma once

#include "engine/world/ViewObject.h"

class GameOver : public ov::ViewObject {
public:
    /// Shows "gameover" in the middle of the view for six steps per frame, plays
    /// "hero-died", and ends the wave controller.
    explicit GameOver(int wavesSurvived);
    /// Starts the music again and makes the name entry; at shut-down it does neither.
    ~GameOver() override;
    /// Counts the steps down; 1 for steps, 0 for every other event.
    int handleEvent(const ov::Event* event) override;
    /// The sprite alone, in place of the view object's label and value; 0.
    int draw() override;

    int getWavesSurvived() const { return m_wavesSurvived; }

private:
    int m_remainingSteps = 0;
    int m_wavesSurvived;
    bool m_done = false;  // marked for deletion
};

/// What follows the ship's destruction in a game: the game-over screen.
void showGameOver(int wavesSurvived);
