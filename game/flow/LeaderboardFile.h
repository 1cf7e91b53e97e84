// The leaderboard file: one finished game per line, "<waves> <name>", only ever appended.
// Reading takes every line that reads as a result, skips the others, and sorts them best
// first.
#pragma once

#include <istream>
#include <string>
#include <vector>

constexpr const char* LEADERBOARD_FILE = "leaderboard.txt";

/// The file the results are read from and appended to: LEADERBOARD_FILE, unless a replay
/// has put a scratch copy in its place.
const std::string& leaderboardFile();
void setLeaderboardFile(const std::string& path);

/// One result as stored in the file.
struct LeaderboardEntry {
    std::string playerName;
    int wavesSurvived = 0;
};

using LeaderboardEntries = std::vector<LeaderboardEntry>;

/// The lines a reading skipped because they do not read as results.
struct SkippedLines {
    long long count = 0;
    long long first = 0;  // the first one's line number, from 1; 0 when none was skipped
};

/// The name as a line of the file keeps it: every line break (CR or LF) becomes a space.
std::string storedName(const std::string& name);

/// Appends "<waves> <name>" as a line of the leaderboard file, creating the file; a line break
/// goes first when the file does not end in one. All or nothing: when a write fails the file
/// is cut back to what it held before. 0, or -1 with an error logged when the file cannot be
/// opened or the write fails (the result is then not saved).
int appendScore(int waves, const std::string& name);

/// The results of the leaderboard file, best first; empty when it cannot be read. Lines that
/// are not results are skipped, with one warning in the log that counts them.
LeaderboardEntries readScores();
/// The results of any text in the file's format, best first; equal counts keep their order.
/// A line that does not read as a result is skipped (and counted in `skipped`, if given),
/// and reading goes on with the next one.
LeaderboardEntries readScores(std::istream& in, SkippedLines* skipped = nullptr);
