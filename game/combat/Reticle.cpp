#include "game/combat/Reticle.h"

#include "engine/core/Events.h"
#include "engine/media/DisplayManager.h"
#include "engine/media/InputManager.h"
#include "engine/world/WorldManager.h"

Reticle::Reticle() {
    setType("Reticle");
    setSolidness(ov::INTANGIBLE);
    setAltitude(ov::MAX_ALTITUDE);
    // Where the pointer is, so that a click before any move aims there; without a pointer
    // in the window, the middle of the view.
    ov::Vector pointer = ov::WorldManager::getInstance().getView().getHalfSize();
    ov::InputManager::getInstance().getPointerPosition(pointer);
    setPosition(pointer);
}

int Reticle::handleEvent(const ov::Event* event) {
    if (event->getType() != ov::MOUSE_EVENT) {
        return 0;
    }
    const auto* mouse = static_cast<const ov::EventMouse*>(event);
    if (mouse->getMouseAction() != ov::MOVED) {
        return 0;
    }
    // Set directly, not moved: the reticle never collides and never leaves the world.
    setPosition(mouse->getMousePosition());
    return 1;
}

int Reticle::draw() {
    ov::DisplayManager::getInstance().drawCh(getPosition(), '+', ov::RED);
    return 0;
}
