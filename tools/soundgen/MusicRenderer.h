// Plays a score with a band into one looping buffer. The loop is a whole number of bars;
// notes and echoes that run past its end are folded onto its start, so the last sample
// leads into the first as smoothly as any two neighbours inside the loop.
#pragma once

#include <string>

#include "tools/soundgen/Band.h"
#include "tools/soundgen/SampleBuffer.h"
#include "tools/soundgen/Score.h"

namespace soundgen {

class MusicRenderer {
public:
    MusicRenderer(const Score& score, const Band& band);

    /// Renders the whole loop into `out`. Returns 0, or -1 when the score is malformed
    /// (the bar and the fault are then in `fault()`).
    int render(SampleBuffer& out);
    /// What was wrong with the score, empty after a successful render.
    const std::string& fault() const { return m_fault; }

private:
    int renderBar(std::size_t index, SampleBuffer& mix, SampleBuffer& leadBus);
    int playLead(const Bar& bar, long firstStep, SampleBuffer& bus);
    int playBass(const Bar& bar, const Chord& chord, long firstStep, SampleBuffer& mix);
    void playArpeggio(const Chord& chord, long firstStep, SampleBuffer& mix);
    int playDrums(const Bar& bar, long firstStep, SampleBuffer& mix);
    int playLane(const char* lane, const Instrument& hit, const Instrument* open, long firstStep,
                 SampleBuffer& mix);
    void playNote(const Instrument& instrument, float hz, long step, int steps, float velocity,
                  SampleBuffer& out) const;
    void playHit(const Instrument& instrument, long step, float velocity, SampleBuffer& out) const;
    void addEcho(const SampleBuffer& leadBus, SampleBuffer& mix) const;
    long sampleAt(long step) const;
    int fail(const std::string& what);

    const Score& m_score;
    const Band& m_band;
    double m_samplesPerStep;
    std::size_t m_bar = 0;
    std::string m_fault;
};

}  // namespace soundgen
