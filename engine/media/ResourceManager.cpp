#include "engine/media/ResourceManager.h"

#include "engine/core/LogManager.h"

namespace ov {

ResourceManager& ResourceManager::getInstance() {
    static ResourceManager instance;
    return instance;
}

ResourceManager::ResourceManager() { LogManager::getInstance(); }

ResourceManager::~ResourceManager() = default;

int ResourceManager::startUp() {
    m_sprites.clear();
    m_sounds.clear();
    m_musics.clear();
    Manager::startUp();
    LogManager::getInstance().writeLog(2, "ResourceManager started up!");
    return 0;
}

void ResourceManager::shutDown() {
    m_sprites.clear();
    m_sounds.clear();
    m_musics.clear();
    Manager::shutDown();
    LogManager::getInstance().writeLog(2, "Shutting down ResourceManager...");
}

int ResourceManager::loadSprite(const std::string& filename, const std::string& label) {
    (void)filename;
    (void)label;
    return -1;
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
    (void)filename;
    (void)label;
    return -1;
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
    (void)filename;
    (void)label;
    return -1;
}

Music* ResourceManager::getMusic(const std::string& label) const {
    for (const auto& music : m_musics) {
        if (music->getLabel() == label) {
            return music.get();
        }
    }
    return nullptr;
}

}  // namespace ov
