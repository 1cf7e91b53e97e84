/*
 * Loads sprites, sounds and music from disk into three bounded stores and finds them again by
 * label. Each load checks for room, builds the object, and stores it only once its file has been
 * read or opened, so a failed load leaves the store as it was. The stores own the objects and
 * lookups return plain pointers into them. The two master volumes reach stored objects when they
 * change and new ones as they load.
 */
#include "engine/media/ResourceManager.h"

#include <algorithm>
#include <fstream>

#include "engine/core/LogManager.h"
#include "engine/core/Utility.h"
#include "engine/media/SpriteReader.h"

namespace ov {

ResourceManager& ResourceManager::getInstance() {
    static ResourceManager instance;
    return instance;
}

ResourceManager::ResourceManager() {
    // Asking for the log manager here makes sure its instance exists before this one is complete.
    // Function statics are destroyed in the reverse order of their completion, so a log manager
    // held that way outlives this object.
    LogManager::getInstance();
}

ResourceManager::~ResourceManager() = default;

int ResourceManager::startUp() {
    // Starting up again also drops what was loaded before, so pointers from an earlier run must
    // not be used after this. The master volumes are not reset: a volume set earlier applies to
    // the loads that follow.
    m_sprites.clear();
    m_sounds.clear();
    m_musics.clear();
    m_sprites.reserve(MAX_SPRITES);
    m_sounds.reserve(MAX_SOUNDS);
    m_musics.reserve(MAX_MUSICS);
    m_silenceReported = false;
    Manager::startUp();
    LogManager::getInstance().writeLog(LOG_INFO, "ResourceManager started up!");
    return 0;
}

void ResourceManager::shutDown() {
    // From here on each pointer that getSprite, getSound or getMusic returned is dangling, so
    // objects that hold one must be done with it.
    m_sprites.clear();
    m_sounds.clear();
    m_musics.clear();
    Manager::shutDown();
    LogManager::getInstance().writeLog(LOG_INFO, "Shutting down ResourceManager...");
}

int ResourceManager::loadSprite(const std::string& filename, const std::string& label) {
    LogManager& log = LogManager::getInstance();
    if (m_sprites.size() >= static_cast<std::size_t>(MAX_SPRITES)) {
        log.writeLog(LOG_ERROR, "ERROR: Sprite array full");
        return -1;
    }
    // Binary, so that a carriage return reaches the reader on every platform and is
    // dropped by the same rule everywhere.
    std::ifstream file("sprites/" + filename, std::ios::binary);
    if (!file.is_open()) {
        log.writeLog(LOG_ERROR, "ERROR: Unable to locate sprite %s in sprites folder",
                     filename.c_str());
        return -1;
    }
    SpriteReader reader(filename);
    std::unique_ptr<Sprite> sprite;
    if (reader.read(file, label, sprite) != 0) {
        return -1;
    }
    // A label already in use is not refused: the second sprite takes one of the slots, but
    // getSprite searches from the front and keeps returning the first.
    m_sprites.push_back(std::move(sprite));
    log.writeLog(LOG_INFO, "Successfully loaded sprite \"%s\" as %s. File version: %d",
                 filename.c_str(), label.c_str(), reader.getVersion());
    return 0;
}

Sprite* ResourceManager::getSprite(const std::string& label) const {
    for (const auto& sprite : m_sprites) {
        if (sprite->getLabel() == label) {
            return sprite.get();
        }
    }
    return nullptr;
}

int ResourceManager::loadSound(const std::string& filename, const std::string& label) {
    LogManager& log = LogManager::getInstance();
    if (m_sounds.size() >= static_cast<std::size_t>(MAX_SOUNDS)) {
        log.writeLog(LOG_ERROR, "ERROR: Sound array full");
        return -1;
    }
    auto sound = std::make_unique<Sound>();
    if (sound->loadFromFile("sounds/" + filename) != 0) {
        log.writeLog(LOG_ERROR, "ERROR: Unable to load sound %s", filename.c_str());
        return -1;
    }
    sound->setLabel(label);
    // Without this a sound loaded after setSoundVolume would play at full volume, since a new
    // Sound starts with a master volume of 1.
    sound->setMasterVolume(m_soundVolume);
    m_sounds.push_back(std::move(sound));
    log.writeLog(LOG_INFO, "Successfully loaded sound \"%s\" as %s", filename.c_str(),
                 label.c_str());
    return 0;
}

Sound* ResourceManager::getSound(const std::string& label) const {
    for (const auto& sound : m_sounds) {
        if (sound->getLabel() == label) {
            return sound.get();
        }
    }
    return nullptr;
}

int ResourceManager::loadMusic(const std::string& filename, const std::string& label) {
    LogManager& log = LogManager::getInstance();
    if (m_musics.size() >= static_cast<std::size_t>(MAX_MUSICS)) {
        log.writeLog(LOG_ERROR, "ERROR: Music array full");
        return -1;
    }
    auto music = std::make_unique<Music>();
    if (music->openFromFile("sounds/" + filename) != 0) {
        log.writeLog(LOG_ERROR, "ERROR: Unable to load music %s", filename.c_str());
        return -1;
    }
    music->setLabel(label);
    music->setVolume(m_musicVolume);
    m_musics.push_back(std::move(music));
    return 0;
}

Music* ResourceManager::getMusic(const std::string& label) const {
    for (const auto& music : m_musics) {
        if (music->getLabel() == label) {
            return music.get();
        }
    }
    return nullptr;
}

void ResourceManager::setSoundVolume(float volume) {
    m_soundVolume = clampOr(volume, 0.0f, 1.0f, m_soundVolume);
    for (const auto& sound : m_sounds) {
        // The sound combines this with each voice's own volume: a voice played at 0.5 under a
        // master of 0.4 is set to 20 on SFML's scale of 100.
        sound->setMasterVolume(m_soundVolume);
    }
}

void ResourceManager::setMusicVolume(float volume) {
    m_musicVolume = clampOr(volume, 0.0f, 1.0f, m_musicVolume);
    for (const auto& music : m_musics) {
        // Music has no separate volume of its own, so this replaces a volume set directly on a
        // piece.
        music->setVolume(m_musicVolume);
    }
}

// Each record asked for the device when it loaded; one without it means there was none.
void ResourceManager::warnIfSilent() {
    const auto silent = [](const auto& record) { return !record->isAudible(); };
    // One silent record is enough to warn. With both stores empty the function returns before the
    // flag is set, so a later call can still give the warning.
    if (m_silenceReported || (std::none_of(m_sounds.begin(), m_sounds.end(), silent) &&
                              std::none_of(m_musics.begin(), m_musics.end(), silent))) {
        return;
    }
    m_silenceReported = true;
    LogManager::getInstance().writeLog(
        LOG_ERROR, "WARNING: No audio device could be opened, so sounds and music stay silent.");
}

}  // namespace ov
