// A fresh temporary folder that becomes the working directory for one test, so the log,
// the leaderboard and fixture files never touch the repository.
#pragma once

#include <string>

namespace ovtest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    /// Writes `content` to `relative` (folders are made as needed).
    void write(const std::string& relative, const std::string& content) const;
    /// The whole content of `relative`, or an empty string when it cannot be read.
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;

private:
    std::string m_path;
    std::string m_previous;
};

/// Copies the build's run directory as a player gets it (the font, sprites/ and sounds/,
/// without results or log) into the folder `to`. False on failure.
bool copyRunDirectory(const std::string& to);

/// Copies the file at `from` to `to`, making folders as needed. False on failure.
bool copyFile(const std::string& from, const std::string& to);

/// The whole content of the file at `path`, or an empty string when it cannot be read.
std::string readFile(const std::string& path);

}  // namespace ovtest
