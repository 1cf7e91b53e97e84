/*
 * Steers an enemy towards the centre, runs its kind's behaviour on each step and takes it out of
 * the world. Steps drive the shooter and the zig-zag; a fatal hit or an overload goes through
 * blowUp to remove, while leaving the world calls remove directly. The death event is sent from
 * the destructor, so m_killed has to be set before the object is deleted. Directions are worked
 * out in cell widths and scaled back by cellAspect before they become velocities.
 */
#include "game/combat/Enemy.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Events.h"
#include "engine/core/Utility.h"
#include "engine/media/DisplayManager.h"
#include "engine/world/WorldManager.h"
#include "game/combat/Bullet.h"
#include "game/combat/CellProportions.h"
#include "game/combat/EnemyBullet.h"
#include "game/combat/Explosion.h"
#include "game/combat/Weapons.h"
#include "game/common/GameEvents.h"
#include "game/common/Sounds.h"

namespace {

ov::Vector boundaryCentre() {
    return ov::WorldManager::getInstance().getBoundary().getCenter();
}

// The unit direction from `from` to `to` as it looks on screen (vertical distances in cell
// widths); the zero vector when they coincide.
ov::Vector screenDirection(ov::Vector from, ov::Vector to) {
    // With an aspect of 8 / 21, a gap of 8 rows counts as 21 cell widths.
    ov::Vector d(to.getX() - from.getX(), (to.getY() - from.getY()) / cellAspect());
    d.normalize();
    return d;
}

// The zig-zag: the turn of each stage; stage 6 heads for the centre again, 7 ends it.
constexpr float MANOEUVRE_TURNS[] = {45.0f, -90.0f, 45.0f, -90.0f, 45.0f, 90.0f};
constexpr int MANOEUVRE_INTERVAL = 15;
constexpr int SHOOTER_FIRE_DELAY = 75;
constexpr int HIT_FLASH_STEPS = 3;

}  // namespace

Enemy::Enemy(EnemyKind kind, ov::Vector start) : m_kind(kind) {
    setType("Enemy");
    const EnemyKindRecord& record = enemyKindRecord(kind);
    showSprite(record.sprite);
    m_health = record.health;
    if (record.randomFrames > 0) {
        // Chosen after showSprite, because a new sprite starts at frame 0; the swarm's 4 gives
        // frames 0 to 3.
        animation().setIndex(std::rand() % record.randomFrames);
    }
    m_cruiseSpeed = record.cruiseSpeed;
    setSolidness(ov::PASSIVE);
    setAltitude(3);
    setPosition(start);
    // Needs m_cruiseSpeed, which is still 0 until the line above the setters; aimed earlier, the
    // enemy would stand still.
    aimAtCentre(start);
}

// A rammed enemy, or one that left the world, went through remove without blowUp and so reports
// killed as false.
Enemy::~Enemy() {
    EventEnemyDeath death;
    death.setPosition(getPosition());
    death.setKilled(m_killed);
    ov::WorldManager::getInstance().onEvent(&death);
}

int Enemy::handleEvent(const ov::Event* event) {
    const std::string type = event->getType();
    if (type == ov::COLLISION_EVENT) {
        onHit(*static_cast<const ov::EventCollision*>(event));
        return 1;
    }
    if (type == OVERLOAD_EVENT) {
        // An enemy already on its way out does not blow up a second time.
        if (!m_removed) {
            blowUp();
        }
        return 1;
    }
    if (type == ov::OUT_EVENT) {
        remove();
        return 1;
    }
    // Clearing both flags matters as much as stopping: a shooter would go on firing, and the last
    // zig-zag stage would set a tricky enemy moving again.
    if (type == PLAYER_DEATH_EVENT) {
        setVelocity(ov::Vector(0, 0));
        m_inFiringPosition = false;
        m_approaching = false;
        return 1;
    }
    if (type == ov::STEP_EVENT) {
        stepBehaviour();
        return 1;
    }
    return 0;
}

void Enemy::aimAtCentre(ov::Vector from) {
    const ov::Vector d = screenDirection(from, boundaryCentre());
    // At speed 0.3 straight down this gives 0.3 * 8 / 21, about 0.11 rows a step, which looks as
    // fast as 0.3 columns.
    setVelocity(ov::Vector(d.getX() * m_cruiseSpeed, cellAspect() * d.getY() * m_cruiseSpeed));
}

// The sprite, and the kind's own box if it has one.
void Enemy::showSprite(const char* label) {
    setSprite(label);
    const EnemyKindRecord& record = enemyKindRecord(m_kind);
    if (record.boxWidth > 0.0f) {
        setBox(ov::Box(ov::Vector(-record.boxWidth / 2.0f, -record.boxHeight / 2.0f),
                       record.boxWidth, record.boxHeight));
    }
}

void Enemy::stepBehaviour() {
    // Allows one hit until the next step, as onHit clears it again: two shots that touch between
    // two steps cost one health.
    m_hittable = true;
    const EnemyKindRecord& record = enemyKindRecord(m_kind);
    if (record.hitSprite != nullptr && m_hitFlash > 0) {
        --m_hitFlash;
        if (m_hitFlash == 0) {
            showSprite(record.sprite);
        }
    }
    switch (record.behaviour) {
        case Behaviour::SHOOTS:
            stepShooter();
            break;
        case Behaviour::ZIGZAG:
            stepTricky();
            break;
        case Behaviour::STRAIGHT:
            break;
    }
}

void Enemy::stepShooter() {
    const ov::DisplayManager& display = ov::DisplayManager::getInstance();
    const float cellWidth = display.getCellWidth();
    const float cellHeight = display.getCellHeight();
    const ov::Box boundary = ov::WorldManager::getInstance().getBoundary();
    // In pixels, except the boundary's corner, which is added as it is.
    const ov::Vector me(cellWidth * getPosition().getX(), cellHeight * getPosition().getY());
    const ov::Vector half = boundary.getHalfSize();
    const ov::Vector target = boundary.getCorner() + ov::Vector(cellWidth * half.getX(),
                                                                cellHeight * (half.getY() - 2.0f));
    const float distance = (target - me).getMagnitude();
    // Both limits must hold: a shooter 300 pixels straight above the target is within 325 but
    // flies on until the vertical gap is below 225.
    if (m_approaching && std::fabs(me.getY() - target.getY()) < 225.0f && distance < 325.0f) {
        setVelocity(ov::Vector(0, 0));
        m_approaching = false;
        m_inFiringPosition = true;
    }
    // Counts down during the approach too. The step that reaches 0 does not fire, so a delay of 75
    // puts shots 76 steps apart.
    if (m_fireCooldown > 0) {
        --m_fireCooldown;
    } else if (m_inFiringPosition) {
        fire();
    }
}

void Enemy::stepTricky() {
    // Counts from the enemy's creation, so one that has flown 15 steps makes its first turn in the
    // step it enters the zone.
    ++m_manoeuvreSteps;
    if (ov::boxIntersectsBox(ov::getWorldBox(this), INNER_ZONE)) {
        // Stays set, so a turn that carries the enemy back out does not stop the zig-zag.
        m_enteredZone = true;
    }
    if (m_enteredZone && m_approaching) {
        manoeuvre();
    }
}

void Enemy::fire() {
    m_fireCooldown = SHOOTER_FIRE_DELAY;
    playSound("enemy-bullet");
    ov::Vector d = screenDirection(getPosition(), boundaryCentre());
    // Half a cell width a step on screen; straight down that is about 0.19 rows.
    d.scale(0.5f);
    auto* shot = new EnemyBullet;
    shot->setVelocity(ov::Vector(d.getX(), cellAspect() * d.getY()));
    shot->setPosition(getPosition());
}

void Enemy::manoeuvre() {
    if (m_manoeuvreSteps < MANOEUVRE_INTERVAL || m_manoeuvreStage > 6) {
        return;
    }
    // The six turns leave the heading 45, -45, 0, -90, -45 and 45 degrees off the first one; stage
    // 6 aims afresh from wherever they led.
    if (m_manoeuvreStage < 6) {
        turn(MANOEUVRE_TURNS[m_manoeuvreStage]);
    } else {
        aimAtCentre(getPosition());
    }
    ++m_manoeuvreStage;
    m_manoeuvreSteps = 0;
}

// A velocity of 0.7 columns a step turned by 90 degrees becomes about 0.27 rows a step.
void Enemy::turn(float degrees) {
    const float aspect = cellAspect();
    const ov::Vector velocity = getVelocity();
    // Turned as it looks on screen, so the on-screen speed stays the same.
    const ov::Vector r =
        ov::rotateVector(ov::Vector(velocity.getX(), velocity.getY() / aspect), degrees);
    setVelocity(ov::Vector(r.getX(), aspect * r.getY()));
}

void Enemy::onHit(const ov::EventCollision& collision) {
    const bool firstIsShot = collision.getObject1()->getType() == "Bullet";
    const bool secondIsShot = collision.getObject2()->getType() == "Bullet";
    // An enemy already on its way out (killed, rammed, gone) takes no more hits.
    if ((!firstIsShot && !secondIsShot) || !m_hittable || m_removed) {
        return;
    }
    --m_health;
    m_hittable = false;
    // The cast rests on the type string alone, so whatever calls itself "Bullet" must derive from
    // Bullet.
    const auto* shot =
        static_cast<const Bullet*>(firstIsShot ? collision.getObject1() : collision.getObject2());
    const EnemyKindRecord& record = enemyKindRecord(m_kind);
    // The weapon number is checked before it indexes the table. A tough enemy otherwise flashes on
    // its first two hits and dies on the third.
    if (isWeapon(shot->getWeapon()) && WEAPONS[shot->getWeapon()].killsAtOnce) {
        m_health = 0;
    } else if (m_health > 0 && record.hitSprite != nullptr) {
        playSound(record.hitSound);
        showSprite(record.hitSprite);
        m_hitFlash = HIT_FLASH_STEPS;
    }
    if (m_health > 0) {
        return;
    }
    playSound("explode");
    blowUp();
}

void Enemy::blowUp() {
    auto* explosion = new Explosion("explosion");
    explosion->setPosition(getPosition());
    m_killed = true;
    remove();
}

// Deletion comes later, so m_removed keeps events that still arrive from hitting or blowing up the
// enemy again.
void Enemy::remove() {
    m_removed = true;
    ov::WorldManager::getInstance().markForDelete(this);
}
