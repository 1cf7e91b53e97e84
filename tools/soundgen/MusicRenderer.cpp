/*
 * Walks the score bar by bar, turning its text patterns into notes and drum hits placed on a grid
 * of steps. The lead collects on a bus of its own while the other parts go straight into the mix,
 * so that the echo added at the end touches the lead alone. Parsing and playing happen together:
 * the first fault stops the render, and its message passes up through fail() as -1.
 */
#include "tools/soundgen/MusicRenderer.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "tools/soundgen/Pitch.h"
#include "tools/soundgen/Voice.h"

namespace soundgen {

namespace {

template <typename T>
const T* findNamed(const std::vector<T>& entries, const char* name) {
    for (const T& entry : entries) {
        if (std::strcmp(entry.name, name) == 0) {
            return &entry;
        }
    }
    return nullptr;
}

// Semitones above the root for a bass rhythm's digit, or -1 for another character.
int bassInterval(char symbol, bool minor) {
    switch (symbol) {
        case '1':
            return 0;
        case '3':
            return minor ? 3 : 4;
        case '5':
            return 7;
        case '8':
            return 12;
        default:
            return -1;
    }
}

// Steps the note at `at` lasts: itself and every '-' after it.
int heldSteps(const char* steps, std::size_t at) {
    int length = 1;
    // The string's terminator also ends the count, so a bass note cannot be held into the next
    // bar. In "1--5" the note at 0 lasts 3 steps.
    while (steps[at + static_cast<std::size_t>(length)] == '-') {
        ++length;
    }
    return length;
}

}  // namespace

// Keeps references, so the score and band must outlive the renderer. Tempo 120 with 4 steps a beat
// gives 480 steps a minute, an eighth of a second each; the sample count stays fractional.
MusicRenderer::MusicRenderer(const Score& score, const Band& band)
    : m_score(score),
      m_band(band),
      m_samplesPerStep(SAMPLE_RATE * 60.0 / (score.tempo * score.stepsPerBeat)) {}

int MusicRenderer::render(SampleBuffer& out) {
    m_fault.clear();
    long steps = static_cast<long>(m_score.bars.size()) * m_score.stepsPerBar;
    SampleBuffer mix(static_cast<std::size_t>(sampleAt(steps)), true);
    SampleBuffer leadBus(mix.size(), true);
    for (std::size_t i = 0; i < m_score.bars.size(); ++i) {
        if (renderBar(i, mix, leadBus) != 0) {
            return -1;
        }
    }
    addEcho(leadBus, mix);
    // Reached only when every bar succeeded, so a failed render leaves the caller's buffer as it
    // was.
    out = mix;
    return 0;
}

int MusicRenderer::renderBar(std::size_t index, SampleBuffer& mix, SampleBuffer& leadBus) {
    // Set before anything can fail, because fail() names the bar from it.
    m_bar = index;
    const Bar& bar = m_score.bars[index];
    long firstStep = static_cast<long>(index) * m_score.stepsPerBar;
    const Chord* chord = findNamed(m_score.chords, bar.chord);
    // Checking the root here lets the bass and arpeggio transpose it without a check of their own.
    if (chord == nullptr || noteHz(chord->root) <= 0.0f) {
        return fail(std::string("no chord with a root note named ") + bar.chord);
    }
    if (playLead(bar, firstStep, leadBus) != 0 || playBass(bar, *chord, firstStep, mix) != 0 ||
        playDrums(bar, firstStep, mix) != 0) {
        return -1;
    }
    if (bar.arpeggio) {
        playArpeggio(*chord, firstStep, mix);
    }
    if (bar.crash) {
        playHit(m_band.crash, firstStep, 1.0f, mix);
    }
    return 0;
}

int MusicRenderer::playLead(const Bar& bar, long firstStep, SampleBuffer& bus) {
    std::istringstream tokens(bar.lead);
    std::string token;
    long step = firstStep;
    while (tokens >> token) {
        std::size_t colon = token.find(':');
        // "E5:4" gives length 4; a missing colon or a length without digits gives 0 and is refused
        // below.
        int length = colon == std::string::npos ? 0 : std::atoi(token.c_str() + colon + 1);
        std::string name = token.substr(0, colon);
        float hz = name == "-" ? 0.0f : noteHz(name);
        if (length <= 0 || hz < 0.0f) {
            return fail("cannot read the lead note " + token);
        }
        // A rest such as "-:4" plays nothing but still moves the step on.
        if (hz > 0.0f) {
            playNote(m_band.lead, hz, step, length, 1.0f, bus);
        }
        step += length;
    }
    // The lead must fill its bar exactly, so an empty one fails too: silence has to be written as
    // a rest. In a 16-step bar, lengths 8 and 4 stop at 12 and are refused.
    if (step - firstStep != m_score.stepsPerBar) {
        return fail("the lead fills " + std::to_string(step - firstStep) + " steps");
    }
    return 0;
}

int MusicRenderer::playBass(const Bar& bar, const Chord& chord, long firstStep, SampleBuffer& mix) {
    const BassRhythm* rhythm = findNamed(m_score.bassRhythms, bar.bass);
    if (rhythm == nullptr || std::strlen(rhythm->steps) != std::size_t(m_score.stepsPerBar)) {
        return fail(std::string("no bass rhythm of one bar named ") + bar.bass);
    }
    float root = noteHz(chord.root);
    for (std::size_t i = 0; rhythm->steps[i] != '\0'; ++i) {
        char symbol = rhythm->steps[i];
        int interval = bassInterval(symbol, chord.minor);
        // Both marks start no note: '.' is silence, and a '-' was already counted by heldSteps()
        // for the note before it.
        if (interval < 0 && symbol != '-' && symbol != '.') {
            return fail(std::string("unknown bass symbol in ") + rhythm->steps);
        }
        if (interval >= 0) {
            playNote(m_band.bass, transpose(root, interval), firstStep + static_cast<long>(i),
                     heldSteps(rhythm->steps, i), 1.0f, mix);
        }
    }
    return 0;
}

void MusicRenderer::playArpeggio(const Chord& chord, long firstStep, SampleBuffer& mix) {
    const int twoOctaves = 24;
    const int tones[4] = {0, chord.minor ? 3 : 4, 7, 12};
    float root = transpose(noteHz(chord.root), twoOctaves);
    for (int i = 0; i < m_score.stepsPerBar; ++i) {
        // One note a step, cycling root, third, fifth and octave; the cycle starts again from the
        // root in each bar.
        playNote(m_band.arpeggio, transpose(root, tones[i % 4]), firstStep + i, 1, 1.0f, mix);
    }
}

int MusicRenderer::playDrums(const Bar& bar, long firstStep, SampleBuffer& mix) {
    const DrumPattern* pattern = findNamed(m_score.drumPatterns, bar.drums);
    if (pattern == nullptr) {
        return fail(std::string("no drum pattern named ") + bar.drums);
    }
    // Only the hat lane has an open variant, so an 'o' in the kick or snare lane is an unknown
    // symbol.
    if (playLane(pattern->kick, m_band.kick, nullptr, firstStep, mix) != 0 ||
        playLane(pattern->snare, m_band.snare, nullptr, firstStep, mix) != 0 ||
        playLane(pattern->hat, m_band.hat, &m_band.openHat, firstStep, mix) != 0) {
        return -1;
    }
    return 0;
}

int MusicRenderer::playLane(const char* lane, const Instrument& hit, const Instrument* open,
                            long firstStep, SampleBuffer& mix) {
    if (std::strlen(lane) != std::size_t(m_score.stepsPerBar)) {
        return fail(std::string("a drum lane is not one bar long: ") + lane);
    }
    for (long i = 0; lane[i] != '\0'; ++i) {
        char symbol = lane[i];
        if (symbol == 'x' || symbol == 'X') {
            playHit(hit, firstStep + i, symbol == 'X' ? m_band.accent : 1.0f, mix);
        } else if (symbol == 'o' && open != nullptr) {
            playHit(*open, firstStep + i, 1.0f, mix);
        } else if (symbol != '.') {
            return fail(std::string("unknown drum symbol in ") + lane);
        }
    }
    return 0;
}

void MusicRenderer::playNote(const Instrument& instrument, float hz, long step, int steps,
                             float velocity, SampleBuffer& out) const {
    // Instrument layers hold frequencies as ratios, so the note's pitch is their scale. The gate
    // is the note's length in seconds times the instrument's hold: half a second at hold 0.8 gives
    // 0.4.
    Placement where;
    where.firstSample = sampleAt(step);
    where.pitchScale = hz;
    where.gate = static_cast<float>(steps * m_samplesPerStep / SAMPLE_RATE) * instrument.hold;
    for (const Layer& layer : instrument.layers) {
        // gain() replaces the level, so the layer's own is multiplied in; it works on a copy,
        // leaving the band unchanged.
        renderLayer(layer.gain(layer.level * instrument.level * velocity), where, out);
    }
}

void MusicRenderer::playHit(const Instrument& instrument, long step, float velocity,
                            SampleBuffer& out) const {
    // Pitch scale and gate keep their defaults, since a drum hit has no note or held length.
    Placement where;
    where.firstSample = sampleAt(step);
    for (const Layer& layer : instrument.layers) {
        renderLayer(layer.gain(layer.level * instrument.level * velocity), where, out);
    }
}

void MusicRenderer::addEcho(const SampleBuffer& leadBus, SampleBuffer& mix) const {
    mix.mix(leadBus, 1.0f);
    float level = 1.0f;
    for (int i = 1; i <= m_band.leadEcho.repeats; ++i) {
        // Repeats fade geometrically: feedback 0.5 gives 0.5, 0.25, 0.125. Each is taken from the
        // dry bus, not from the mix, which would echo the other parts as well.
        level *= m_band.leadEcho.feedback;
        mix.mixDelayed(leadBus, sampleAt(i * m_band.leadEcho.delaySteps), level);
    }
}

long MusicRenderer::sampleAt(long step) const {
    // Rounds from the absolute step, so errors never add up over the loop. At 5512.5 samples a
    // step, step 1 lands on 5513 and step 2 on 11025.
    return std::lround(static_cast<double>(step) * m_samplesPerStep);
}

int MusicRenderer::fail(const std::string& what) {
    m_fault = "bar " + std::to_string(m_bar + 1) + ": " + what;
    return -1;
}

}  // namespace soundgen
