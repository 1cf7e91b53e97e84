// The leaderboard file: one finished game per line, "<waves> <name>", only ever appended.
// Reading takes results up to the first line that is not one and sorts them best first.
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

/// The name as a line of the file keeps it: every line break (CR or LF) becomes a space.
std::string storedName(const std::string& name);

/// Appends "<waves> <name>" as a line of the leaderboard file, creating the file; a line break
/// goes first when the file does not end in one. 0, or -1 with an error logged when the
/// file cannot be opened or the write fails (the result is then not saved).
int appendScore(int waves, const std::string& name);

/// The results of the leaderboard file, best first; empty when it cannot be read.
LeaderboardEntries readScores();
/// The results of any text in the file's format, best first, read up to the first line that
/// is not a result; equal counts keep their order.
LeaderboardEntries readScores(std::istream& in);
