#include "engine/media/AudioDevice.h"

#include <SFML/Audio.hpp>
#include <sstream>

namespace ov {

// Filling a sound buffer with one sample is the cheapest call that reports a missing device
// on SFML's error stream, which is quiet otherwise: SFML tries to open the device again for
// every buffer filled without one, also while other sounds exist. Merely making a buffer is
// not enough: SFML's Windows build then says nothing once any sound exists.
bool AudioDevice::isWorking() {
    std::ostringstream said;
    std::streambuf* previous = sf::err().rdbuf(said.rdbuf());
    {
        sf::SoundBuffer probe;
        const sf::Int16 silence = 0;
        probe.loadFromSamples(&silence, 1, 1, 44100);
    }
    sf::err().rdbuf(previous);
    return said.str().empty();
}

}  // namespace ov
