// The terminal display's traffic: the fixed recorded game (tests/replay/fixed-game.ovr, a
// scripted player's game of nearly three minutes) replayed at full speed in the terminal
// display, into a pseudo-terminal of 120 x 36 that the benchmark reads. It counts the bytes
// the display sends for every step, and again in a second replay that draws every frame
// whole (a resize signal after every step makes the display redraw the screen: blanks are
// erased in runs, as the display does), in 24-bit colour and in 256 colours. Beside them, a
// full redraw of every frame written out cell by cell: each row from its first column, every
// character, a colour change wherever the colours change. Reports the bytes per drawn frame
// and per second of play (median, 99th percentile, worst), and the median frame as a share
// of both redraws.
//
//   cd build/run && ../bench/terminal [RECORDING]
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/Summary.h"
#include "engine/loop/GameManager.h"
#include "engine/media/DisplayManager.h"
#include "engine/media/TerminalScreen.h"
#include "game/flow/GameEntry.h"

namespace fs = std::filesystem;

namespace {

constexpr int STEPS_PER_SECOND = 30;
// What the replay writes after each step, beside the display's bytes: an OSC string the
// display never sends, with "d" for a drawn step and "s" for a skipped one.
constexpr const char* MARK = "\x1b]ov-step;";

struct Replay {
    std::vector<std::size_t> bytes;  // per step
    std::vector<bool> drawn;
    std::vector<std::size_t> cellByCell;  // per drawn step: the frame written out cell by cell
};

// The length of one colour in an SGR: "38;2;R;G;B" or "38;5;N" (48 for a background).
std::size_t colorLength(std::uint32_t key, bool trueColor) {
    if (!trueColor) {
        return 5 + std::to_string(key).size();
    }
    return 5 + std::to_string((key >> 16) & 0xff).size() + 1 +
           std::to_string((key >> 8) & 0xff).size() + 1 + std::to_string(key & 0xff).size();
}

// The bytes of a frame written out cell by cell, with the pen carried along as a terminal
// keeps it: colours reset and the screen erased, each row's position, its characters, an
// SGR wherever the colours change, in synchronized output.
std::size_t cellByCellBytes(const ov::TerminalScreen& screen, bool trueColor) {
    std::size_t bytes = std::strlen("\x1b[?2026h\x1b[0;1m\x1b[2J\x1b[?2026l");
    std::uint32_t foreground = ov::TerminalScreen::NO_COLOR;
    std::uint32_t background = ov::TerminalScreen::NO_COLOR;
    for (int row = 0; row < screen.getRows(); ++row) {
        bytes += std::to_string(row + 1).size() + std::strlen("\x1b[;1H");
        for (int column = 0; column < screen.getColumns(); ++column) {
            const ov::TerminalCell& cell = screen.composed(column, row);
            const bool newForeground = cell.character != U' ' && cell.foreground != foreground;
            const bool newBackground = cell.background != background;
            if (newForeground || newBackground) {
                bytes += std::strlen("\x1b[m") + (newForeground && newBackground ? 1 : 0);
                bytes += newForeground ? colorLength(cell.foreground, trueColor) : 0;
                bytes += newBackground ? colorLength(cell.background, trueColor) : 0;
                foreground = newForeground ? cell.foreground : foreground;
                background = cell.background;
            }
            bytes += cell.character < 0x80 ? 1 : cell.character < 0x800 ? 2 : 3;
        }
    }
    return bytes;
}

// The game in the child: the terminal display on the pseudo-terminal, the replay at full
// speed in a scratch copy of the run directory.
[[noreturn]] void playInChild(int slave, const fs::path& runDir, const std::string& recording,
                              bool whole, bool trueColor) {
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    close(slave);
    std::string scratch = (fs::temp_directory_path() / "orvane-bench-XXXXXX").string();
    std::error_code error;
    if (mkdtemp(scratch.data()) == nullptr) {
        _exit(1);
    }
    for (const char* part : {"ov-font.ttf", "sprites", "sounds"}) {
        fs::copy(runDir / part, fs::path(scratch) / part, fs::copy_options::recursive, error);
    }
    fs::current_path(scratch, error);
    setenv("ORVANE_DISPLAY", "terminal", 1);
    setenv("TERM", "xterm-256color", 1);
    unsetenv("DISPLAY");
    if (trueColor) {
        setenv("COLORTERM", "truecolor", 1);
    } else {
        unsetenv("COLORTERM");
    }
    // A silent audio device: no sound card is needed, and none is heard.
    std::FILE* audio = std::fopen("alsoft.conf", "w");
    if (audio != nullptr) {
        std::fputs("[general]\ndrivers=wave\n[wave]\nfile=/dev/null\n", audio);
        std::fclose(audio);
        setenv("ALSOFT_CONF", (scratch + "/alsoft.conf").c_str(), 1);
    }
    setenv("ZAVRONIS_REPLAY", recording.c_str(), 1);
    setenv("ZAVRONIS_REPLAY_SPEED", "max", 1);
    ov::TerminalScreen screen(
        120, 36, trueColor ? ov::TerminalColors::TRUE_COLOR : ov::TerminalColors::PALETTE_256);
    sf::Color blank = sf::Color::Black;  // what the frame's uncovered cells show
    runZavronis([whole, trueColor, &screen, &blank] {
        const ov::DisplayManager& display = ov::DisplayManager::getInstance();
        const bool drawn = ov::GameManager::getInstance().getLastStepTimes().drawMs > 0;
        std::string mark = std::string(MARK) + (drawn ? "d" : "s");
        if (drawn) {
            screen.compose(display.getPresentedCells(), display.getCellWidth(),
                           display.getCellHeight(), blank);
            mark += std::to_string(cellByCellBytes(screen, trueColor));
            blank = display.getBackgroundColor();
        }
        mark += "\a";
        if (write(STDOUT_FILENO, mark.data(), mark.size()) < 0) {
            _exit(1);
        }
        if (whole) {
            std::raise(SIGWINCH);  // the next frame is drawn whole, as after a resize
        }
    });
    fs::current_path(fs::temp_directory_path(), error);
    fs::remove_all(scratch, error);
    _exit(0);
}

// Everything the display sent, split at the marks into steps.
Replay split(const std::string& output) {
    Replay replay;
    std::size_t from = 0;
    const std::string mark = MARK;
    for (std::size_t at = output.find(mark); at != std::string::npos;
         at = output.find(mark, from)) {
        replay.bytes.push_back(at - from);
        const bool drawn = output[at + mark.size()] == 'd';
        replay.drawn.push_back(drawn);
        const std::size_t end = output.find('\a', at);
        if (drawn) {
            replay.cellByCell.push_back(
                std::strtoul(output.c_str() + at + mark.size() + 1, nullptr, 10));
        }
        from = end + 1;
    }
    return replay;
}

bool replay(const fs::path& runDir, const std::string& recording, bool whole, bool trueColor,
            Replay& result) {
    winsize size{};
    size.ws_col = 120;
    size.ws_row = 36;
    int master = -1;
    int slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
        return false;
    }
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        close(master);
        playInChild(slave, runDir, recording, whole, trueColor);
    }
    close(slave);
    std::string output;
    char buffer[65536];
    ssize_t got = 0;
    while ((got = read(master, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
        output.append(buffer, static_cast<std::size_t>(got > 0 ? got : 0));
    }
    close(master);
    int status = 0;
    waitpid(child, &status, 0);
    result = split(output);
    return child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 && !result.bytes.empty();
}

std::vector<double> frames(const Replay& replay) {
    std::vector<double> bytes;
    for (std::size_t i = 0; i < replay.bytes.size(); ++i) {
        if (replay.drawn[i]) {
            bytes.push_back(static_cast<double>(replay.bytes[i]));
        }
    }
    return bytes;
}

std::vector<double> seconds(const Replay& replay) {
    std::vector<double> bytes;
    for (std::size_t start = 0; start < replay.bytes.size(); start += STEPS_PER_SECOND) {
        double total = 0;
        for (std::size_t i = start; i < std::min(replay.bytes.size(), start + STEPS_PER_SECOND);
             ++i) {
            total += static_cast<double>(replay.bytes[i]);
        }
        bytes.push_back(total);
    }
    return bytes;
}

void print(const char* name, const std::vector<double>& values, const char* unit, double scale) {
    const Summary s = summarise(values);
    std::printf("  %-28s median %9.1f  p99 %9.1f  worst %9.1f %s\n", name, s.median / scale,
                s.p99 / scale, s.worst / scale, unit);
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path runDir = fs::current_path();
    const std::string recording =
        fs::absolute(argc > 1 ? argv[1] : OV_SOURCE_DIR "/tests/replay/fixed-game.ovr").string();
    if (!fs::exists(runDir / "sprites")) {
        std::fprintf(stderr, "run it in the build's run directory (build/run)\n");
        return 1;
    }
    bool met = true;
    for (const bool trueColor : {true, false}) {
        Replay changed;
        Replay whole;
        if (!replay(runDir, recording, false, trueColor, changed) ||
            !replay(runDir, recording, true, trueColor, whole)) {
            std::fprintf(stderr, "%s did not replay in the terminal display\n", recording.c_str());
            return 1;
        }
        const std::vector<double> changedFrames = frames(changed);
        const std::vector<double> wholeFrames = frames(whole);
        const std::vector<double> cellByCell(changed.cellByCell.begin(), changed.cellByCell.end());
        const double median = summarise(changedFrames).median;
        const double shareOfWhole = median / std::max(1.0, summarise(wholeFrames).median);
        const double share = median / std::max(1.0, summarise(cellByCell).median);
        const double p99Second = summarise(seconds(changed)).p99;
        std::printf("%s: %zu steps, %zu drawn (%s)\n", recording.c_str(), changed.bytes.size(),
                    changedFrames.size(), trueColor ? "24-bit colour" : "256 colours");
        print("changed cells, per frame", changedFrames, "bytes", 1.0);
        print("whole frames, per frame", wholeFrames, "bytes", 1.0);
        print("cell by cell, per frame", cellByCell, "bytes", 1.0);
        print("changed cells, per second", seconds(changed), "KB", 1000.0);
        print("whole frames, per second", seconds(whole), "KB", 1000.0);
        std::printf("  median frame / cell by cell    %.2f %% (target: at most 3 %%)\n",
                    100.0 * share);
        std::printf("  median frame / whole frame     %.2f %%\n", 100.0 * shareOfWhole);
        std::printf("  p99 second                     %.1f KB (target: at most 20 KB)\n\n",
                    p99Second / 1000.0);
        met = met && share <= 0.03 && p99Second <= 20000.0;
    }
    return met ? 0 : 2;
}
