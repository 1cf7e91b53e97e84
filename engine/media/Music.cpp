#include "engine/media/Music.h"

#include "engine/media/AudioDevice.h"

namespace ov {

// Without an audio device a stream would never be heard, and SFML's feeding thread would
// spin on the failing calls, writing errors alongside the game's thread: it is not started.
int Music::openFromFile(const std::string& path) {
    m_loaded = m_player.openFromFile(path);
    m_audible = m_loaded && AudioDevice::isWorking();
    return m_loaded ? 0 : -1;
}

void Music::play(bool loop) {
    if (!m_audible) {
        return;
    }
    m_player.setLoop(loop);
    if (m_player.getStatus() == sf::SoundSource::Playing) {
        m_player.stop();
    }
    m_player.play();
}

void Music::pause() {
    if (m_audible) {
        m_player.pause();
    }
}

}  // namespace ov
