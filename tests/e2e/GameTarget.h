// Which build of the game an end-to-end test drives: the Linux binary of this build, or a
// Windows one under a launcher. ZAVRONIS_E2E_LAUNCHER picks the Windows build: it names the
// launcher (tests/windows/wine-run), and ZAVRONIS_E2E_RUN_DIR the Windows run directory.
#pragma once

#include <string>
#include <vector>

#include "tests/support/AudioCapture.h"

namespace ovtest {

struct GameTarget {
    /// The run directory the test copies.
    std::string runDir;
    /// The program's file in it.
    std::string program;
    /// What starts the program in the copy.
    std::vector<std::string> command;
    /// How the program names files (the audio device's among them).
    PathForm paths = PathForm::NATIVE;

    /// This build's own binary.
    static GameTarget linuxBuild();
    /// The one the environment picks: the Windows build when ZAVRONIS_E2E_LAUNCHER is set.
    static GameTarget fromEnvironment();
    /// Whether the environment picks the Windows build.
    static bool windowsPicked();
};

}  // namespace ovtest
