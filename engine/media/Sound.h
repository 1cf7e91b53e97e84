// One sound effect: its decoded samples and its one voice. Owned by the resource manager.
#pragma once

#include <SFML/Audio.hpp>
#include <string>

namespace ov {

class Sound {
public:
    Sound() = default;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    /// Decodes the file into memory. 0, or -1 when it cannot be read or decoded.
    int loadFromFile(const std::string& path);
    /// Starts the voice from the beginning (restarting it if it plays); nothing if not loaded
    /// or when there is no audio device.
    void play(bool loop = false);
    /// Stops the voice.
    void stop();

    std::string getLabel() const { return m_label; }
    void setLabel(const std::string& label) { m_label = label; }
    bool isLoaded() const { return m_loaded; }
    /// True when loaded and an audio device was there to play it on.
    bool isAudible() const { return m_audible; }
    /// The voice, for tests that ask whether it plays.
    const sf::Sound& getVoice() const { return m_player; }

private:
    sf::SoundBuffer m_buffer;
    sf::Sound m_player;
    std::string m_label;
    bool m_loaded = false;
    bool m_audible = false;  // loaded, and an audio device took the probe's call
};

}  // namespace ov
