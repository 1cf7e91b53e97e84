/*
 * Starts and pauses one looped piece through a shared record, whose flags change even when the
 * music is null, so callers need no check of their own.
 */
#include "game/flow/GameMusic.h"

#include "engine/media/Music.h"
#include "engine/media/ResourceManager.h"

GameMusic& gameMusic() {
    // Whatever the first call finds is kept for the whole run, so that call has to come after the
    // music is loaded.
    static GameMusic record{ov::ResourceManager::getInstance().getMusic("game-music")};
    return record;
}

void startGameMusic() {
    GameMusic& record = gameMusic();
    if (record.playing) {
        return;
    }
    if (record.music != nullptr) {
        record.music->play(true);
    }
    record.playing = true;
    record.paused = false;
}

void pauseGameMusic() {
    GameMusic& record = gameMusic();
    if (!record.playing || record.paused) {
        return;
    }
    if (record.music != nullptr) {
        record.music->pause();
    }
    record.playing = false;
    record.paused = true;
}
