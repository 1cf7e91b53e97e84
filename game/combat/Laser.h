// The laser's shot: a head 'O' with a trail 'o' and '.', drawn in characters (no sprite).
#pragma once

#include "engine/core/Vector.h"
#include "game/combat/Bullet.h"

class Laser : public Bullet {
public:
    Laser();
    /// The trail moves on every step; otherwise as any shot.
    int handleEvent(const ov::Event* event) override;
    /// The trail and the head in indigo; 0.
    int draw() override;

    ov::Vector getTrailNear() const { return m_trailNear; }
    void setTrailNear(ov::Vector at) { m_trailNear = at; }
    ov::Vector getTrailFar() const { return m_trailFar; }
    void setTrailFar(ov::Vector at) { m_trailFar = at; }

private:
    ov::Vector m_trailNear;  // where the head was one step ago
    ov::Vector m_trailFar;   // the step before that
};
