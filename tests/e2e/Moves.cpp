#include "tests/e2e/Moves.h"

#include <cctype>
#include <chrono>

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
    // The game-over screen and the name entry take no Escape, and a ship can be lost between
    // the screenshot that shows its display and the key: when the game has not ended a while
    // after Escape, it is seen through to a screen that quits and Escape is pressed again.
    // A game already shutting down is only waited for.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    Screenshot shot;
    while (std::chrono::steady_clock::now() < end) {
        const double left =
            std::chrono::duration<double>(end - std::chrono::steady_clock::now()).count();
        const bool quittable = game.waitForScreen(
            [&](const Screenshot& s) {
                if (!game.process().running()) {
                    return true;
                }
                if (nameEntryShown(s)) {
                    game.key("a");
                    game.key("Return");
                }
                return hudShown(s) || leaderboardShown(s) || titleShown(s);
            },
            shot, "before-quitting", left);
        if (!quittable) {
            return -1;
        }
        if (game.process().running()) {
            game.key("Escape");
        }
        const int code = game.process().waitForExit(ESCAPE_SECONDS);
        if (code != -1 || !game.process().running()) {
            return code;
        }
    }
    return -1;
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
