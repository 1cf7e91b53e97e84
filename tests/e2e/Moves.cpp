#include "tests/e2e/Moves.h"

#include <cctype>

#include "tests/e2e/GameScreens.h"

namespace ovtest {

bool startGame(GameProcess& game) {
    Screenshot shot;
    return game.waitForScreen(titleShown, shot, "title") && game.key("Return") &&
           game.waitForScreen(hudShown, shot, "game");
}

bool loseQuickly(GameProcess& game, double seconds) {
    Screenshot shot;
    // Space is ignored while an overload's flash lasts, so it is pressed again for as long
    // as the ship's display shows: the overloads empty the shield and the next enemy to
    // arrive ends the game. The game-over screen takes no keys.
    return game.waitForScreen(
        [&](const Screenshot& s) {
            if (hudShown(s)) {
                game.key("space");
            }
            return nameEntryShown(s);
        },
        shot, "losing", seconds);
}

bool backToPlay(GameProcess& game, double seconds) {
    Screenshot shot;
    return game.waitForScreen(
        [&](const Screenshot& s) {
            if (nameEntryShown(s)) {
                game.key("a");
                game.key("Return");
            } else if (leaderboardShown(s) || titleShown(s)) {
                game.key("Return");
            }
            return hudShown(s);
        },
        shot, "back-to-play", seconds);
}

int quitFromAnyScreen(GameProcess& game, double seconds) {
    // The game-over screen and the name entry take no Escape: a ship lost just before the
    // end of a test must first be seen through to the leaderboard.
    Screenshot shot;
    const bool quittable = game.waitForScreen(
        [&](const Screenshot& s) {
            if (nameEntryShown(s)) {
                game.key("a");
                game.key("Return");
            }
            return hudShown(s) || leaderboardShown(s) || titleShown(s);
        },
        shot, "before-quitting", seconds);
    return quittable ? game.quitWithEscape() : -1;
}

bool saveName(GameProcess& game, const std::string& letters) {
    for (const char letter : letters) {
        const std::string key =
            letter == ' ' ? "space" : std::string(1, static_cast<char>(std::tolower(letter)));
        if (!game.key(key)) {
            return false;
        }
    }
    Screenshot shot;
    return game.key("Return") && game.waitForScreen(leaderboardShown, shot, "saved");
}

}  // namespace ovtest
