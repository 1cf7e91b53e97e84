// "Vector Run": A minor at 150 beats a minute, 24 bars (38.4 s) in three sections of eight.
//   A  bars 1-8    the theme over Am F G E, pumping octave bass.
//   B  bars 9-16   the theme's answer over Dm Am F E, galloping bass, busier hats, arpeggio.
//   C  bars 17-24  a breakdown that builds back up, then a run of sixteenths into bar 1.
// The E major chord (G# from A harmonic minor) gives each phrase its pull back to A.
#include "tools/soundgen/Score.h"

namespace soundgen {

namespace {

// The tables are laid out by hand, so that the steps of every lane line up.
// clang-format off
Score buildScore() {
    Score score;
    score.tempo = 150.0f;
    score.stepsPerBeat = 4;
    score.stepsPerBar = 16;
    score.chords = {
        {"Am", "A2", true},
        {"Dm", "D2", true},
        {"F", "F2", false},
        {"G", "G2", false},
        {"E", "E2", false},  // the major chord on the fifth: G# pulls back to A
    };
    score.bassRhythms = {
        //           1...2...3...4...
        {"pump",    "1.8.1.8.1.8.1.8."},
        {"gallop",  "1.11.11.1.11.185"},
        {"hold",    "1-------5-------"},
        {"climb",   "1.1.3.3.5.5.8.8."},
    };
    score.drumPatterns = {
        //           kick                snare               hi-hat
        //           1...2...3...4...    1...2...3...4...    1...2...3...4...
        {"beat",    "x...x...x...x...", "....X.......X...", "x.x.x.x.x.x.x.o."},
        {"fill",    "x...x...x...x.x.", "....X...x.x.XxXX", "x.x.x.x.x.x....."},
        {"drive",   "x...x...x...x..x", "....X.......X...", "xxXxxxXxxxXxxxXo"},
        {"sparse",  "x.........x.....", "................", "..x...x...x...x."},
        {"build",   "x...x...x...x...", "x.x.x.x.xxxxXXXX", "x.x.x.x.x.x.x.x."},
    };
    score.bars = {
        // chord  lead line                                     bass      drums    arpeggio crash
        // A: the theme.
        {"Am",  "A4:3 A4:1 C5:2 E5:2 A5:4 G5:2 E5:2",           "pump",   "beat",  false, true},
        {"F",   "F5:3 E5:1 C5:2 A4:2 C5:4 -:2 A4:2",            "pump",   "beat",  false, false},
        {"G",   "G4:3 B4:1 D5:2 G5:2 F5:4 E5:2 D5:2",           "pump",   "beat",  false, false},
        {"E",   "E5:4 G#4:2 B4:2 E5:6 -:2",                     "pump",   "beat",  false, false},
        {"Am",  "A4:3 A4:1 C5:2 E5:2 A5:4 B5:2 C6:2",           "pump",   "beat",  false, false},
        {"F",   "C6:3 B5:1 A5:2 F5:2 A5:4 G5:2 F5:2",           "pump",   "beat",  false, false},
        {"G",   "D5:2 G5:2 B5:2 D6:2 C6:2 B5:2 A5:2 G5:2",      "pump",   "beat",  false, false},
        {"E",   "G#5:4 E5:2 B4:2 G#4:4 B4:2 -:2",               "pump",   "fill",  false, false},
        // B: the answer, higher and longer notes over a busier band.
        {"Dm",  "D5:6 F5:2 A5:8",                               "gallop", "drive", true,  true},
        {"Am",  "G5:2 A5:2 E5:8 C5:4",                          "gallop", "drive", true,  false},
        {"F",   "F5:6 A5:2 C6:6 A5:2",                          "gallop", "drive", true,  false},
        {"E",   "B5:8 G#5:4 E5:4",                              "gallop", "drive", true,  false},
        {"Dm",  "D6:4 C6:2 A5:2 F5:4 A5:4",                     "gallop", "drive", true,  false},
        {"Am",  "E5:4 A5:2 C6:2 E6:8",                          "gallop", "drive", true,  false},
        {"E",   "D6:2 C6:2 B5:2 A5:2 G#5:4 B5:4",               "gallop", "drive", true,  false},
        {"E",   "E6:12 -:4",                                    "gallop", "fill",  true,  false},
        // C: the breakdown, the build, and the run home.
        {"Am",  "-:16",                                         "hold",   "sparse",true,  true},
        {"G",   "-:16",                                         "hold",   "sparse",true,  false},
        {"F",   "-:16",                                         "hold",   "sparse",true,  false},
        {"E",   "-:8 E5:2 F5:2 G#5:2 B5:2",                     "climb",  "build", true,  false},
        {"Am",  "A5:2 E5:2 A5:2 C6:2 B5:2 A5:2 E5:2 C5:2",      "pump",   "beat",  true,  true},
        {"G",   "D5:2 G5:2 B5:2 D6:2 C6:2 B5:2 G5:2 D5:2",      "pump",   "beat",  true,  false},
        {"F",   "C5:2 F5:2 A5:2 C6:2 E6:4 C6:2 A5:2",           "pump",   "beat",  true,  false},
        {"E",   "B5:2 G#5:2 E5:2 B4:2 G#4:2 B4:2 D5:2 E5:2",    "pump",   "fill",  true,  false},
    };
    return score;
}
// clang-format on

}  // namespace

const Score& gameScore() {
    static const Score score = buildScore();
    return score;
}
// clang-format on

}  // namespace soundgen
