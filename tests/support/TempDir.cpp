/*
 * Gives a test a folder of its own as working directory and offers the file helpers that go with
 * it. The working directory belongs to the whole process, so TempDirs that overlap must end in the
 * reverse order of their making, each returning to the folder it found.
 */
#include "tests/support/TempDir.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace ovtest {

namespace {

#ifdef _WIN32
// Windows has no mkdtemp: a random name, taken only when creating the folder succeeds.
std::string makeTempDir() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate =
            fs::temp_directory_path() / ("orvane-test-" + std::to_string(random() % 1000000007u));
        std::error_code error;
        // False when the name is already taken, and then another is tried.
        if (fs::create_directory(candidate, error)) {
            return candidate.string();
        }
    }
    return "";
}
#else
std::string makeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "orvane-test-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so `pattern` is then the folder's path.
    return mkdtemp(pattern.data()) != nullptr ? pattern : "";
}
#endif

}  // namespace

TempDir::TempDir() : m_path(makeTempDir()) {
    // Going on without a folder would let the test write into the directory it was started from.
    if (m_path.empty()) {
        std::abort();
    }
    m_previous = fs::current_path().string();
    fs::current_path(m_path);
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Leaves the folder before deleting it, since some systems refuse to remove a current
    // directory. The error codes keep the destructor from throwing.
    fs::current_path(m_previous, ignored);
    fs::remove_all(m_path, ignored);
}

void TempDir::write(const std::string& relative, const std::string& content) const {
    const fs::path file = fs::path(m_path) / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << content;
}

std::string TempDir::read(const std::string& relative) const {
    return readFile((fs::path(m_path) / relative).string());
}

bool TempDir::exists(const std::string& relative) const {
    return fs::exists(fs::path(m_path) / relative);
}

bool copyRunDirectory(const std::string& to) {
    std::error_code error;
    for (const char* part : {"ov-font.ttf", "sprites", "sounds"}) {
        fs::copy(fs::path(OV_RUN_DIR) / part, fs::path(to) / part, fs::copy_options::recursive,
                 error);
        // Checked after every part, because the next copy would overwrite the error.
        if (error) {
            return false;
        }
    }
    return true;
}

bool copyFile(const std::string& from, const std::string& to) {
    std::error_code error;
    // A failure here is not tested by itself: copy_file sets `error` anew and fails if the folder
    // is absent.
    fs::create_directories(fs::path(to).parent_path(), error);
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace ovtest
