// Real play: the fixed recorded game (tests/replay/fixed-game.ovr, a scripted player's game
// of nearly three minutes) replayed at full speed through the whole engine and game, in a
// scratch copy of the run directory. Reports, per step, the world update's time, the
// frame's draw time (world draw and swapBuffers, over the steps the recording drew) and the
// whole step's (both): mean, median, 99th percentile and worst; the input's (the recorded
// step, and the viewer's window read for Escape and its held keys); and the whole replay's
// steps per second. With --consoles FILE it also writes every drawn picture as a 120 x 36
// console for the libtcod peer (the format of ../shared/peer-bench/tcod-frames.cpp): each
// queued cell at its nearest grid position, in queue order; positions no cell covers blank.
//
//   cd build/run && xvfb-run -a -s "-screen 0 1280x1024x24" ../bench/replay [RECORDING]
//       [--consoles FILE]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/Summary.h"
#include "engine/core/StepCount.h"
#include "engine/loop/GameManager.h"
#include "engine/media/DisplayManager.h"
#include "game/flow/GameEntry.h"

namespace fs = std::filesystem;

namespace {

void print(const char* name, const std::vector<double>& values) {
    const Summary s = summarise(values);
    std::printf("%-22s %6zu steps  mean %7.3f  median %7.3f  p99 %7.3f  worst %7.3f ms\n", name,
                values.size(), s.mean, s.median, s.p99, s.worst);
}

// A scratch folder with the run directory's font, sprites and sounds, made the working
// directory: the replay's log and scratch table land there, not in the player's.
bool enterScratchRunDirectory(const fs::path& runDir, std::string& scratch) {
    std::string pattern = (fs::temp_directory_path() / "orvane-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return false;
    }
    scratch = pattern;
    std::error_code error;
    for (const char* part : {"ov-font.ttf", "sprites", "sounds"}) {
        fs::copy(runDir / part, fs::path(scratch) / part, fs::copy_options::recursive, error);
        if (error) {
            return false;
        }
    }
    fs::current_path(scratch, error);
    return !error;
}

// The peer's recorded consoles: "RF1\n", then a frame at a time our draw time (a float) and
// 120 x 36 cells of character, foreground and background red, green and blue.
class ConsoleDump {
public:
    static constexpr int COLUMNS = 120;
    static constexpr int ROWS = 36;

    bool open(const fs::path& path) {
        m_file = std::fopen(path.string().c_str(), "wb");
        return m_file != nullptr && std::fwrite("RF1\n", 1, 4, m_file) == 4;
    }
    ~ConsoleDump() {
        if (m_file != nullptr) {
            std::fclose(m_file);
        }
    }
    bool isOpen() const { return m_file != nullptr; }

    void add(const std::vector<ov::QueuedCell>& cells, float drawMs) {
        const ov::DisplayManager& display = ov::DisplayManager::getInstance();
        m_console.assign(COLUMNS * ROWS * 7, 0);
        for (int i = 0; i < COLUMNS * ROWS; ++i) {
            m_console[static_cast<std::size_t>(i) * 7] = ' ';
        }
        for (const ov::QueuedCell& cell : cells) {
            const long column = std::lround(cell.pixelX / display.getCellWidth());
            const long row = std::lround(cell.pixelY / display.getCellHeight());
            if (column < 0 || row < 0 || column >= COLUMNS || row >= ROWS) {
                continue;
            }
            unsigned char* at = &m_console[static_cast<std::size_t>(row * COLUMNS + column) * 7];
            const unsigned char bytes[7] = {static_cast<unsigned char>(cell.character),
                                            cell.foreground.r,
                                            cell.foreground.g,
                                            cell.foreground.b,
                                            cell.background.r,
                                            cell.background.g,
                                            cell.background.b};
            std::copy(bytes, bytes + 7, at);
        }
        std::fwrite(&drawMs, sizeof drawMs, 1, m_file);
        std::fwrite(m_console.data(), 1, m_console.size(), m_file);
    }

private:
    std::FILE* m_file = nullptr;
    std::vector<unsigned char> m_console;
};

}  // namespace

int main(int argc, char** argv) {
    fs::path recording = OV_SOURCE_DIR "/tests/replay/fixed-game.ovr";
    ConsoleDump consoles;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--consoles" && i + 1 < argc) {
            if (!consoles.open(fs::absolute(argv[++i]))) {
                std::fprintf(stderr, "cannot write %s\n", argv[i]);
                return 1;
            }
        } else {
            recording = argv[i];
        }
    }
    recording = fs::absolute(recording);
    std::string scratch;
    if (!enterScratchRunDirectory(fs::current_path(), scratch)) {
        std::fprintf(stderr, "run it in the build's run directory (build/run)\n");
        return 1;
    }
    setenv("ZAVRONIS_REPLAY", recording.string().c_str(), 1);
    setenv("ZAVRONIS_REPLAY_SPEED", "max", 1);

    using Wall = std::chrono::steady_clock;
    std::vector<double> inputs;
    std::vector<double> updates;
    std::vector<double> draws;
    std::vector<double> steps;
    Wall::time_point first;
    Wall::time_point last;
    runZavronis([&] {
        last = Wall::now();
        if (updates.empty()) {
            first = last;
        }
        const ov::StepTimes& times = ov::GameManager::getInstance().getLastStepTimes();
        inputs.push_back(times.inputMs);
        updates.push_back(times.updateMs);
        steps.push_back(times.updateMs + times.drawMs);
        if (times.drawMs > 0) {
            draws.push_back(times.drawMs);
            if (consoles.isOpen()) {
                consoles.add(ov::DisplayManager::getInstance().getPresentedCells(),
                             static_cast<float>(times.drawMs));
            }
        }
    });
    std::error_code error;
    fs::current_path(fs::temp_directory_path(), error);
    fs::remove_all(scratch, error);

    if (updates.size() < 2) {
        std::fprintf(stderr, "%s did not replay\n", recording.string().c_str());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(last - first).count();
    std::printf("%s: %zu steps (%.1f minutes of play)\n", recording.string().c_str(),
                updates.size(), static_cast<double>(updates.size()) / (30.0 * 60.0));
    print("input", inputs);
    print("world update", updates);
    print("draw (drawn steps)", draws);
    print("step (update + draw)", steps);
    std::printf("whole replay           %.0f steps/s (%.1f times the game's 30)\n",
                static_cast<double>(updates.size() - 1) / seconds,
                static_cast<double>(updates.size() - 1) / seconds / 30.0);
    return 0;
}
