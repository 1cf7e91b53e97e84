// Whether SFML's audio output works. Without an audio device every OpenAL call fails and
// SFML only says so on its error stream; the sound and music records ask here first, so a
// machine without sound runs silently instead of feeding calls to a missing device.
#pragma once

namespace ov {

class AudioDevice {
public:
    /// True when an audio device takes calls now; false when there is none.
    static bool isWorking();
};

}  // namespace ov
