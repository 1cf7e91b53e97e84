// One sound effect: its decoded samples, its one voice, and a small pool of voices for plays
// that overlap. Owned by the resource manager.
#pragma once

#include <SFML/Audio.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ov {

/// How many plays of one sound playVoice lets sound at once.
constexpr int MAX_VOICES = 4;

/// How one play of a sound sounds; values outside the ranges are clamped.
struct SoundSettings {
    float volume = 1.0f;  // 0 (silent) to 1 (as recorded), times the master sound volume
    float pitch = 1.0f;   // 1/8 to 8: 2 plays an octave higher in half the time
    float pan = 0.0f;     // -1 all left, 0 in the middle, 1 all right; mono sounds only
};

class Sound {
public:
    Sound() = default;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    /// Decodes the file into memory. 0, or -1 when it cannot be read or decoded.
    int loadFromFile(const std::string& path);
    /// Starts the sound's own voice from the beginning (restarting it if it plays); nothing
    /// if not loaded or when there is no audio device.
    void play(bool loop = false);
    /// Plays once on a voice of the pool, so that quick repeats overlap instead of cutting
    /// each other off: a voice that has finished, else a new one up to MAX_VOICES, else the
    /// one started longest ago, which stops. Nothing if not loaded or without an audio device.
    void playVoice(const SoundSettings& settings = SoundSettings());
    /// Stops every voice.
    void stop();
    /// What every play is multiplied by, 0 to 1 (clamped); voices that play take it at once.
    /// The resource manager sets it from its master volume for sounds.
    void setMasterVolume(float volume);
    float getMasterVolume() const { return m_masterVolume; }

    std::string getLabel() const { return m_label; }
    void setLabel(const std::string& label) { m_label = label; }
    bool isLoaded() const { return m_loaded; }
    /// True when loaded and an audio device was there to play it on.
    bool isAudible() const { return m_audible; }
    /// The sound's own voice, for tests that ask whether it plays.
    const sf::Sound& getVoice() const { return m_player; }
    /// How many of the pool's voices are playing now.
    int getPlayingVoices() const;

private:
    struct Voice {
        sf::Sound sound;
        float volume = 1.0f;        // the play's own, before the master volume
        std::uint64_t started = 0;  // the play's number, to find the oldest
    };
    Voice& freeVoice();

    // The voices come after the samples they play, so they are gone before the samples go.
    sf::SoundBuffer m_buffer;
    sf::Sound m_player;
    std::vector<std::unique_ptr<Voice>> m_voices;  // made as plays need them
    std::uint64_t m_plays = 0;
    float m_masterVolume = 1.0f;
    std::string m_label;
    bool m_loaded = false;
    bool m_audible = false;  // loaded, and an audio device took the probe's call
};

}  // namespace ov
