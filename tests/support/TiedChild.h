// A child process for the tests that dies with the test: whatever ends the test process (a
// crash, a timeout's SIGKILL) takes the game or the X server it started along. POSIX only.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace ovtest {

/// fork, with the child set to get `deathSignal` when this process ends: 0 in the child,
/// the child's pid in this process, -1 when no child could be made. A child whose parent is
/// already gone exits with 126 at once.
pid_t forkTiedChild(int deathSignal);

/// The arguments as execvp takes them: pointers into `argv`, ending in a null pointer.
std::vector<char*> execArguments(const std::vector<std::string>& argv);

}  // namespace ovtest
