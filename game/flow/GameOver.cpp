/*
 * Holds a picture for a fixed number of steps, then hands over to the name entry. The constructor
 * sets the countdown, step events run it down and mark the object, and the destructor makes the
 * next screen, which therefore appears only once this one is deleted.
 */
#include "game/flow/GameOver.h"

#include "engine/core/Events.h"
#include "engine/loop/GameManager.h"
#include "engine/media/Sprite.h"
#include "engine/world/WorldManager.h"
#include "game/common/Sounds.h"
#include "game/flow/GameMusic.h"
#include "game/flow/InputPlayerName.h"

namespace {

constexpr int STEPS_PER_FRAME = 6;

}  // namespace

GameOver::GameOver(int wavesSurvived) : m_wavesSurvived(wavesSurvived) {
    setType("GameOver");
    // Without the sprite the count stays 0 and the first step event ends the screen; with 10
    // frames it would last 60 steps.
    if (setSprite("gameover") == 0) {
        m_remainingSteps = getAnimation().getSprite()->getFrameCount() * STEPS_PER_FRAME;
    }
    setLocation(ov::CENTER_CENTER);
    playSound("hero-died");
    ov::WorldManager::getInstance().deleteObjectsOfType("WaveController");
}

void showGameOver(int wavesSurvived) {
    new GameOver(wavesSurvived);
}

GameOver::~GameOver() {
    // At shut-down the world is emptying: no music, and no name entry that nobody sees.
    if (ov::GameManager::getInstance().getGameOver()) {
        return;
    }
    startGameMusic();
    new InputPlayerName(m_wavesSurvived);
}

int GameOver::handleEvent(const ov::Event* event) {
    if (event->getType() != ov::STEP_EVENT) {
        return 0;
    }
    --m_remainingSteps;
    if (m_remainingSteps <= 0 && !m_done) {
        m_done = true;
        ov::WorldManager::getInstance().markForDelete(this);
    }
    return 1;
}

int GameOver::draw() {
    Object::draw();
    return 0;
}
