#include "engine/media/Sound.h"

namespace ov {

int Sound::loadFromFile(const std::string& path) {
    m_loaded = m_buffer.loadFromFile(path);
    if (!m_loaded) {
        return -1;
    }
    m_player.setBuffer(m_buffer);
    return 0;
}

void Sound::play(bool loop) {
    if (!m_loaded) {
        return;
    }
    m_player.setLoop(loop);
    m_player.stop();
    m_player.play();
}

void Sound::stop() { m_player.stop(); }

}  // namespace ov
