#include "engine/media/Sound.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Utility.h"
#include "engine/media/AudioDevice.h"

namespace ov {

namespace {

// SFML's volumes run from 0 to 100.
float sfmlVolume(float volume) {
    return volume * 100.0f;
}

}  // namespace

// Without an audio device the voice is never started: it would not be heard, and every
// call to it would only add errors on SFML's error stream.
int Sound::loadFromFile(const std::string& path) {
    m_loaded = m_buffer.loadFromFile(path);
    if (!m_loaded) {
        return -1;
    }
    m_player.setBuffer(m_buffer);
    m_audible = AudioDevice::isWorking();
    if (m_audible && m_masterVolume != 1.0f) {
        m_player.setVolume(sfmlVolume(m_masterVolume));
    }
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

void Sound::playVoice(const SoundSettings& settings) {
    if (!m_audible) {
        return;
    }
    Voice& voice = freeVoice();
    voice.sound.stop();
    voice.volume = clampOr(settings.volume, 0.0f, 1.0f, 1.0f);
    voice.started = ++m_plays;
    voice.sound.setVolume(sfmlVolume(voice.volume * m_masterVolume));
    voice.sound.setPitch(clampOr(settings.pitch, 0.125f, 8.0f, 1.0f));
    // A mono source is placed on a half circle in front of the listener, at a distance
    // that never weakens it: -1 is all the way left, 1 all the way right. OpenAL plays
    // stereo samples as they are wherever the source is.
    const float pan = clampOr(settings.pan, -1.0f, 1.0f, 0.0f);
    voice.sound.setPosition(pan, 0.0f, -std::sqrt(std::max(0.0f, 1.0f - pan * pan)));
    voice.sound.play();
}

Sound::Voice& Sound::freeVoice() {
    for (const auto& voice : m_voices) {
        if (voice->sound.getStatus() == sf::SoundSource::Stopped) {
            return *voice;
        }
    }
    if (m_voices.size() < static_cast<std::size_t>(MAX_VOICES)) {
        auto voice = std::make_unique<Voice>();
        voice->sound.setBuffer(m_buffer);
        voice->sound.setRelativeToListener(true);
        voice->sound.setAttenuation(0.0f);
        m_voices.push_back(std::move(voice));
        return *m_voices.back();
    }
    const auto oldest =
        std::min_element(m_voices.begin(), m_voices.end(),
                         [](const auto& a, const auto& b) { return a->started < b->started; });
    return **oldest;
}

void Sound::stop() {
    if (!m_audible) {
        return;
    }
    m_player.stop();
    for (const auto& voice : m_voices) {
        voice->sound.stop();
    }
}

void Sound::setMasterVolume(float volume) {
    m_masterVolume = clampOr(volume, 0.0f, 1.0f, m_masterVolume);
    if (!m_audible) {
        return;
    }
    m_player.setVolume(sfmlVolume(m_masterVolume));
    for (const auto& voice : m_voices) {
        voice->sound.setVolume(sfmlVolume(voice->volume * m_masterVolume));
    }
}

int Sound::getPlayingVoices() const {
    return static_cast<int>(std::count_if(m_voices.begin(), m_voices.end(), [](const auto& voice) {
        return voice->sound.getStatus() == sf::SoundSource::Playing;
    }));
}

}  // namespace ov
