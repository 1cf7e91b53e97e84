#include "game/flow/LeaderboardFile.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/core/LogManager.h"

namespace {

std::string& currentFile() {
    static std::string file = LEADERBOARD_FILE;
    return file;
}

// Whether the next line appended would be glued onto an unterminated last line. A file
// that cannot be read counts as empty: opening it for appending decides the rest.
bool endsMidLine() {
    std::ifstream in(leaderboardFile(), std::ios::binary);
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

// What the file was before an append: whether there was one, and its size when it is a
// plain file (a device or a folder in its place has none to go back to).
struct FileBefore {
    bool existed = false;
    bool sized = false;
    std::uintmax_t size = 0;
};

FileBefore fileBefore(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_type type = fs::status(path, error).type();
    FileBefore before;
    // Only a file known to be missing counts as none: one that cannot be looked at stays.
    before.existed = type != fs::file_type::not_found;
    if (type == fs::file_type::regular) {
        before.size = fs::file_size(path, error);
        before.sized = !error;
    }
    return before;
}

// Takes back the part of a line that a failed append left: a file that was not there goes
// again, a plain file is cut back to its old size. Whether the file is as it was.
bool restore(const std::string& path, const FileBefore& before) {
    std::error_code error;
    if (!before.existed) {
        std::filesystem::remove(path, error);
        return !error;
    }
    if (!before.sized) {
        return true;  // nothing of a plain file to take back
    }
    std::filesystem::resize_file(path, before.size, error);
    return !error;
}

// A line's end may carry the CR of a file written with CRLF breaks; it is not the name's.
void dropCarriageReturns(std::string& name) {
    while (!name.empty() && name.back() == '\r') {
        name.pop_back();
    }
}

// White space as the file's reading skips it between a count and its name.
bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::size_t skipBlanks(const std::string& line, std::size_t at) {
    while (at < line.size() && isBlank(line[at])) {
        ++at;
    }
    return at;
}

// The count at the start of a line, after any blanks: an optional sign and decimal digits
// that fit an int. `at` is left after the digits.
bool readCount(const std::string& line, std::size_t& at, int& waves) {
    at = skipBlanks(line, at);
    const bool negative = at < line.size() && line[at] == '-';
    if (at < line.size() && (line[at] == '-' || line[at] == '+')) {
        ++at;
    }
    const std::size_t digits = at;
    long long value = 0;
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; at < line.size() && line[at] >= '0' && line[at] <= '9'; ++at) {
        value = std::min(value * 10 + (line[at] - '0'), limit + 1);
    }
    if (at == digits || value > limit) {
        return false;
    }
    waves = static_cast<int>(negative ? -value : value);
    return true;
}

// The reading's state from line to line: a count alone on its line takes the next line
// that is not blank as its name.
class ScoreReader {
public:
    void take(const std::string& line) {
        ++m_number;
        const std::size_t text = skipBlanks(line, 0);
        if (text == line.size()) {
            return;
        }
        if (m_countLine != 0) {
            add(m_count, line.substr(text));
            m_countLine = 0;
            return;
        }
        std::size_t at = 0;
        int waves = 0;
        if (!readCount(line, at, waves)) {
            skip(m_number);
            return;
        }
        at = skipBlanks(line, at);
        if (at == line.size()) {
            m_count = waves;
            m_countLine = m_number;
            return;
        }
        add(waves, line.substr(at));
    }
    // A count still waiting for its name at the end reads as no result.
    void finish() {
        if (m_countLine != 0) {
            skip(m_countLine);
        }
    }
    LeaderboardEntries takeEntries() { return std::move(m_entries); }
    const SkippedLines& skipped() const { return m_skipped; }

private:
    void add(int waves, std::string name) {
        dropCarriageReturns(name);
        m_entries.push_back(LeaderboardEntry{std::move(name), waves});
    }
    void skip(long long number) {
        m_skipped.first = m_skipped.count == 0 ? number : std::min(m_skipped.first, number);
        ++m_skipped.count;
    }

    LeaderboardEntries m_entries;
    SkippedLines m_skipped;
    long long m_number = 0;
    int m_count = 0;
    long long m_countLine = 0;  // the line of a count alone, while it waits for its name
};

}  // namespace

const std::string& leaderboardFile() {
    return currentFile();
}

void setLeaderboardFile(const std::string& path) {
    currentFile() = path;
}

std::string storedName(const std::string& name) {
    std::string stored = name;
    std::replace(stored.begin(), stored.end(), '\n', ' ');
    std::replace(stored.begin(), stored.end(), '\r', ' ');
    return stored;
}

int appendScore(int waves, const std::string& name) {
    const std::string stored = storedName(name);
    const FileBefore before = fileBefore(leaderboardFile());
    const bool breakFirst = endsMidLine();
    // Binary: a plain "\n" on every system, so a file moved between systems reads the same.
    std::ofstream out(leaderboardFile(), std::ios::app | std::ios::binary);
    if (!out.is_open()) {
        ov::LogManager::getInstance().writeLog(
            ov::LOG_ERROR, "ERROR: Could not save the result \"%d %s\": %s cannot be opened.",
            waves, stored.c_str(), leaderboardFile().c_str());
        return -1;
    }
    if (breakFirst) {
        out << '\n';
    }
    out << waves << ' ' << stored << '\n';
    out.close();
    if (out.fail()) {
        const bool restored = restore(leaderboardFile(), before);
        ov::LogManager::getInstance().writeLog(
            ov::LOG_ERROR, "ERROR: Could not save the result \"%d %s\": writing %s failed%s.",
            waves, stored.c_str(), leaderboardFile().c_str(),
            restored ? "" : ", and the part written could not be taken back");
        return -1;
    }
    return 0;
}

LeaderboardEntries readScores() {
    std::ifstream in(leaderboardFile(), std::ios::binary);
    if (!in.is_open()) {
        return {};
    }
    SkippedLines skipped;
    LeaderboardEntries entries = readScores(in, &skipped);
    ov::LogManager& log = ov::LogManager::getInstance();
    const char* file = leaderboardFile().c_str();
    if (skipped.count == 1) {
        log.writeLog(ov::LOG_ERROR,
                     "WARNING: Skipped 1 line of %s that is not a result: line %lld.", file,
                     skipped.first);
    } else if (skipped.count > 1) {
        log.writeLog(
            ov::LOG_ERROR,
            "WARNING: Skipped %lld lines of %s that are not results, the first at line %lld.",
            skipped.count, file, skipped.first);
    }
    return entries;
}

LeaderboardEntries readScores(std::istream& in, SkippedLines* skipped) {
    ScoreReader reader;
    std::string line;
    while (std::getline(in, line)) {
        reader.take(line);
    }
    reader.finish();
    if (skipped != nullptr) {
        *skipped = reader.skipped();
    }
    LeaderboardEntries entries = reader.takeEntries();
    std::stable_sort(entries.begin(), entries.end(),
                     [](const LeaderboardEntry& a, const LeaderboardEntry& b) {
                         return a.wavesSurvived > b.wavesSurvived;
                     });
    return entries;
}
