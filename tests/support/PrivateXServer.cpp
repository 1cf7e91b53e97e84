#include "tests/support/PrivateXServer.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/TiedChild.h"

namespace ovtest {

bool startPrivateXServer() {
    int fds[2];
    if (pipe(fds) != 0) {
        return false;
    }
    const pid_t child = forkTiedChild(SIGTERM);
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        close(fds[0]);
        if (std::freopen("/dev/null", "w", stderr) == nullptr) {
            _exit(1);
        }
        const std::string fd = std::to_string(fds[1]);
        // -noreset: otherwise the server resets when its last client leaves, and a client
        // connecting meanwhile is refused.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    // The server writes its display number once it accepts connections.
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        return false;
    }
    return setenv("DISPLAY", (":" + number).c_str(), 1) == 0;
}

}  // namespace ovtest
