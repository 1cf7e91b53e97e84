#include "tests/support/TiedChild.h"

#include <sys/prctl.h>
#include <unistd.h>

namespace ovtest {

pid_t forkTiedChild(int deathSignal) {
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child != 0) {
        return child;
    }
    prctl(PR_SET_PDEATHSIG, deathSignal);
    // The parent may have ended before the death signal was asked for.
    if (getppid() != parent) {
        _exit(126);
    }
    return 0;
}

std::vector<char*> execArguments(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    return args;
}

}  // namespace ovtest
