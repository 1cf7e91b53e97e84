// Where the loop gets a step's input: the display's own (the live window, or the terminal),
// a replay, or a test's scripted player. A source also answers where the pointer is when an
// object asks.
#pragma once

#include "engine/loop/StepRecord.h"
#include "engine/media/InputManager.h"

namespace ov {

class InputSource : public PointerSource {
public:
    /// Fills `step` (empty on entry) with this step's input; a replay also gives the loop's
    /// recorded decisions. False when the source has no more to give: the game then ends as
    /// on Escape.
    virtual bool read(StepRecord& step) = 0;
};

}  // namespace ov
