// The instruments that play the score. A pitched instrument's layers give frequencies as
// ratios of the note and are held as long as the note; a drum's layers are heard as written.
#pragma once

#include <vector>

#include "tools/soundgen/Layer.h"

namespace soundgen {

struct Instrument {
    std::vector<Layer> layers;
    float hold = 1.0f;   // the share of a note's written length that it is held (pitched only)
    float level = 1.0f;  // its place in the mix
};

/// Repeats of the lead, each `delaySteps` later and `feedback` times quieter than the last.
struct Echo {
    int delaySteps = 3;
    float feedback = 0.0f;
    int repeats = 0;
};

struct Band {
    Instrument lead;
    Echo leadEcho;
    Instrument bass;
    Instrument arpeggio;
    Instrument kick;
    Instrument snare;
    Instrument hat;
    Instrument openHat;
    Instrument crash;
    float accent = 1.0f;  // level of an accented drum hit relative to a plain one
};

/// The band of the game's music.
const Band& gameBand();

}  // namespace soundgen
