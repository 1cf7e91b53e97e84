// One loop step as a recording keeps it: the step's input, and the loop's two decisions that
// depend on the clock or on a signal (whether the step was drawn, whether Ctrl-C or SIGTERM
// ended the game after it). A recording is one of these per step, so that a replay takes
// exactly the same input and decisions.
#pragma once

#include "engine/media/StepInput.h"

namespace ov {

struct StepRecord : StepInput {
    bool drawn = true;     // the loop drew the step (it was not late)
    bool stopped = false;  // Ctrl-C or SIGTERM ended the game after the step
};

}  // namespace ov
