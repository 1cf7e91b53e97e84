/*
 * Builds layers by chaining: a setter copies the layer it is called on, changes some fields and
 * returns the copy, so a layer already in a table stays as it was. Where two calls in a chain set
 * the same field, the later wins; hit, adsr and swell each replace the whole envelope, and the
 * three filter setters replace one another.
 */
#include "tools/soundgen/Layer.h"

namespace soundgen {

Layer tone(Wave wave) {
    Layer layer;
    layer.wave = wave;
    return layer;
}

Layer Layer::at(float seconds) const {
    Layer l = *this;
    l.start = seconds;
    return l;
}

Layer Layer::lasting(float seconds) const {
    Layer l = *this;
    l.length = seconds;
    return l;
}

Layer Layer::pitch(float from, float to, float shape) const {
    Layer l = *this;
    l.fromHz = from;
    l.toHz = to;
    l.glideShape = shape;
    return l;
}

Layer Layer::pitch(float hz) const {
    return pitch(hz, hz);
}

Layer Layer::pulseWidth(float value) const {
    Layer l = *this;
    l.duty = value;
    return l;
}

Layer Layer::vibrato(float hz, float semitones) const {
    Layer l = *this;
    l.vibratoHz = hz;
    l.vibratoSemitones = semitones;
    return l;
}

Layer Layer::tremolo(float hz, float depth) const {
    Layer l = *this;
    l.tremoloHz = hz;
    l.tremoloDepth = depth;
    return l;
}

Layer Layer::fm(float ratio, float index) const {
    Layer l = *this;
    l.fmRatio = ratio;
    l.fmIndex = index;
    return l;
}

Layer Layer::saturate(float amount) const {
    Layer l = *this;
    l.drive = amount;
    return l;
}

Layer Layer::hit(float attack, float curve) const {
    Layer l = *this;
    // Decay 0 stretches the fall to the gate's close, where it reaches sustain 0, so no release is
    // needed.
    l.envelope = Envelope{attack, 0.0f, 0.0f, 0.0f, curve};
    return l;
}

Layer Layer::adsr(float attack, float decay, float sustain, float release) const {
    Layer l = *this;
    l.envelope = Envelope{attack, decay, sustain, release, 2.0f};
    return l;
}

Layer Layer::swell(float attack, float release) const {
    Layer l = *this;
    // With sustain at 1 the decay formula stays at 1 whatever its length, which gives the flat
    // hold.
    l.envelope = Envelope{attack, 0.0f, 1.0f, release, 1.5f};
    return l;
}

Layer Layer::lowpass(float from, float to, float q) const {
    Layer l = *this;
    l.filter = FilterShape::LOWPASS;
    l.cutoffFromHz = from;
    l.cutoffToHz = to;
    l.resonance = q;
    return l;
}

Layer Layer::highpass(float from, float to, float q) const {
    // Borrows lowpass for the cutoffs and resonance, then swaps the shape.
    Layer l = lowpass(from, to, q);
    l.filter = FilterShape::HIGHPASS;
    return l;
}

Layer Layer::bandpass(float from, float to, float q) const {
    Layer l = lowpass(from, to, q);
    l.filter = FilterShape::BANDPASS;
    return l;
}

Layer Layer::gain(float value) const {
    Layer l = *this;
    l.level = value;
    return l;
}

}  // namespace soundgen
