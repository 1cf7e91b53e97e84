// Where the input manager gets a step's input: the live window, or a replay.
#pragma once

#include "engine/media/StepInput.h"

namespace ov {

class InputSource {
public:
    virtual ~InputSource() = default;
    /// Fills `input` (empty on entry) with this step's input. False when the source has no
    /// more to give: the game then ends as on Escape.
    virtual bool read(StepInput& input) = 0;
    /// Sets where the pointer is now (`pointerRead` and `pointer`) in this step's input.
    virtual void readPointer(StepInput& input) = 0;
};

}  // namespace ov
