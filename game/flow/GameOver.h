// The game-over picture. The ship's death makes it; while it is made it takes the waves
// survived from the wave controller and removes the controller, so that no enemy comes any
// more. After its animation it removes itself, and its removal brings the music back and
// opens the player-name entry.
#pragma once

#include "engine/world/ViewObject.h"

class GameOver : public ov::ViewObject {
public:
    /// Shows "gameover" in the middle of the view for six steps per frame, plays
    /// "hero-died", and ends the wave controller.
    GameOver();
    /// Starts the music again and makes the name entry; at shut-down it does neither.
    ~GameOver() override;
    /// Counts the steps down; 1 for steps, 0 for every other event.
    int handleEvent(const ov::Event* event) override;
    /// The sprite alone; 0.
    int draw() override;

    int getRemainingSteps() const { return m_remainingSteps; }
    int getWavesSurvived() const { return m_wavesSurvived; }
    /// Replaces the count taken from the wave controller (the ship knows the count at its
    /// fatal hit, one step before it is deleted).
    void setWavesSurvived(int waves) { m_wavesSurvived = waves; }

private:
    int m_remainingSteps = 0;
    int m_wavesSurvived = 0;
    bool m_done = false;  // marked for deletion
};
