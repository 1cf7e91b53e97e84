/*
 * Turns a note name into a frequency by counting its semitones from A4 and scaling 440 Hz by that
 * distance.
 */
#include "tools/soundgen/Pitch.h"

#include <cmath>

namespace soundgen {

namespace {

// Semitones above C within the octave for the letters A to G.
const int LETTER_SEMITONES[7] = {9, 11, 0, 2, 4, 5, 7};

}  // namespace

float noteHz(const std::string& name) {
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        return -1.0f;
    }
    int semitone = LETTER_SEMITONES[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#' || name[i] == 'b') {
        semitone += name[i] == '#' ? 1 : -1;
        ++i;
    }
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') {
        return -1.0f;
    }
    // On this scale A4 is 69: "A4" gives 12 * 5 + 9 = 69, a shift of 0, and "C5" gives 72, three
    // semitones up.
    int midi = 12 * (name[i] - '0' + 1) + semitone;
    return transpose(440.0f, midi - 69);
}

float transpose(float hz, int semitones) {
    return hz * static_cast<float>(std::exp2(semitones / 12.0));
}

}  // namespace soundgen
