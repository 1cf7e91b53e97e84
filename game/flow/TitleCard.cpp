/*
 * Shows one centred picture and turns a press of Escape into the engine's game-over flag; other
 * keyboard events are accepted without effect.
 */
#include "game/flow/TitleCard.h"

#include "engine/core/Events.h"
#include "engine/media/InputManager.h"
#include "engine/world/GameManager.h"

TitleCard::TitleCard() {
    setType("TitleCard");
    setSprite("gamestart");
    setLocation(ov::CENTER_CENTER);
}

int TitleCard::handleEvent(const ov::Event* event) {
    if (event->getType() != ov::KEYBOARD_EVENT) {
        return 0;
    }
    // The cast relies on the type check above, which lets only keyboard events through.
    const auto* keyboard = static_cast<const ov::EventKeyboard*>(event);
    if (keyboard->getKeyboardAction() == ov::KEY_PRESSED && keyboard->getKey() == ov::ESCAPE) {
        ov::GameManager::getInstance().setGameOver(true);
    }
    return 1;
}

int TitleCard::draw() {
    Object::draw();
    return 0;
}
