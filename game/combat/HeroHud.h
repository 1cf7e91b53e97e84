// The ship's on-screen display: the shield status line in its frame and the weapon panel
// with names, ammunition counts and the selection mark. It draws from a snapshot of the
// ship's state that the ship hands it, and stays still in the window while the view shakes,
// because every position is taken from the view.
#pragma once

#include <array>

#include "engine/world/Animation.h"
#include "game/common/GameEvents.h"

namespace ov {
class Sprite;
}

/// What the display shows of the ship, as the ship is when it draws.
struct ShipStatus {
    /// One slot of the weapon panel.
    struct Slot {
        const char* name = "";
        bool endless = false;  // never runs out: "---" in place of a count
        int ammunition = 0;
        bool flashing = false;  // just picked up
    };
    int shieldIntegrity = 100;
    bool warningBlink = false;    // an empty shield's line is coral now, not red
    bool overloadNotice = false;  // "!!! SHIELD OVERLOADED !!!" in place of the shield line
    Weapon current = MISSILE;
    std::array<Slot, WEAPON_COUNT> weapons;
};

class HeroHud {
public:
    /// Looks up "hud-status", "hud-weapons" and "hud-selection"; a missing one is skipped.
    HeroHud();
    /// Draws the display for `status` and moves the selection mark's animation on.
    void draw(const ShipStatus& status);

private:
    void drawStatusLine(const ShipStatus& status, float cx, float top) const;
    void drawWeaponSlot(const ShipStatus& status, int slot, float cx, float bottom);

    ov::Sprite* m_statusSprite = nullptr;
    ov::Sprite* m_weaponsSprite = nullptr;
    ov::Animation m_selectionMark;
};
