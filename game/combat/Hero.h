// The player's ship. It sits still a little above the centre of the world, turns towards
// the reticle that follows the mouse, and fires the selected one of six weapons while the
// left button is held. Its shield takes the hits: every touch by an enemy or an enemy
// bullet costs 10, the hit that empties it is survived, the next one destroys the ship.
// An overload spends 15 to destroy every enemy and enemy bullet. It also draws the HUD.
#pragma once

#include "engine/core/Vector.h"
#include "engine/world/Object.h"
#include "engine/world/ObjectHandle.h"
#include "game/combat/Arsenal.h"
#include "game/combat/HeroHud.h"
#include "game/common/GameEvents.h"

namespace ov {
class EventCollision;
class EventKeyboard;
class EventMouse;
}  // namespace ov

class Bomb;
class Reticle;

/// What follows the ship's destruction, given the waves survived: the game-over screen,
/// which belongs to the screens above this room.
using GameEnding = void (*)(int wavesSurvived);

class Hero : public ov::Object {
public:
    /// The ship at its place, its reticle, its HUD sprites and its six weapons; `ending`
    /// (none: nothing) follows its destruction.
    explicit Hero(GameEnding ending = nullptr);
    /// The ship's death: `ending`, the wreck's explosions, EventPlayerDeath. At shut-down
    /// it makes nothing.
    ~Hero() override;
    /// Keyboard, mouse, step, collision and "ammo" events; 1 for those, else 0.
    int handleEvent(const ov::Event* event) override;
    /// The ship and the whole HUD: shield line, weapon panel, selection mark; 0.
    int draw() override;

    /// Fires the current weapon from `start` towards `target`, if it has ammunition.
    void fireWeapon(ov::Vector target, ov::Vector start);
    /// Plays "switch-weapon" and selects `weapon`, also when it is empty or already selected.
    void switchWeapon(int weapon);
    /// Spends 15 shield to destroy every enemy and enemy bullet; blocked while its flash is on.
    void overloadShield();
    /// A touch by an enemy or an enemy bullet; anything else is ignored.
    void onCollision(const ov::EventCollision& collision);

    /// The ship's reticle; null once it is gone (at the fatal hit).
    Reticle* getReticle() const { return m_reticle.get(); }
    /// The six weapons, their ammunition and the selected one.
    const Arsenal& getArsenal() const { return m_arsenal; }
    /// The bomb in flight, or null.
    Bomb* getBombInFlight() const { return m_arsenal.getBombInFlight(); }
    bool isFlashing() const { return m_flashing; }
    int getShieldIntegrity() const { return m_shieldIntegrity; }
    int getLastChance() const { return m_lastChance; }
    bool getWarningBlink() const { return m_warningBlink; }
    /// What the HUD shows of the ship now.
    ShipStatus getStatus() const;
    ov::Vector getMuzzle() const { return m_muzzle; }
    /// Waves survived as the wave controller counted them at the fatal hit; -1 before it.
    int getWavesAtDeath() const { return m_wavesAtDeath; }

private:
    void onKeyboard(const ov::EventKeyboard& keyboard);
    void onMouse(const ov::EventMouse& mouse);
    void step();
    void stepHitSprite();
    void stepFlash();
    void turnToReticle();
    void launchBomb(Weapon weapon, ov::Vector start, ov::Vector velocity);
    void resetBox();
    void showSprite(const char* label);
    void destroy(const ov::EventCollision& collision);
    int wavesSurvived() const;
    void makeWreck() const;

    GameEnding m_ending;
    ov::ObjectHandle<Reticle> m_reticle;
    bool m_firing = false;       // the button is held
    bool m_pressUnseen = false;  // pressed since the last step
    int m_aimFrame = 0;          // the frame the last turn chose
    int m_shotCooldown = 0;
    bool m_flashing = false;
    int m_flashSteps = 0;
    int m_overloadNoticeSteps = 0;
    int m_shieldIntegrity = 100;
    int m_lastChance = 1;
    bool m_wasHit = false;
    int m_hitSpriteSteps = 0;
    int m_outOfAmmoCooldown = 0;
    bool m_warningBlink = false;
    int m_blinkSteps = 30;
    ov::Vector m_muzzle;
    Arsenal m_arsenal;
    HeroHud m_hud;
    int m_wavesAtDeath = -1;
};
