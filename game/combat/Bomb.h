// The bomb: a slow shot that bursts where it touches an enemy or an enemy bullet. At most
// one flies at a time; the ship can set it off early.
#pragma once

#include "game/combat/Bullet.h"

class BombInFlight;

class Bomb : public Bullet {
public:
    Bomb();
    /// Stops being the bomb in flight if it still is.
    ~Bomb() override;
    /// Out of the world: removed. Touching an enemy or an enemy bullet: a burst.
    int handleEvent(const ov::Event* event) override;
    /// Marks the bomb for deletion; from then on it is no longer the bomb in flight.
    void retire();
    /// Removes the bomb and leaves a burst one step ahead of it.
    void detonate();
    /// The holder that has it as the bomb in flight, or null; set by BombInFlight only.
    void setFlight(BombInFlight* flight) { m_flight = flight; }

private:
    void leaveFlight();

    BombInFlight* m_flight = nullptr;
};
