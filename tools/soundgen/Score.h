// The game's music written down as a tracker would: a grid of sixteenth-note steps, bars
// that name a chord, a lead line, a bass rhythm and a drum pattern.
//
// Lead lines are notes with their length in steps: "A4:3 C5:1 -:4" (a rest is "-").
// Bass rhythms are one character a step: 1 the chord's root, 3 its third, 5 its fifth,
// 8 the root an octave up, '-' holds the note before, '.' is silence.
// Drum lanes are one character a step: x a hit, X an accented hit, o an open hi-hat.
#pragma once

#include <vector>

namespace soundgen {

struct Chord {
    const char* name;
    const char* root;  // the bass note, e.g. "A2"
    bool minor;
};

struct BassRhythm {
    const char* name;
    const char* steps;
};

struct DrumPattern {
    const char* name;
    const char* kick;
    const char* snare;
    const char* hat;
};

struct Bar {
    const char* chord;
    const char* lead;
    const char* bass;   // a BassRhythm's name
    const char* drums;  // a DrumPattern's name
    bool arpeggio;      // the chord broken in sixteenths under the lead
    bool crash;         // a cymbal on the downbeat
};

struct Score {
    float tempo;  // beats a minute
    int stepsPerBeat;
    int stepsPerBar;
    std::vector<Chord> chords;
    std::vector<BassRhythm> bassRhythms;
    std::vector<DrumPattern> drumPatterns;
    std::vector<Bar> bars;  // played in order, then again from the first
};

/// The loop that plays under the title screen and the menus.
const Score& gameScore();

}  // namespace soundgen
