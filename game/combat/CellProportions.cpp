/*
 * Divides in whole pixels, so 1024 / 120 gives 8 and 768 / 36 gives 21.
 */
#include "game/combat/CellProportions.h"

#include "engine/media/DisplayManager.h"

float cellAspect() {
    const ov::DisplayManager& display = ov::DisplayManager::getInstance();
    if (display.getHorizontal() <= 0 || display.getVertical() <= 0) {
        return 1.0f;
    }
    const int width = display.getHorizontalPixels() / display.getHorizontal();
    const int height = display.getVerticalPixels() / display.getVertical();
    // With more rows than pixels the division gives 0, which must not become the divisor.
    if (height == 0) {
        return 1.0f;
    }
    return static_cast<float>(width) / static_cast<float>(height);
}
