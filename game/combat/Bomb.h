// The bomb: a slow shot that bursts where it touches an enemy or an enemy bullet. At most
// one flies at a time; the ship can set it off early.
#pragma once

#include "game/combat/Bullet.h"

class Bomb : public Bullet {
public:
    Bomb();
    /// Out of the world: removed. Touching an enemy or an enemy bullet: a burst.
    int handleEvent(const ov::Event* event) override;
    /// Marks the bomb for deletion; from then on it is retired.
    void retire();
    /// Removes the bomb and leaves a burst one step ahead of it.
    void detonate();
    /// Whether it has burst or left the world: it lives on until the next deletion pass,
    /// but is no longer the bomb in flight, which the ship must not set off (or refund) a
    /// second time.
    bool isRetired() const { return m_retired; }

private:
    bool m_retired = false;
};
