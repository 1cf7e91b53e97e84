// The loudness contour of one layer: attack, decay to a sustain level while the note is
// held, release to silence. Every contour starts and ends at exactly 0, so no sound clicks.
#pragma once

namespace soundgen {

struct Envelope {
    float attack = 0.002f;  // seconds from silence to full level
    float decay = 0.0f;     // seconds from full level to `sustain`; 0 = until the gate closes
    float sustain = 0.0f;   // level held after the decay, 0..1
    float release = 0.01f;  // seconds from the level at the gate's close to silence
    float curve = 2.0f;     // exponent of decay and release: 1 linear, higher snappier

    /// The level, 0..1, at `t` seconds for a note held `gate` seconds; 0 after the release.
    float level(float t, float gate) const;
};

}  // namespace soundgen
