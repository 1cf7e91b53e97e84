// The ship's on-screen display: the shield status line in its frame and the weapon panel
// with names, ammunition counts and the selection mark. It stays still in the window while
// the view shakes, because every position is taken from the view.
#pragma once

#include "engine/world/Animation.h"

namespace ov {
class Sprite;
}

class Hero;

class HeroHud {
public:
    /// Looks up "hud-status", "hud-weapons" and "hud-selection"; a missing one is skipped.
    HeroHud();
    /// Draws the display for the ship's state and moves the selection mark's animation on.
    void draw(const Hero& hero);

private:
    void drawStatusLine(const Hero& hero, float cx, float top) const;
    void drawWeaponSlot(const Hero& hero, int slot, float cx, float bottom);

    ov::Sprite* m_statusSprite = nullptr;
    ov::Sprite* m_weaponsSprite = nullptr;
    ov::Animation m_selectionMark;
};
