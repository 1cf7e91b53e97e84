// One piece of music, streamed from its file while it plays. Owned by the resource manager.
#pragma once

#include <SFML/Audio.hpp>
#include <string>

namespace ov {

class Music {
public:
    Music() = default;
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    /// Opens the file for streaming. 0, or -1 when it cannot be opened.
    int openFromFile(const std::string& path);
    /// Starts, resumes after a pause, or restarts when playing; nothing if not loaded or
    /// when there is no audio device.
    void play(bool loop = true);
    /// Pauses; the next play resumes here. Nothing if not loaded or without an audio device.
    void pause();
    /// The stream's volume, 0 to 1 (clamped), at once and from then on. The resource
    /// manager sets it from its master volume for music.
    void setVolume(float volume);
    float getVolume() const { return m_volume; }

    std::string getLabel() const { return m_label; }
    void setLabel(const std::string& label) { m_label = label; }
    bool isLoaded() const { return m_loaded; }
    /// True when loaded and an audio device was there to play it on.
    bool isAudible() const { return m_audible; }
    /// The stream, for tests that ask about its state.
    const sf::Music& getStream() const { return m_player; }

private:
    sf::Music m_player;
    std::string m_label;
    float m_volume = 1.0f;
    bool m_loaded = false;
    bool m_audible = false;  // loaded, and an audio device took the probe's call
};

}  // namespace ov
