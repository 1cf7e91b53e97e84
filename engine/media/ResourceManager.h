// The store of sprites, sounds and music, loaded once under a label and looked up by it.
// Everything loaded lives until shut-down; objects hold plain pointers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Manager.h"
#include "engine/media/Music.h"
#include "engine/media/Sound.h"
#include "engine/media/Sprite.h"

namespace ov {

constexpr int MAX_SPRITES = 1000;
constexpr int MAX_SOUNDS = 100;
constexpr int MAX_MUSICS = 50;

class ResourceManager : public Manager {
public:
    static ResourceManager& getInstance();
    ~ResourceManager() override;

    /// Makes the empty stores. Always 0.
    int startUp() override;
    /// Releases everything loaded.
    void shutDown() override;

    /// Reads "sprites/" + filename and stores it under `label`. 0, or -1 (logged).
    int loadSprite(const std::string& filename, const std::string& label);
    /// The first sprite loaded under `label`, or null.
    Sprite* getSprite(const std::string& label) const;

    /// Decodes "sounds/" + filename and stores it under `label`. 0, or -1 (logged).
    int loadSound(const std::string& filename, const std::string& label);
    /// The first sound loaded under `label`, or null.
    Sound* getSound(const std::string& label) const;

    /// Opens "sounds/" + filename for streaming under `label`. 0, or -1 (logged).
    int loadMusic(const std::string& filename, const std::string& label);
    /// The first music loaded under `label`, or null.
    Music* getMusic(const std::string& label) const;

    /// The master volume for sounds, 0 to 1 (clamped; 1 at first): every play of every
    /// sound, loaded or to be loaded, is multiplied by it, voices that play at once.
    void setSoundVolume(float volume);
    float getSoundVolume() const { return m_soundVolume; }
    /// The master volume for music, 0 to 1 (clamped; 1 at first), as for sounds.
    void setMusicVolume(float volume);
    float getMusicVolume() const { return m_musicVolume; }

    /// Once per start-up, when sounds or music are stored but no audio device could be
    /// opened for them: one warning that they stay silent. The game loop asks as it starts,
    /// after the game's loads, so that the warning follows their success lines.
    void warnIfSilent();

private:
    ResourceManager();

    std::vector<std::unique_ptr<Sprite>> m_sprites;
    std::vector<std::unique_ptr<Sound>> m_sounds;
    std::vector<std::unique_ptr<Music>> m_musics;
    float m_soundVolume = 1.0f;
    float m_musicVolume = 1.0f;
    bool m_silenceReported = false;
};

}  // namespace ov
