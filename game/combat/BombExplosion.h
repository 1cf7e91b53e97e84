// A bomb's burst: a large still area that hits every enemy under it once a step, cancels
// enemy bullets and collects drops, for twice its sprite's frames.
#pragma once

#include "engine/core/Vector.h"
#include "game/combat/Bullet.h"

class BombExplosion : public Bullet {
public:
    /// A 19 x 9 burst at `position` with its sound; without its sprite it lasts no time.
    explicit BombExplosion(ov::Vector position);
    /// Counts its steps down and removes itself at the end; 1 for steps, else 0.
    int handleEvent(const ov::Event* event) override;

    int getLifetime() const { return m_lifetime; }

private:
    int m_lifetime = 0;
};
