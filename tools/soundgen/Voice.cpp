/*
 * Renders a layer one sample at a time. The gliding pitch, bent by vibrato, drives the oscillator;
 * its output goes through the filter and the saturation, is shaped by envelope, tremolo and level,
 * and is added to the buffer. The oscillator and the filter are created once per call and must see
 * the samples in order, since the phase and the noise carry over from one to the next.
 */
#include "tools/soundgen/Voice.h"

#include <cmath>

#include "tools/soundgen/Filter.h"
#include "tools/soundgen/Rng.h"

namespace soundgen {

namespace {

const double TWO_PI = 6.283185307179586;

// Rounds off the step of a saw or pulse edge over one sample, which keeps high notes from
// folding back as inharmonic whistles.
double polyBlep(double t, double dt) {
    // t is the phase in [0, 1) and dt the phase step of one sample. Just after the wrap the result
    // rises from -1 to 0: with dt = 0.1, t = 0.05 gives 0.5 + 0.5 - 0.25 - 1 = -0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    // Just before the wrap it rises from 0 towards 1, so a saw with this subtracted meets at 0
    // from both sides of its jump.
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

struct Oscillator {
    double phase = 0.0;
    double modPhase = 0.0;
    // Stepped noise repeats this value for a whole cycle, so the pitch sets how often it changes.
    // It is 0 until the phase first wraps.
    float held = 0.0f;
    Rng noise;

    explicit Oscillator(std::uint32_t seed) : noise(seed) {}

    float next(const Layer& layer, double hz, float envelope) {
        double dt = hz / SAMPLE_RATE;
        double value = 0.0;
        switch (layer.wave) {
            case Wave::SINE:
                // The envelope scales the modulation as well as the volume, so the tone grows
                // plainer as the level falls.
                value = std::sin(TWO_PI * phase +
                                 layer.fmIndex * envelope * std::sin(TWO_PI * modPhase));
                break;
            case Wave::TRIANGLE:
                value = 1.0 - 4.0 * std::fabs(phase - 0.5);
                break;
            case Wave::SAW:
                value = 2.0 * phase - 1.0 - polyBlep(phase, dt);
                break;
            case Wave::PULSE:
                // A narrow pulse sits off centre; taking its mean away keeps the envelope
                // from thumping.
                value = (phase < layer.duty ? 1.0 : -1.0) + polyBlep(phase, dt) -
                        polyBlep(std::fmod(phase + 1.0 - layer.duty, 1.0), dt) -
                        (2.0 * layer.duty - 1.0);
                break;
            case Wave::NOISE:
                value = noise.bipolar();
                break;
            case Wave::STEPPED_NOISE:
                value = held;
                break;
        }
        advance(layer, dt);
        return static_cast<float>(value);
    }

    void advance(const Layer& layer, double dt) {
        phase += dt;
        modPhase = std::fmod(modPhase + dt * layer.fmRatio, 1.0);
        if (phase >= 1.0) {
            phase = std::fmod(phase, 1.0);
            // Drawn whatever the wave, so plain noise also spends one extra value at each wrap and
            // its sequence depends on the pitch.
            held = noise.bipolar();
        }
    }
};

// The pitch at fraction u of the layer: an even glide in pitch for shape 1.
double glide(float from, float to, float shape, float u) {
    if (from == to) {
        return from;
    }
    // Interpolates the ratio rather than the difference: 200 to 800 with shape 1 is 400 halfway,
    // one octave from each end. Unequal ends must be nonzero and of the same sign; equal ends,
    // zero included, have returned above.
    return from * std::pow(static_cast<double>(to) / from, std::pow(u, shape));
}

double vibratoFactor(const Layer& layer, double t) {
    if (layer.vibratoSemitones == 0.0f) {
        return 1.0;
    }
    return std::exp2(layer.vibratoSemitones / 12.0 * std::sin(TWO_PI * layer.vibratoHz * t));
}

float tremoloFactor(const Layer& layer, double t) {
    return 1.0f - layer.tremoloDepth *
                      static_cast<float>(0.5 - 0.5 * std::cos(TWO_PI * layer.tremoloHz * t));
}

float saturate(float value, float drive) {
    if (drive <= 0.0f) {
        return value;
    }
    // The divisor brings an input of 1 back to exactly 1, so more drive lifts the quiet parts
    // without raising full scale.
    return std::tanh(value * (1.0f + drive)) / std::tanh(1.0f + drive);
}

}  // namespace

void renderLayer(const Layer& layer, const Placement& where, SampleBuffer& out) {
    // A gate given by the placement has the release added after it, so 0.5 s held with a 0.1 s
    // release lasts 0.6 s. Without one, the release is taken out of the layer's own length.
    float gate = where.gate >= 0.0f ? where.gate : layer.length - layer.envelope.release;
    float length = where.gate >= 0.0f ? where.gate + layer.envelope.release : layer.length;
    long count = static_cast<long>(std::ceil(length * SAMPLE_RATE));
    long first = where.firstSample + static_cast<long>(std::lround(layer.start * SAMPLE_RATE));
    Oscillator oscillator(where.seed);
    Filter filter(layer.filter, layer.resonance);
    for (long i = 0; i < count; ++i) {
        double t = i / static_cast<double>(SAMPLE_RATE);
        float u = static_cast<float>(t / length);
        float envelope = layer.envelope.level(static_cast<float>(t), gate);
        double hz = glide(layer.fromHz, layer.toHz, layer.glideShape, u) * where.pitchScale *
                    vibratoFactor(layer, t);
        float value = oscillator.next(layer, hz, envelope);
        float cutoff = static_cast<float>(glide(layer.cutoffFromHz, layer.cutoffToHz, 1.0f, u));
        // Saturating before the envelope is applied keeps the distortion from thinning out as the
        // note fades.
        value = saturate(filter.process(value, cutoff, SAMPLE_RATE), layer.drive);
        out.add(first + i, value * envelope * tremoloFactor(layer, t) * layer.level);
    }
}

}  // namespace soundgen
