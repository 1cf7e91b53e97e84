// A chip-style band: a pulse lead with a little chorus and vibrato, a plucked saw bass with
// a sine under it, a soft square arpeggio, and a drum kit made of sweeps and filtered noise.
// `hold` is the share of a note's written length that it is held before its release;
// `level` is the instrument's place in the mix.
#include "tools/soundgen/Band.h"

namespace soundgen {

namespace {

using namespace waves;

// A layer at the note's own pitch; `ratio` sets it off the note, for a chorus or a sub.
Layer atNote(Wave wave, float ratio = 1.0f) {
    return tone(wave).pitch(ratio);
}

// The layers are laid out by hand, one a line, so that they read as a patch sheet.
// clang-format off
void tuneMelodic(Band& band) {
    band.lead.layers = {
        atNote(PULSE).pulseWidth(0.25f).vibrato(5.5f, 0.12f).adsr(0.006f, 0.18f, 0.65f, 0.09f)
            .lowpass(3800, 2200, 0.9f).gain(0.7f),
        atNote(PULSE, 1.006f).vibrato(5.0f, 0.12f).adsr(0.006f, 0.18f, 0.65f, 0.09f)
            .lowpass(3800, 2200, 0.9f).gain(0.35f),
    };
    band.lead.hold = 0.92f;
    band.lead.level = 0.30f;
    band.leadEcho = {3, 0.3f, 2};  // a dotted eighth later, twice, each 0.3 of the last

    band.bass.layers = {
        atNote(SAW).adsr(0.003f, 0.09f, 0.45f, 0.03f).lowpass(1400, 350, 1.4f).gain(0.7f),
        atNote(SINE).adsr(0.003f, 0.09f, 0.6f, 0.03f).gain(0.5f),
    };
    band.bass.hold = 0.85f;
    band.bass.level = 0.40f;

    band.arpeggio.layers = {
        atNote(PULSE).adsr(0.002f, 0.07f, 0.0f, 0.02f).lowpass(2600, 2600),
    };
    band.arpeggio.hold = 0.9f;
    band.arpeggio.level = 0.10f;
}

void tuneDrums(Band& band) {
    band.kick.layers = {
        tone(SINE).lasting(0.26f).pitch(150, 45, 0.35f).hit(0.002f, 2.2f),
        tone(TRIANGLE).lasting(0.012f).pitch(1200, 200).hit(0.0005f, 2.0f).gain(0.3f),
    };
    band.kick.level = 0.55f;

    band.snare.layers = {
        tone(NOISE).lasting(0.17f).hit(0.001f, 2.6f).highpass(1400, 1800).gain(0.7f),
        tone(TRIANGLE).lasting(0.08f).pitch(210, 170).hit(0.001f, 2.0f).gain(0.6f),
    };
    band.snare.level = 0.32f;

    band.hat.layers = {tone(NOISE).lasting(0.04f).hit(0.0005f, 3.0f).highpass(7500, 7500)};
    band.hat.level = 0.10f;
    band.openHat.layers = {tone(NOISE).lasting(0.22f).hit(0.001f, 1.6f).highpass(6500, 6500)};
    band.openHat.level = 0.09f;
    band.crash.layers = {tone(NOISE).lasting(1.30f).hit(0.002f, 1.8f).highpass(4000, 3000, 0.8f)};
    band.crash.level = 0.12f;

    band.accent = 1.3f;
}
// clang-format on

Band buildBand() {
    Band band;
    tuneMelodic(band);
    tuneDrums(band);
    return band;
}

}  // namespace

const Band& gameBand() {
    static const Band band = buildBand();
    return band;
}

}  // namespace soundgen
