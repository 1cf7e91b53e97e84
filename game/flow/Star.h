// One star of the backdrop: a dot that drifts slowly up beneath everything and comes back
// in below the world when it has left at the top. Every choice is taken with rand, in a
// fixed order, so one seed always gives the same field.
#pragma once

#include "engine/world/Object.h"

constexpr int STAR_COUNT = 32;

class Star : public ov::Object {
public:
    /// A random sprite, speed, cell and first frame, on the bottom layer, touching nothing.
    Star();
    /// Wraps to just below the world at a new random column when it has left; 1 for
    /// "ov::out", 0 for every other event.
    int handleEvent(const ov::Event* event) override;

private:
    static float randomColumn();
};
