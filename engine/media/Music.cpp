#include "engine/media/Music.h"

#include "engine/core/Utility.h"
#include "engine/media/AudioDevice.h"

namespace ov {

// Without an audio device a stream would never be heard, and SFML's feeding thread would
// spin on the failing calls, writing errors alongside the game's thread: it is not started.
int Music::openFromFile(const std::string& path) {
    m_loaded = m_player.openFromFile(path);
    m_audible = m_loaded && AudioDevice::isWorking();
    if (m_audible && m_volume != 1.0f) {
        m_player.setVolume(m_volume * 100.0f);
    }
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

void Music::setVolume(float volume) {
    m_volume = clampOr(volume, 0.0f, 1.0f, m_volume);
    if (m_audible) {
        m_player.setVolume(m_volume * 100.0f);  // SFML's volumes run from 0 to 100
    }
}

}  // namespace ov
