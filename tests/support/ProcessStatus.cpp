/*
 * Looks a field up in the process's status file and restarts the peak size through clear_refs.
 */
#include "tests/support/ProcessStatus.h"

#include <cstdlib>
#include <fstream>

namespace ovtest {

long processStatusKb(const std::string& field, long pid) {
    std::ifstream status("/proc/" + (pid == 0 ? std::string("self") : std::to_string(pid)) +
                         "/status");
    // With the colon, a name that merely begins another field's name does not match.
    const std::string start = field + ":";
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, start.size(), start) == 0) {
            return std::strtol(line.c_str() + start.size(), nullptr, 10);
        }
    }
    return -1;
}

bool resetPeakResidentSize() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";  // 5: the peak resident size
    // Closing writes the buffered text out, so a refused write shows in the stream's state.
    clear.close();
    return static_cast<bool>(clear);
}

}  // namespace ovtest
