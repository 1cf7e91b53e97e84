// An enemy of one of six kinds. It sets off from beyond the edge towards the centre of the
// world; the kinds (EnemyKinds.h) differ in speed, toughness and what they do on the way.
// Whatever removes it, its destructor announces it with an EventEnemyDeath.
#pragma once

#include "engine/core/Box.h"
#include "engine/core/Vector.h"
#include "engine/world/Object.h"
#include "game/combat/EnemyKinds.h"
#include "game/common/Field.h"

namespace ov {
class EventCollision;
}

/// Where a tricky enemy starts its zig-zag: the view less 10 columns and 3 rows a side.
constexpr ov::Box INNER_ZONE(FIELD_VIEW.getCorner() + ov::Vector(10, 3), FIELD_COLUMNS - 20,
                             FIELD_ROWS - 6);

class Enemy : public ov::Object {
public:
    /// An enemy of `kind` at `start`, on its way to the centre of the world.
    Enemy(EnemyKind kind, ov::Vector start);
    /// Sends EventEnemyDeath with its position and whether the player killed it.
    ~Enemy() override;
    /// Collisions, overloads, leaving the world, the player's death and steps; 1 for those.
    int handleEvent(const ov::Event* event) override;

    /// Heads for the centre of the world boundary from `from` at its cruising speed.
    void aimAtCentre(ov::Vector from);
    /// A shooter's shot at the centre of the world.
    void fire();
    /// One step of the tricky enemy's zig-zag.
    void manoeuvre();
    /// Damage from a player's projectile.
    void onHit(const ov::EventCollision& collision);
    /// Leaves an explosion and is removed, killed by the player.
    void blowUp();
    /// Marks the enemy for deletion; from then on it takes no more hits or overloads.
    void remove();

    EnemyKind getKind() const { return m_kind; }
    int getHealth() const { return m_health; }
    float getCruiseSpeed() const { return m_cruiseSpeed; }
    bool isKilled() const { return m_killed; }
    bool isRemoved() const { return m_removed; }
    bool isApproaching() const { return m_approaching; }
    bool isInFiringPosition() const { return m_inFiringPosition; }

private:
    void stepBehaviour();
    void stepShooter();
    void stepTricky();
    void turn(float degrees);
    void showSprite(const char* label);

    float m_cruiseSpeed = 0.0f;
    int m_health = 1;
    EnemyKind m_kind;
    bool m_killed = false;
    bool m_approaching = true;
    bool m_enteredZone = false;
    bool m_inFiringPosition = false;
    int m_fireCooldown = 37;
    int m_manoeuvreSteps = 0;
    int m_manoeuvreStage = 0;
    int m_hitFlash = 3;
    bool m_hittable = false;  // may take a hit in this step
    bool m_removed = false;   // marked for deletion: killed, rammed or left the world
};
