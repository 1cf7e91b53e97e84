// The background music's one record: it plays on the title screen, pauses for a game and
// plays on from there once the game is over. The flags keep a second start from
// restarting the piece and a pause from stopping music that does not play.
#pragma once

namespace ov {
class Music;
}

struct GameMusic {
    ov::Music* music = nullptr;  // "game-music", or null when it did not load
    bool playing = false;        // started and not paused since
    bool paused = false;         // paused when a game started
};

/// The one record, made on the first call (which looks up "game-music").
GameMusic& gameMusic();
/// Plays the music looped unless it already plays; a paused piece goes on where it stopped.
void startGameMusic();
/// Pauses the music if it plays; otherwise nothing.
void pauseGameMusic();
