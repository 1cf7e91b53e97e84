// A complete small game on Orvane: catch the falling stars with a paddle.
// Left and right arrows move the paddle, Escape quits. Build target: orvane_example.
#include <cstdlib>

#include "engine/core/Events.h"
#include "engine/core/LogManager.h"
#include "engine/loop/GameManager.h"
#include "engine/loop/RunPlan.h"
#include "engine/media/DisplayManager.h"
#include "engine/media/InputManager.h"
#include "engine/media/ResourceManager.h"
#include "engine/platform/ProgramEntry.h"
#include "engine/world/ViewObject.h"
#include "engine/world/WorldManager.h"

namespace {

// The score in the top right corner; it takes its number from view events.
ov::ViewObject* makeScore() {
    auto* score = new ov::ViewObject;
    score->setViewString("Caught");
    score->setLocation(ov::TOP_RIGHT);
    score->setColor(ov::YELLOW);
    return score;
}

// A star that falls from the top and tells the score when the paddle catches it.
class FallingStar : public ov::Object {
public:
    FallingStar() {
        setType("FallingStar");
        setSolidness(ov::SOFT);
        setPosition(ov::Vector(static_cast<float>(2 + std::rand() % 76), 0));
        setVelocity(ov::Vector(0, 0.2f + static_cast<float>(std::rand() % 5) / 20.0f));
    }
    int handleEvent(const ov::Event* event) override {
        if (event->getType() == ov::COLLISION_EVENT) {
            const auto* hit = static_cast<const ov::EventCollision*>(event);
            if (hit->getObject2()->getType() == "Catcher") {
                ov::EventView caught;
                caught.setTag("Caught");
                caught.setValue(1);
                caught.setDelta(true);
                ov::WorldManager::getInstance().onEvent(&caught);
                ov::WorldManager::getInstance().markForDelete(this);
            }
            return 1;
        }
        if (event->getType() == ov::OUT_EVENT) {
            ov::WorldManager::getInstance().markForDelete(this);
            return 1;
        }
        return 0;
    }
    int draw() override {
        return ov::DisplayManager::getInstance().drawCh(getPosition(), '*', ov::YELLOW);
    }
};

// The paddle: a sprite moved by the arrow keys; it also drops a new star now and then.
class Catcher : public ov::Object {
public:
    Catcher() {
        setType("Catcher");
        setSprite("catcher");  // sizes the box to the sprite
        setSolidness(ov::PASSIVE);
        setPosition(ov::Vector(40, 21));
    }
    int handleEvent(const ov::Event* event) override {
        if (event->getType() == ov::STEP_EVENT) {
            move();
            if (std::rand() % 15 == 0) {
                new FallingStar;
            }
            return 1;
        }
        if (event->getType() != ov::KEYBOARD_EVENT) {
            return 0;
        }
        const auto* key = static_cast<const ov::EventKeyboard*>(event);
        const int action = key->getKeyboardAction();
        if (key->getKey() == ov::ESCAPE && action == ov::KEY_PRESSED) {
            ov::GameManager::getInstance().setGameOver(true);
        } else if (action == ov::KEY_PRESSED || action == ov::KEY_DOWN) {
            // Held, or pressed: a terminal that reports no releases sends one press for each
            // of its key repeats. A step's press and hold move the paddle once.
            if (key->getKey() == ov::LEFTARROW || key->getKey() == ov::RIGHTARROW) {
                m_step = key->getKey() == ov::LEFTARROW ? -1.5f : 1.5f;
            }
        }
        return 1;
    }

private:
    // The step's move, made once the step's keys are in.
    void move() {
        const float x = getPosition().getX() + m_step;
        if (m_step != 0.0f && x > 3 && x < 77) {
            setPosition(ov::Vector(x, getPosition().getY()));
        }
        m_step = 0.0f;
    }

    float m_step = 0.0f;
};

}  // namespace

int ov::programEntry(int, char**) {
    ov::DisplayManager::getInstance().setTitle("Catcher");
    // CATCHER_RECORD=FILE records the game, CATCHER_REPLAY=FILE plays it back.
    ov::RunPlan plan = ov::RunPlan::fromEnvironment("CATCHER");
    std::srand(plan.getSeed());
    ov::GameManager& game = ov::GameManager::getInstance();
    if (game.startUp() != 0) {
        game.shutDown();
        return 1;
    }
    plan.start();
    ov::LogManager::getInstance().setFlush(true);  // the log is complete even if the game is killed
    ov::ResourceManager::getInstance().loadSprite("catcher.txt", "catcher");
    makeScore();
    new Catcher;
    game.run();
    game.shutDown();
    return 0;
}
