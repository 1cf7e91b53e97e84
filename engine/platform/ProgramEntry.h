// The program's own entry, which a game defines. The engine's entry point (WinMain on
// Windows, main elsewhere) hands it the arguments and returns its result as the exit code.
#pragma once

namespace ov {

/// Defined by the game: the whole program. Its result is the process exit code.
int programEntry(int argc, char** argv);

}  // namespace ov
