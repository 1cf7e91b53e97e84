// libFuzzer target: any bytes read as a leaderboard file. The reader must never crash,
// leak or hang, and what it accepts must be a list the table can show and the file can
// hold: best first, every name one non-empty line that starts with no white space, and
// the same list again when written back line by line and read once more.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "game/flow/LeaderboardFile.h"

namespace {

void checkEntry(const LeaderboardEntry& entry) {
    const std::string& name = entry.playerName;
    if (name.empty() || std::isspace(static_cast<unsigned char>(name.front())) != 0 ||
        name.find('\n') != std::string::npos || name.back() == '\r') {
        std::abort();
    }
}

// Written back in the file's format, the sorted list must read back unchanged: nothing is
// lost or altered on the way, and equal counts keep their order.
void checkRoundTrip(const LeaderboardEntries& entries) {
    std::ostringstream out;
    for (const LeaderboardEntry& entry : entries) {
        out << entry.wavesSurvived << ' ' << entry.playerName << '\n';
    }
    std::istringstream in(out.str());
    const LeaderboardEntries again = readScores(in);
    if (again.size() != entries.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (again[i].wavesSurvived != entries[i].wavesSurvived ||
            again[i].playerName != entries[i].playerName) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const LeaderboardEntries entries = readScores(in);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        checkEntry(entries[i]);
        if (i > 0 && entries[i - 1].wavesSurvived < entries[i].wavesSurvived) {
            std::abort();
        }
    }
    checkRoundTrip(entries);
    return 0;
}
