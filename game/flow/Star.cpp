#include "game/flow/Star.h"

#include <cstdlib>

#include "engine/core/Events.h"
#include "engine/core/Utility.h"
#include "engine/world/WorldManager.h"

namespace {

const int STAR_KINDS = 3;
const int STAR_FRAMES = 3;
const int STAR_SPEEDS = 3;
const float STAR_SPEED_DIVISOR = 200.0f;

// rand() % extent, 0 for a world of no extent; rand is called either way, so the sequence
// of choices does not depend on the world's size.
int randomBelow(float extent) {
    const int draw = std::rand();
    const int cells = static_cast<int>(extent);
    return cells > 0 ? draw % cells : 0;
}

}  // namespace

Star::Star() {
    setSprite("star" + ov::toString(std::rand() % STAR_KINDS));
    setType("Star");
    setSolidness(ov::INTANGIBLE);
    const int speed = std::rand() % STAR_SPEEDS;
    setVelocity(ov::Vector(0.0f, static_cast<float>(-(speed + 1)) / STAR_SPEED_DIVISOR));
    setAltitude(0);
    const ov::Box boundary = ov::WorldManager::getInstance().getBoundary();
    const int y = randomBelow(boundary.getVertical());
    const float x = randomColumn();
    setPosition(ov::Vector(x, static_cast<float>(y)));
    animation().setIndex(std::rand() % STAR_FRAMES);
}

int Star::handleEvent(const ov::Event* event) {
    if (event->getType() != ov::OUT_EVENT) {
        return 0;
    }
    // Two rows below the boundary's lower edge: it drifts back in without an out event.
    const ov::Box boundary = ov::WorldManager::getInstance().getBoundary();
    setPosition(ov::Vector(randomColumn(), boundary.getVertical()));
    return 1;
}

// A whole column of the boundary, measured from its left edge: a column counted from 0
// alone would put the last few stars wholly right of the world, where they never wrap.
float Star::randomColumn() {
    const ov::Box boundary = ov::WorldManager::getInstance().getBoundary();
    const int column = randomBelow(boundary.getHorizontal());
    return boundary.getCorner().getX() + static_cast<float>(column);
}
