#include "engine/media/AudioDevice.h"

#include <SFML/Audio.hpp>
#include <sstream>

namespace ov {

// Making a sound buffer is the cheapest call that fails without a device, and SFML reports
// every failed call on its error stream, which is quiet otherwise.
bool AudioDevice::isWorking() {
    std::ostringstream said;
    std::streambuf* previous = sf::err().rdbuf(said.rdbuf());
    { const sf::SoundBuffer probe; }
    sf::err().rdbuf(previous);
    return said.str().empty();
}

}  // namespace ov
