#include "game/combat/Hero.h"

#include "engine/core/Events.h"
#include "engine/core/Utility.h"
#include "engine/loop/GameManager.h"
#include "engine/media/DisplayManager.h"
#include "engine/media/InputManager.h"
#include "engine/world/WorldManager.h"
#include "game/combat/Bomb.h"
#include "game/combat/Bullet.h"
#include "game/combat/CellProportions.h"
#include "game/combat/Enemy.h"
#include "game/combat/Explosion.h"
#include "game/combat/Reticle.h"
#include "game/combat/Shots.h"
#include "game/combat/WaveController.h"
#include "game/common/Sounds.h"

namespace {

constexpr int SHIELD_HIT_COST = 10;
constexpr int OVERLOAD_COST = 15;
constexpr int OVERLOAD_FLASH_STEPS = 12;
constexpr int OVERLOAD_NOTICE_STEPS = 25;
constexpr int HIT_SPRITE_STEPS = 3;
constexpr int WARNING_BLINK_STEPS = 30;
constexpr int OUT_OF_AMMO_SOUND_STEPS = 15;
constexpr int SHIP_FRAME_CENTRE = 2;
// Held fire sets the bomb off by itself once this many steps of its delay have passed.
constexpr int BOMB_FUSE_STEPS = 10;

}  // namespace

Hero::Hero(GameEnding ending) : m_ending(ending) {
    showSprite("player");
    // The aim picks the frame; the animation never moves on by itself.
    animation().setSlowdownCount(-1);
    resetBox();
    setType("Hero");
    // One row above the middle, so that the ship's nose points at the centre.
    setPosition(ov::WorldManager::getInstance().getBoundary().getCenter() + ov::Vector(0, -1));
    setAltitude(4);
    // It never moves, but the world must still find what touches it every step.
    setCollideWhenStill(true);
    m_reticle = ov::ObjectHandle<Reticle>(new Reticle);
    m_muzzle = getPosition();
}

Hero::~Hero() {
    ov::DisplayManager::getInstance().setBackgroundColor(ov::BLACK);
    // At shut-down the world is emptying: a game-over screen or a wreck made now would
    // never be shown.
    if (ov::GameManager::getInstance().getGameOver()) {
        return;
    }
    if (m_ending != nullptr) {
        m_ending(wavesSurvived());
    }
    makeWreck();
    const EventPlayerDeath death;
    ov::WorldManager::getInstance().onEvent(&death);
}

int Hero::wavesSurvived() const {
    if (m_wavesAtDeath >= 0) {
        return m_wavesAtDeath;
    }
    // Removed without a fatal hit: the count as it stands now.
    const WaveController* controller = WaveController::running();
    return controller != nullptr ? controller->getWavesSurvived() : 0;
}

void Hero::makeWreck() const {
    const int offsetsX[] = {-14, -7, 0, 7, 14};
    const int offsetsY[] = {-6, -3, 0, 3, 6};
    for (int dx : offsetsX) {
        for (int dy : offsetsY) {
            if ((dx == -14 || dx == 14) && (dy == -6 || dy == 6)) {
                continue;
            }
            auto* explosion = new Explosion("explosion");
            explosion->setPosition(getPosition() +
                                   ov::Vector(static_cast<float>(dx), static_cast<float>(dy)));
        }
    }
}

int Hero::draw() {
    // The HUD is drawn even when the ship's own sprite is missing.
    Object::draw();
    m_hud.draw(getStatus());
    return 0;
}

ShipStatus Hero::getStatus() const {
    ShipStatus status;
    status.shieldIntegrity = m_shieldIntegrity;
    status.warningBlink = m_warningBlink;
    status.overloadNotice = m_overloadNoticeSteps > 0;
    status.current = m_arsenal.getCurrent();
    for (int weapon = 0; weapon < WEAPON_COUNT; ++weapon) {
        status.weapons[static_cast<std::size_t>(weapon)] = {
            WEAPONS[weapon].name, WEAPONS[weapon].endless, m_arsenal.getAmmunition(weapon),
            m_arsenal.getPickupFlash(weapon) > 0};
    }
    return status;
}

int Hero::handleEvent(const ov::Event* event) {
    const std::string type = event->getType();
    if (type == ov::KEYBOARD_EVENT) {
        onKeyboard(*static_cast<const ov::EventKeyboard*>(event));
    } else if (type == ov::MOUSE_EVENT) {
        onMouse(*static_cast<const ov::EventMouse*>(event));
    } else if (type == ov::STEP_EVENT) {
        step();
    } else if (type == ov::COLLISION_EVENT) {
        onCollision(*static_cast<const ov::EventCollision*>(event));
    } else if (type == AMMO_EVENT) {
        const auto* ammo = static_cast<const EventAmmo*>(event);
        m_arsenal.collect(ammo->getWeapon(), ammo->getAmount());
    } else {
        return 0;
    }
    return 1;
}

void Hero::onKeyboard(const ov::EventKeyboard& keyboard) {
    if (keyboard.getKeyboardAction() != ov::KEY_PRESSED) {
        return;
    }
    const int key = keyboard.getKey();
    if (key == ov::SPACE) {
        overloadShield();
    } else if (key == ov::ESCAPE) {
        ov::GameManager::getInstance().setGameOver(true);
    } else if (key == ov::LEFTARROW || key == ov::A) {
        switchWeapon(m_arsenal.previous());
    } else if (key == ov::RIGHTARROW || key == ov::D) {
        switchWeapon(m_arsenal.next());
    } else if (key >= ov::NUM1 && key < ov::NUM1 + WEAPON_COUNT) {
        switchWeapon(key - ov::NUM1);
    }
}

void Hero::onMouse(const ov::EventMouse& mouse) {
    if (mouse.getMouseButton() == ov::LEFT) {
        if (mouse.getMouseAction() == ov::CLICKED) {
            m_firing = true;
            m_pressUnseen = true;
        } else if (mouse.getMouseAction() == ov::RELEASED) {
            m_firing = false;
        }
    }
    if (mouse.getMouseAction() == ov::SCROLLED && m_arsenal.scroll(mouse.getScrollDelta())) {
        playSound("switch-weapon");
    }
}

void Hero::switchWeapon(int weapon) {
    if (m_arsenal.select(weapon)) {
        playSound("switch-weapon");
    }
}

void Hero::step() {
    m_arsenal.step();
    if (m_shieldIntegrity <= 0) {
        --m_blinkSteps;
        if (m_blinkSteps <= 0) {
            m_warningBlink = !m_warningBlink;
            m_blinkSteps = WARNING_BLINK_STEPS;
        }
    }
    stepHitSprite();
    resetBox();
    stepFlash();
    if (m_shotCooldown > 0) {
        --m_shotCooldown;
    }
    // A press counts for the step after it even when its release came in the same input
    // pass (a quick click, a touchpad's tap): it gives the shot one held step would give.
    const bool firing = m_firing || m_pressUnseen;
    m_pressUnseen = false;
    // Without a reticle (deleted at the fatal hit) there is nothing to aim at.
    const Reticle* reticle = getReticle();
    if (firing && reticle != nullptr) {
        const WeaponRecord& current = weaponRecord(m_arsenal.getCurrent());
        Bomb* bomb = getBombInFlight();
        if (m_shotCooldown <= 0) {
            fireWeapon(reticle->getPosition(), m_muzzle);
        } else if (bomb != nullptr && current.projectile == Projectile::BOMB &&
                   m_shotCooldown < current.fireDelay - BOMB_FUSE_STEPS) {
            bomb->detonate();
        }
    }
    if (m_outOfAmmoCooldown > 0) {
        --m_outOfAmmoCooldown;
    }
    turnToReticle();
}

void Hero::stepHitSprite() {
    if (m_wasHit) {
        showSprite("player-hit");
        --m_hitSpriteSteps;
    }
    // "<= 0", so that a countdown that ever ran below zero cannot stick there.
    if (m_hitSpriteSteps <= 0) {
        showSprite(m_shieldIntegrity > 0 ? "player" : "player-no-shield");
        m_hitSpriteSteps = HIT_SPRITE_STEPS;
        m_wasHit = false;
    }
}

void Hero::stepFlash() {
    if (m_flashing) {
        if (m_flashSteps > 0) {
            --m_flashSteps;
        }
        if (m_flashSteps == 0) {
            ov::DisplayManager::getInstance().setBackgroundColor(ov::BLACK);
            m_flashing = false;
        }
    }
    if (m_overloadNoticeSteps > 0) {
        --m_overloadNoticeSteps;
    }
}

void Hero::turnToReticle() {
    const Reticle* reticle = getReticle();
    if (reticle == nullptr) {
        return;
    }
    const float hx = getPosition().getX();
    const float rx = reticle->getPosition().getX();
    int frame = SHIP_FRAME_CENTRE;
    if (rx < hx - 8.0f) {
        frame = 0;
    } else if (rx < hx - 3.0f) {
        frame = 1;
    } else if (rx > hx + 8.0f) {
        frame = 4;
    } else if (rx > hx + 3.0f) {
        frame = 3;
    }
    m_aimFrame = frame;
    animation().setIndex(frame);
}

void Hero::fireWeapon(ov::Vector target, ov::Vector start) {
    const Weapon weapon = m_arsenal.getCurrent();
    if (!m_arsenal.takeShot()) {
        if (m_outOfAmmoCooldown <= 0) {
            playSound("out-of-ammo");
            m_outOfAmmoCooldown = OUT_OF_AMMO_SOUND_STEPS;
        }
        return;
    }
    const WeaponRecord& record = weaponRecord(weapon);
    m_shotCooldown = record.fireDelay;
    // The shot that sets off the bomb in flight makes no launch sound.
    if (!(record.projectile == Projectile::BOMB && getBombInFlight() != nullptr)) {
        playSound(record.sound);
    }
    const ov::Vector aim = aimVelocity(target, start);
    switch (record.projectile) {
        case Projectile::FAN:
            fireFan(weapon, start, target - start);
            break;
        case Projectile::BOMB:
            launchBomb(weapon, start, scaled(aim, record.speed));
            break;
        case Projectile::BULLET:
        case Projectile::LASER:
            fireShot(weapon, start, aim);
            break;
    }
}

void Hero::launchBomb(Weapon weapon, ov::Vector start, ov::Vector velocity) {
    // A second shot sets the bomb in flight off instead, and costs nothing.
    if (Bomb* flying = getBombInFlight()) {
        m_arsenal.giveBack(weapon);
        flying->detonate();
        return;
    }
    auto* bomb = new Bomb;
    bomb->setSprite(weaponRecord(weapon).shotSprite);
    launch(bomb, start, velocity);
    // A still bomb is removed at once by launch: it never becomes the bomb in flight.
    if (velocity != ov::Vector(0, 0)) {
        m_arsenal.setBombInFlight(bomb);
    }
}

void Hero::overloadShield() {
    if (m_flashSteps > 0) {
        return;
    }
    if (m_shieldIntegrity <= 0) {
        playSound("shield-error");
        return;
    }
    m_flashing = true;
    m_flashSteps = OVERLOAD_FLASH_STEPS;
    m_overloadNoticeSteps = OVERLOAD_NOTICE_STEPS;
    ov::DisplayManager::getInstance().setBackgroundColor(ov::TEAL);
    if (m_shieldIntegrity > OVERLOAD_COST) {
        m_shieldIntegrity -= OVERLOAD_COST;
    } else {
        // An emptied shield gives no extra hit.
        m_shieldIntegrity = 0;
        m_lastChance = 0;
        showSprite("player-no-shield");
        resetBox();
    }
    const EventOverloadShield overload;
    ov::WorldManager::getInstance().onEvent(&overload);
    playSound("shield-overload");
}

void Hero::onCollision(const ov::EventCollision& collision) {
    if (!involvesEnemyOrEnemyBullet(collision)) {
        return;
    }
    const EventShake shake;
    ov::WorldManager::getInstance().onEvent(&shake);
    m_wasHit = true;
    bool survived = true;
    if (m_shieldIntegrity > SHIELD_HIT_COST) {
        m_shieldIntegrity -= SHIELD_HIT_COST;
    } else {
        m_shieldIntegrity = 0;
        survived = m_lastChance == 1;
    }
    if (survived) {
        playSound("shield-hit");
        // An enemy that rams the ship is destroyed; an enemy bullet removes itself.
        for (ov::Object* other : {collision.getObject1(), collision.getObject2()}) {
            if (other->getType() == "Enemy") {
                static_cast<Enemy*>(other)->remove();
            }
        }
    }
    if (m_shieldIntegrity > 0) {
        return;
    }
    showSprite("player-no-shield");
    resetBox();
    if (m_lastChance > 0) {
        m_lastChance = 0;
        return;
    }
    destroy(collision);
}

void Hero::destroy(const ov::EventCollision& collision) {
    ov::WorldManager& world = ov::WorldManager::getInstance();
    // The waves survived are those counted now, not one step later when the ship is
    // deleted and the next wave may have begun.
    const WaveController* controller = WaveController::running();
    if (controller != nullptr && m_wavesAtDeath < 0) {
        m_wavesAtDeath = controller->getWavesSurvived();
    }
    for (ov::Object* other : {collision.getObject1(), collision.getObject2()}) {
        if (other->getType() == "Enemy") {
            static_cast<Enemy*>(other)->remove();
        } else {
            world.markForDelete(other);
        }
    }
    // The reticle goes at once; the ship lives to the next deletion pass without it.
    world.deleteObjectsOfType("Reticle");
}

void Hero::resetBox() {
    setBox(ov::Box(ov::Vector(-5.0f, -2.25f), 10.0f, 4.0f));
}

void Hero::showSprite(const char* label) {
    // A new sprite starts at frame 0; the ship keeps facing where it aimed.
    setSprite(label);
    animation().setIndex(m_aimFrame);
}
