/*
 * Keeps the count in a plain int, which needs no destruction at exit.
 */
#include "engine/core/StepCount.h"

namespace ov {

namespace {

int g_elapsedSteps = 0;

}  // namespace

int elapsedSteps() {
    return g_elapsedSteps;
}

void setElapsedSteps(int steps) {
    g_elapsedSteps = steps;
}

}  // namespace ov
