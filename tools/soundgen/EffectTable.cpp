// Each effect is a few layers; read a row as: wave, when it starts, how long it lasts, its
// pitch glide, its envelope, its filter sweep, its share of the mix. Loudness is set per
// effect afterwards, so the gains only balance the layers of one effect against each other.
//
// The sounds that repeat fast (rapid every 4 steps, laser, missile, switch-weapon) are short,
// soft-edged and quieter; the rare big events (bomb, overload, death) are the loudest.
#include "tools/soundgen/EffectTable.h"

namespace soundgen {

namespace {

using namespace waves;

// Equal-tempered pitches used by the tuned effects.
const float A3 = 220.0f, A4 = 440.0f, CS5 = 554.37f, E5 = 659.26f, A5 = 880.0f, B5 = 987.77f;
const float E6 = 1318.51f, GS6 = 1661.22f, B6 = 1975.53f, E7 = 2637.02f, C7 = 2093.0f;

// The table is laid out by hand, one layer a line, so that it reads as a patch sheet.
// clang-format off
std::vector<Effect> buildTable() {
    return {
        // A small ship bursting: a crunch whose grain coarsens as it dies, over a thump.
        {"explode.wav", -14.0f, {
            tone(CRUNCH).lasting(0.55f).pitch(4000, 250, 0.6f).hit(0.003f, 2.2f)
                .lowpass(6000, 400),
            tone(SINE).lasting(0.30f).pitch(140, 40, 0.5f).hit(0.004f, 2.0f).gain(0.8f),
            tone(NOISE).lasting(0.08f).hit(0.001f, 3.0f).highpass(2000, 2000).gain(0.4f),
        }},
        // A zap: a thin pulse falling fast, with a glint an octave above.
        {"laser.wav", -17.0f, {
            tone(PULSE).lasting(0.17f).pitch(2200, 220, 0.45f).pulseWidth(0.3f)
                .hit(0.002f, 2.5f).lowpass(7000, 2500).gain(0.8f),
            tone(SINE).lasting(0.12f).pitch(4400, 800, 0.45f).hit(0.001f, 3.0f).gain(0.25f),
        }},
        // Four shots fanning out: four short chirps a few milliseconds apart, in a puff.
        {"spread.wav", -16.0f, {
            tone(PULSE).at(0.000f).lasting(0.09f).pitch(1500, 600, 0.7f).hit(0.001f, 2.5f)
                .lowpass(6000, 3000).gain(0.5f),
            tone(PULSE).at(0.018f).lasting(0.09f).pitch(1300, 520, 0.7f).hit(0.001f, 2.5f)
                .lowpass(6000, 3000).gain(0.5f),
            tone(PULSE).at(0.036f).lasting(0.09f).pitch(1700, 680, 0.7f).hit(0.001f, 2.5f)
                .lowpass(6000, 3000).gain(0.5f),
            tone(PULSE).at(0.054f).lasting(0.09f).pitch(1150, 460, 0.7f).hit(0.001f, 2.5f)
                .lowpass(6000, 3000).gain(0.5f),
            tone(NOISE).lasting(0.14f).hit(0.002f, 3.0f).bandpass(3000, 900, 1.2f).gain(0.6f),
        }},
        // The basic missile: a whoosh of air opening up, a low motor and its rising whine.
        {"missile.wav", -17.0f, {
            tone(NOISE).lasting(0.38f).hit(0.05f, 1.4f).bandpass(500, 4000, 3.0f).gain(1.2f),
            tone(SAW).lasting(0.20f).pitch(110, 70).hit(0.004f, 2.0f).lowpass(500, 250)
                .gain(0.25f),
            tone(TRIANGLE).lasting(0.30f).pitch(300, 900, 0.8f).hit(0.01f, 2.0f).gain(0.12f),
        }},
        // A charged ball: two detuned saws humming upwards through an opening resonant
        // filter, over a wobbling sub.
        {"plasma.wav", -15.0f, {
            tone(SAW).lasting(0.70f).pitch(98, 147, 0.6f).vibrato(7, 0.25f)
                .adsr(0.02f, 0.25f, 0.5f, 0.25f).lowpass(300, 4000, 4.0f).gain(0.6f),
            tone(SAW).lasting(0.70f).pitch(99.5f, 149.2f, 0.6f).vibrato(6, 0.25f)
                .adsr(0.02f, 0.25f, 0.5f, 0.25f).lowpass(300, 4000, 4.0f).gain(0.6f),
            tone(SINE).lasting(0.70f).pitch(49, 73.5f, 0.6f).tremolo(14, 0.5f)
                .adsr(0.02f, 0.25f, 0.5f, 0.25f).gain(0.6f),
        }},
        // A heavy bomb leaving its tube: a deep thump, the launcher's clunk, a push of air.
        {"bomb.wav", -13.0f, {
            tone(SINE).lasting(0.35f).pitch(110, 38, 0.4f).hit(0.003f, 2.0f),
            tone(PULSE).lasting(0.12f).pitch(240, 140).pulseWidth(0.4f).hit(0.001f, 2.5f)
                .lowpass(1500, 800).gain(0.4f),
            tone(NOISE).at(0.03f).lasting(0.40f).hit(0.05f, 1.5f).lowpass(1200, 250, 1.5f)
                .gain(0.5f),
        }},
        // The big one: a saturated crunch sinking to a rumble, a sub drop, a crack on top and
        // a second, later rumble as the blast rolls on.
        {"bomb-explosion.wav", -10.0f, {
            tone(CRUNCH).lasting(1.40f).pitch(2400, 90, 0.5f).hit(0.004f, 2.0f)
                .lowpass(5000, 150).saturate(1.5f),
            tone(SINE).lasting(1.00f).pitch(80, 28, 0.5f).hit(0.005f, 1.6f),
            tone(NOISE).lasting(0.15f).hit(0.001f, 2.5f).highpass(1500, 1500).gain(0.5f),
            tone(CRUNCH).at(0.12f).lasting(0.90f).pitch(900, 60).hit(0.02f, 1.8f)
                .lowpass(1500, 200).gain(0.6f),
        }},
        // Refused: two flat, dissonant buzzes.
        {"sfx_shield_error.wav", -17.0f, {
            tone(PULSE).lasting(0.13f).pitch(110).adsr(0.003f, 0.02f, 0.8f, 0.02f)
                .tremolo(50, 0.4f).lowpass(2200, 2200).gain(0.5f),
            tone(PULSE).lasting(0.13f).pitch(116.5f).adsr(0.003f, 0.02f, 0.8f, 0.02f)
                .lowpass(2200, 2200).gain(0.5f),
            tone(PULSE).at(0.17f).lasting(0.13f).pitch(110).adsr(0.003f, 0.02f, 0.8f, 0.02f)
                .tremolo(50, 0.4f).lowpass(2200, 2200).gain(0.5f),
            tone(PULSE).at(0.17f).lasting(0.13f).pitch(116.5f).adsr(0.003f, 0.02f, 0.8f, 0.02f)
                .lowpass(2200, 2200).gain(0.5f),
        }},
        // Something struck the shield: a dull thud and the field shivering after it.
        {"sfx_shield_hit.wav", -13.0f, {
            tone(SINE).lasting(0.28f).pitch(180, 55, 0.5f).hit(0.002f, 2.2f),
            tone(NOISE).lasting(0.09f).hit(0.001f, 2.5f).lowpass(1200, 300).gain(0.7f),
            tone(SINE).lasting(0.35f).pitch(660, 440).fm(1.5f, 2.0f).tremolo(30, 0.7f)
                .hit(0.004f, 1.8f).gain(0.35f),
        }},
        // The shield dumping its charge: a surge climbing through a sweeping resonance, a
        // rushing band of noise rising with it, and the discharge's boom halfway up.
        {"sfx_shield_overload.wav", -11.0f, {
            tone(SAW).lasting(1.30f).pitch(70, 1100, 1.6f).swell(0.6f, 0.7f)
                .lowpass(200, 6000, 4.0f).gain(0.6f),
            tone(SAW).lasting(1.30f).pitch(70.8f, 1113, 1.6f).swell(0.6f, 0.7f)
                .lowpass(200, 6000, 4.0f).gain(0.6f),
            tone(NOISE).lasting(1.30f).swell(0.7f, 0.6f).bandpass(400, 6000, 2.0f).gain(0.35f),
            tone(SINE).at(0.55f).lasting(0.70f).pitch(60, 30).hit(0.01f, 1.5f).gain(0.8f),
        }},
        // Ammunition collected: a bright bell arpeggio up an E major chord.
        {"ammo-pickup.wav", -16.0f, {
            tone(SINE).at(0.00f).lasting(0.30f).pitch(E6).fm(3, 0.8f).hit(0.002f, 2.5f)
                .gain(0.6f),
            tone(SINE).at(0.06f).lasting(0.30f).pitch(GS6).fm(3, 0.8f).hit(0.002f, 2.5f)
                .gain(0.6f),
            tone(SINE).at(0.12f).lasting(0.38f).pitch(B6).fm(3, 0.8f).hit(0.002f, 2.5f)
                .gain(0.6f),
            tone(SINE).at(0.18f).lasting(0.40f).pitch(E7).fm(3, 0.8f).hit(0.002f, 2.5f)
                .gain(0.5f),
        }},
        // Rapid fire, seven shots a second: a soft tick of a pew, gone before the next.
        {"rapid.wav", -20.0f, {
            tone(PULSE).lasting(0.06f).pitch(1300, 650, 0.6f).pulseWidth(0.25f)
                .hit(0.001f, 2.5f).lowpass(5000, 2000).gain(0.7f),
            tone(NOISE).lasting(0.015f).hit(0.0005f, 3.0f).highpass(3000, 3000).gain(0.4f),
        }},
        // A shooter's shot: a round blip rising an octave.
        {"enemy-bullet.wav", -18.0f, {
            tone(PULSE).lasting(0.11f).pitch(380, 760, 0.5f).hit(0.002f, 1.6f)
                .lowpass(1800, 1800).gain(0.6f),
            tone(SINE).lasting(0.11f).pitch(190, 380, 0.5f).hit(0.002f, 1.6f).gain(0.4f),
        }},
        // A shot meeting an enemy bullet: a clear, high ping that rings.
        {"sfx_counter_bullet.wav", -17.0f, {
            tone(SINE).lasting(0.40f).pitch(C7).fm(1.41f, 1.5f).hit(0.001f, 3.0f).gain(0.6f),
            tone(SINE).lasting(0.25f).pitch(3136).hit(0.001f, 3.0f).gain(0.25f),
        }},
        // Armour struck but holding: inharmonic metal partials over a knock.
        {"sfx_tough_hit.wav", -15.0f, {
            tone(SINE).lasting(0.25f).pitch(523).hit(0.001f, 2.5f).gain(0.5f),
            tone(SINE).lasting(0.18f).pitch(1247).hit(0.001f, 2.5f).gain(0.4f),
            tone(SINE).lasting(0.14f).pitch(1979).hit(0.001f, 2.5f).gain(0.3f),
            tone(SINE).lasting(0.10f).pitch(3121).hit(0.001f, 2.5f).gain(0.25f),
            tone(NOISE).lasting(0.02f).hit(0.0005f, 2.0f).bandpass(3500, 3500, 1.5f).gain(0.8f),
            tone(PULSE).lasting(0.06f).pitch(140, 100).hit(0.001f, 2.0f).lowpass(900, 900)
                .gain(0.4f),
        }},
        // An empty weapon: the dry double click of a hammer falling on nothing.
        {"sfx_no_ammo.wav", -19.0f, {
            tone(NOISE).lasting(0.012f).hit(0.0005f, 2.0f).bandpass(1800, 1800, 2.0f).gain(0.9f),
            tone(PULSE).lasting(0.035f).pitch(160, 120).hit(0.001f, 2.0f).lowpass(800, 800)
                .gain(0.5f),
            tone(NOISE).at(0.075f).lasting(0.012f).hit(0.0005f, 2.0f)
                .bandpass(1500, 1500, 2.0f).gain(0.9f),
            tone(PULSE).at(0.075f).lasting(0.035f).pitch(130, 100).hit(0.001f, 2.0f)
                .lowpass(800, 800).gain(0.5f),
        }},
        // The ship lost: a long wavering fall through the octaves into a rumble.
        {"hero-died.wav", -12.0f, {
            tone(PULSE).lasting(1.45f).pitch(880, 55, 0.8f).pulseWidth(0.4f).vibrato(6, 0.6f)
                .adsr(0.01f, 0.5f, 0.6f, 0.5f).lowpass(5000, 500).gain(0.5f),
            tone(TRIANGLE).lasting(1.45f).pitch(440, 27.5f, 0.8f).vibrato(6, 0.6f)
                .adsr(0.01f, 0.5f, 0.6f, 0.5f).gain(0.4f),
            tone(CRUNCH).lasting(1.20f).pitch(1200, 100).hit(0.01f, 1.5f).lowpass(2000, 200)
                .gain(0.5f),
        }},
        // A game begins: a quick A major arpeggio up to a held top note over its fifth.
        {"game-start.wav", -13.0f, {
            tone(PULSE).at(0.00f).lasting(0.10f).pitch(A4).adsr(0.003f, 0.05f, 0.6f, 0.02f)
                .lowpass(5000, 5000).gain(0.5f),
            tone(PULSE).at(0.09f).lasting(0.10f).pitch(CS5).adsr(0.003f, 0.05f, 0.6f, 0.02f)
                .lowpass(5000, 5000).gain(0.5f),
            tone(PULSE).at(0.18f).lasting(0.10f).pitch(E5).adsr(0.003f, 0.05f, 0.6f, 0.02f)
                .lowpass(5000, 5000).gain(0.5f),
            tone(PULSE).at(0.27f).lasting(0.75f).pitch(A5).vibrato(5.5f, 0.15f)
                .adsr(0.005f, 0.2f, 0.6f, 0.3f).lowpass(5000, 2000).gain(0.5f),
            tone(PULSE).at(0.27f).lasting(0.75f).pitch(E5).pulseWidth(0.25f)
                .adsr(0.005f, 0.2f, 0.5f, 0.3f).lowpass(4000, 1500).gain(0.3f),
            tone(TRIANGLE).at(0.27f).lasting(0.75f).pitch(A3).adsr(0.005f, 0.3f, 0.5f, 0.3f)
                .gain(0.5f),
        }},
        // A weapon chosen: one short, high tick.
        {"switch-weapon.wav", -20.0f, {
            tone(SINE).lasting(0.055f).pitch(2400, 1800).hit(0.0005f, 3.0f).gain(0.6f),
            tone(PULSE).lasting(0.03f).pitch(1200).hit(0.0005f, 3.0f).lowpass(4000, 4000)
                .gain(0.3f),
        }},
        // A menu choice: a two-note blip, up a fourth.
        {"select.wav", -16.0f, {
            tone(PULSE).lasting(0.07f).pitch(B5).adsr(0.002f, 0.03f, 0.5f, 0.02f)
                .lowpass(4000, 4000).gain(0.5f),
            tone(PULSE).at(0.07f).lasting(0.10f).pitch(E6).adsr(0.002f, 0.03f, 0.5f, 0.03f)
                .lowpass(4000, 4000).gain(0.5f),
        }},
    };
}
// clang-format on

}  // namespace

const std::vector<Effect>& effectTable() {
    static const std::vector<Effect> table = buildTable();
    return table;
}

}  // namespace soundgen
