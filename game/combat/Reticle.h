// The aiming point: a red '+' that follows the mouse pointer. The ship makes one per game.
#pragma once

#include "engine/world/Object.h"

class Reticle : public ov::Object {
public:
    /// At the pointer (at the centre of the view when the pointer is not in the window), on
    /// the top layer, touching nothing.
    Reticle();
    /// Follows pointer moves; 1 for those, 0 for everything else.
    int handleEvent(const ov::Event* event) override;
    /// A red '+' at its position; 0.
    int draw() override;
};
