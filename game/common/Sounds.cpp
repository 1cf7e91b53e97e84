/*
 * Looks the label up anew on each call; a null result stays silent.
 */
#include "game/common/Sounds.h"

#include "engine/media/ResourceManager.h"

void playSound(const std::string& label) {
    ov::Sound* sound = ov::ResourceManager::getInstance().getSound(label);
    if (sound != nullptr) {
        sound->play(false);
    }
}
