#include "engine/media/Sound.h"

#include "engine/media/AudioDevice.h"

namespace ov {

// Without an audio device the voice is never started: it would not be heard, and every
// call to it would only add errors on SFML's error stream.
int Sound::loadFromFile(const std::string& path) {
    m_loaded = m_buffer.loadFromFile(path);
    if (!m_loaded) {
        return -1;
    }
    m_player.setBuffer(m_buffer);
    m_audible = AudioDevice::isWorking();
    return 0;
}

void Sound::play(bool loop) {
    if (!m_audible) {
        return;
    }
    m_player.setLoop(loop);
    m_player.stop();
    m_player.play();
}

void Sound::stop() {
    if (m_audible) {
        m_player.stop();
    }
}

}  // namespace ov
