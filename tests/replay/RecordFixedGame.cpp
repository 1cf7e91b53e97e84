// Records the fixed game again, when the game has changed on purpose: the scripted player
// plays a whole game (title, fight, the ship lost, a name typed, the table) on a fake clock,
// recorded as a player's game is; the recording and the trace of that run (its log without
// times and its frames' checksums) go into FOLDER, where the replay test finds them.
// scripts/record-fixed-game runs it. With MINUTES it plays game after game for that long
// instead (for the size of a recording of so many minutes) and leaves FOLDER alone.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/loop/GameManager.h"
#include "tests/replay/FixedGame.h"
#include "tests/replay/ScriptedPlayer.h"
#include "tests/support/FakeTimeSource.h"
#include "tests/support/WholeGame.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER [MINUTES]\n", argv[0]);
        return 2;
    }
    const fs::path folder = fs::absolute(argv[1]);
    const int minutes = argc == 3 ? std::atoi(argv[2]) : 0;
    ovtest::FakeTimeSource time;
    ScriptedPlayer player(time, FIXED_GAME_FIGHT_STEPS, minutes * 60 * 30);
    ovtest::WholeGame game;
    if (!game.ready()) {
        std::fprintf(stderr, "the run directory %s could not be copied\n", OV_RUN_DIR);
        return 1;
    }
    // Both stay in place through start-up; the loop's first step already reads them.
    ov::GameManager::getInstance().setTimeSource(time);
    ov::GameManager::getInstance().setInputSource(&player);
    if (!game.play({{"ZAVRONIS_SEED", std::to_string(FIXED_GAME_SEED)},
                    {"ZAVRONIS_RECORD", FIXED_GAME_RECORDING}})) {
        std::fprintf(stderr, "the game did not start\n");
        return 1;
    }
    std::error_code error;
    if (minutes > 0) {
        std::printf("%d steps (%.1f minutes), %ju bytes\n", game.trace().steps,
                    game.trace().steps / (30.0 * 60.0),
                    static_cast<std::uintmax_t>(fs::file_size(FIXED_GAME_RECORDING)));
        return 0;
    }
    fs::copy_file(FIXED_GAME_RECORDING, folder / FIXED_GAME_RECORDING,
                  fs::copy_options::overwrite_existing, error);
    std::ofstream trace(folder / FIXED_GAME_TRACE, std::ios::binary);
    trace << ovtest::traceText(game.trace());
    trace.close();
    if (error || !trace) {
        std::fprintf(stderr, "could not write into %s\n", folder.string().c_str());
        return 1;
    }
    std::printf("%d steps (%.1f minutes), %ju bytes\n", game.trace().steps,
                game.trace().steps / (30.0 * 60.0),
                static_cast<std::uintmax_t>(fs::file_size(folder / FIXED_GAME_RECORDING)));
    return 0;
}
