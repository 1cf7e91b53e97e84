#include "game/flow/LeaderboardFile.h"

#include <algorithm>
#include <fstream>

#include "engine/core/LogManager.h"

namespace {

// Whether the next line appended would be glued onto an unterminated last line. A file
// that cannot be read counts as empty: opening it for appending decides the rest.
bool endsMidLine() {
    std::ifstream in(LEADERBOARD_FILE, std::ios::binary);
    if (!in.seekg(0, std::ios::end)) {
        return false;
    }
    const std::streamoff size = in.tellg();
    if (size <= 0 || !in.seekg(-1, std::ios::end)) {
        return false;
    }
    char last = '\0';
    return in.get(last) && last != '\n';
}

// A line's end may carry the CR of a file written with CRLF breaks; it is not the name's.
void dropCarriageReturns(std::string& name) {
    while (!name.empty() && name.back() == '\r') {
        name.pop_back();
    }
}

}  // namespace

std::string storedName(const std::string& name) {
    std::string stored = name;
    std::replace(stored.begin(), stored.end(), '\n', ' ');
    std::replace(stored.begin(), stored.end(), '\r', ' ');
    return stored;
}

int appendScore(int waves, const std::string& name) {
    const std::string stored = storedName(name);
    const bool breakFirst = endsMidLine();
    // Binary: a plain "\n" on every system, so a file moved between systems reads the same.
    std::ofstream out(LEADERBOARD_FILE, std::ios::app | std::ios::binary);
    if (!out.is_open()) {
        ov::LogManager::getInstance().writeLog(
            ov::LOG_ERROR, "ERROR: Could not save the result \"%d %s\": %s cannot be opened.",
            waves, stored.c_str(), LEADERBOARD_FILE);
        return -1;
    }
    if (breakFirst) {
        out << '\n';
    }
    out << waves << ' ' << stored << '\n';
    out.close();
    if (out.fail()) {
        ov::LogManager::getInstance().writeLog(
            ov::LOG_ERROR, "ERROR: Could not save the result \"%d %s\": writing %s failed.", waves,
            stored.c_str(), LEADERBOARD_FILE);
        return -1;
    }
    return 0;
}

LeaderboardEntries readScores() {
    std::ifstream in(LEADERBOARD_FILE, std::ios::binary);
    if (!in.is_open()) {
        return {};
    }
    return readScores(in);
}

LeaderboardEntries readScores(std::istream& in) {
    LeaderboardEntries entries;
    LeaderboardEntry entry;
    // White space after the number is skipped before the name, so a line of a number alone
    // takes the next line as its name.
    while (in >> entry.wavesSurvived >> std::ws && std::getline(in, entry.playerName)) {
        dropCarriageReturns(entry.playerName);
        entries.push_back(entry);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const LeaderboardEntry& a, const LeaderboardEntry& b) {
                         return a.wavesSurvived > b.wavesSurvived;
                     });
    return entries;
}
