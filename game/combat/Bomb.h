// The bomb: a slow shot that bursts where it touches an enemy or an enemy bullet. At most
// one flies at a time; the ship can set it off early.
#pragma once

#include "game/combat/Bullet.h"

class Bomb : public Bullet {
public:
    Bomb();
    /// Stops being the bomb in flight if it still is.
    ~Bomb() override;
    /// Out of the world: removed. Touching an enemy or an enemy bullet: a burst.
    int handleEvent(const ov::Event* event) override;
    /// Marks the bomb for deletion; from then on it is no longer the bomb in flight.
    void retire();
};

/// The bomb in flight, or null.
Bomb* activeBomb();
/// Makes `bomb` the bomb in flight.
void setActiveBomb(Bomb* bomb);
/// Removes the bomb and leaves a burst one step ahead of it.
void detonateBomb(Bomb* bomb);
