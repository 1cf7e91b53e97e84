// One sounding part of an effect or an instrument: an oscillator swept in pitch, shaped by
// an envelope and coloured by a filter. Effects and instruments are short lists of layers,
// written with the chained setters below so that a table reads like a patch sheet:
//     tone(Wave::PULSE).lasting(0.16f).pitch(2400, 300, 0.5f).hit(0.002f, 3).gain(0.8f)
// Times are in seconds, frequencies in hertz; in an instrument they are ratios of the note.
#pragma once

#include "tools/soundgen/Envelope.h"
#include "tools/soundgen/Filter.h"

namespace soundgen {

enum class Wave {
    SINE,
    TRIANGLE,
    SAW,
    PULSE,          // square at duty 0.5, thinner and nasal towards 0.1
    NOISE,          // white noise; the pitch is ignored
    STEPPED_NOISE,  // noise held for one period of the pitch: the 8-bit crunch of explosions
};

// Short names for the instrument and effect tables, which list a wave on every row.
namespace waves {
constexpr Wave SINE = Wave::SINE;
constexpr Wave TRIANGLE = Wave::TRIANGLE;
constexpr Wave SAW = Wave::SAW;
constexpr Wave PULSE = Wave::PULSE;
constexpr Wave NOISE = Wave::NOISE;
constexpr Wave CRUNCH = Wave::STEPPED_NOISE;
}  // namespace waves

struct Layer {
    Wave wave = Wave::SINE;
    float start = 0.0f;   // after the start of the sound
    float length = 0.1f;  // from onset to silence, release included
    float fromHz = 440.0f;
    float toHz = 440.0f;
    float glideShape = 1.0f;  // exponent on time: below 1 most of the glide comes early
    float duty = 0.5f;
    float vibratoHz = 0.0f;
    float vibratoSemitones = 0.0f;
    float tremoloHz = 0.0f;
    float tremoloDepth = 0.0f;
    float fmRatio = 0.0f;  // sine only: a modulator at this multiple of the pitch
    float fmIndex = 0.0f;  // its depth, scaled by the envelope so the tone mellows as it fades
    float drive = 0.0f;    // soft saturation, 0 clean
    Envelope envelope;
    FilterShape filter = FilterShape::NONE;
    float cutoffFromHz = 1000.0f;
    float cutoffToHz = 1000.0f;
    float resonance = 0.7f;
    float level = 1.0f;  // its share of the mix, set with gain()

    Layer at(float seconds) const;
    Layer lasting(float seconds) const;
    /// A glide from `from` to `to` over the whole layer, even in pitch when `shape` is 1.
    Layer pitch(float from, float to, float shape = 1.0f) const;
    Layer pitch(float hz) const;
    Layer pulseWidth(float value) const;
    Layer vibrato(float hz, float semitones) const;
    Layer tremolo(float hz, float depth) const;
    Layer fm(float ratio, float index) const;
    Layer saturate(float amount) const;
    /// Struck: rises in `attack`, then falls to silence by the end of the layer.
    Layer hit(float attack, float curve) const;
    /// Held: the classic attack, decay, sustain level and release.
    Layer adsr(float attack, float decay, float sustain, float release) const;
    /// Rises in `attack`, holds full level, and fades out over the last `release` seconds.
    Layer swell(float attack, float release) const;
    Layer lowpass(float from, float to, float resonance = 0.7f) const;
    Layer highpass(float from, float to, float resonance = 0.7f) const;
    Layer bandpass(float from, float to, float resonance = 1.0f) const;
    Layer gain(float value) const;
};

/// A layer of `wave` with every other setting at its default.
Layer tone(Wave wave);

}  // namespace soundgen
