/*
 * Paints the ship's panel over the view from a ShipStatus that the caller passes in. The
 * constructor looks the sprites up once and keeps the pointers. On each call, draw takes a centre
 * column, a top and a bottom from the current view and hands them to two helpers, which place
 * their texts relative to them. The selection mark's animation is the only state that moves on
 * between calls.
 */
#include "game/combat/HeroHud.h"

#include <string>

#include "engine/core/Utility.h"
#include "engine/media/DisplayManager.h"
#include "engine/media/ResourceManager.h"
#include "engine/media/Sprite.h"
#include "engine/world/WorldManager.h"

HeroHud::HeroHud() {
    ov::ResourceManager& resources = ov::ResourceManager::getInstance();
    m_statusSprite = resources.getSprite("hud-status");
    m_weaponsSprite = resources.getSprite("hud-weapons");
    ov::Sprite* selection = resources.getSprite("hud-selection");
    m_selectionMark.setSprite(selection);
    if (selection != nullptr) {
        m_selectionMark.setName(selection->getLabel());
    }
}

void HeroHud::draw(const ShipStatus& status) {
    const ov::Box view = ov::WorldManager::getInstance().getView();
    const float cx = view.getCenter().getX();
    const float top = view.getCorner().getY();
    const float bottom = top + view.getVertical();
    if (m_statusSprite != nullptr) {
        m_statusSprite->drawFrame(0, ov::Vector(cx, top + 2.0f));
    }
    if (m_weaponsSprite != nullptr) {
        m_weaponsSprite->drawFrame(0, ov::Vector(cx, bottom - 3.0f));
    }
    drawStatusLine(status, cx, top);
    for (int slot = 0; slot < WEAPON_COUNT; ++slot) {
        drawWeaponSlot(status, slot, cx, bottom);
    }
}

void HeroHud::drawStatusLine(const ShipStatus& status, float cx, float top) const {
    const int shield = status.shieldIntegrity;
    std::string text = "SHIELD INTEGRITY: " + ov::toString(shield) + "%";
    ov::Color color = ov::CYAN;
    if (shield <= 0) {
        color = status.warningBlink ? ov::CORAL : ov::RED;
    }
    // Tested last, so that the notice replaces both the text and the colour, even the red or coral
    // of an empty shield.
    if (status.overloadNotice) {
        text = "!!! SHIELD OVERLOADED !!!";
        color = ov::YELLOW;
    }
    ov::DisplayManager::getInstance().drawString(ov::Vector(cx, top + 0.5f), text, color);
}

namespace {

// Texts of even length sit half a cell right, so that odd and even ones share a centre.
float evenShift(const std::string& text) {
    return text.size() % 2 == 0 ? 0.5f : 0.0f;
}

}  // namespace

void HeroHud::drawWeaponSlot(const ShipStatus& status, int slot, float cx, float bottom) {
    ov::DisplayManager& display = ov::DisplayManager::getInstance();
    const ShipStatus::Slot& weapon = status.weapons[static_cast<std::size_t>(slot)];
    // Slots stand ten cells apart, evenly about the centre: with cx at 60, left runs from 34.5 for
    // slot 0 to 84.5 for slot 5. The half cell taken off here comes back through evenShift for
    // even texts and through the mark's own 0.5.
    const float left = cx - 25.0f + 10.0f * static_cast<float>(slot) - 0.5f;
    ov::Color color = ov::WHITE;
    if (slot == status.current) {
        // Animation::draw skips a missing sprite.
        m_selectionMark.draw(ov::Vector(left + 0.5f, bottom - 3.5f));
        color = ov::YELLOW;
    }
    if (weapon.flashing) {
        color = ov::ORANGE;
    }
    const std::string name = weapon.name;
    display.drawString(ov::Vector(left + evenShift(name), bottom - 2.5f), name, color);
    std::string count = "---";
    if (!weapon.endless) {
        count = ov::toString(weapon.ammunition);
        if (weapon.ammunition <= 0) {
            // The name is already drawn, so red reaches the count alone.
            color = ov::RED;
        }
    }
    display.drawString(ov::Vector(left + evenShift(count), bottom - 1.5f), count, color);
}
