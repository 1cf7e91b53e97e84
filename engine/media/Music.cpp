#include "engine/media/Music.h"

namespace ov {

int Music::openFromFile(const std::string& path) {
    m_loaded = m_player.openFromFile(path);
    return m_loaded ? 0 : -1;
}

void Music::play(bool loop) {
    if (!m_loaded) {
        return;
    }
    m_player.setLoop(loop);
    if (m_player.getStatus() == sf::SoundSource::Playing) {
        m_player.stop();
    }
    m_player.play();
}

void Music::pause() {
    if (m_loaded) {
        m_player.pause();
    }
}

}  // namespace ov
