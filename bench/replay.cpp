// Real play: the fixed recorded game (tests/replay/fixed-game.ovr, a scripted player's game
// of nearly three minutes) replayed at full speed through the whole engine and game, in a
// scratch copy of the run directory. Reports, per step, the world update's time and the
// frame's draw time (world draw and swapBuffers, over the steps the recording drew): mean,
// median, 99th percentile and worst; and the whole replay's steps per second.
//
//   cd build/run && xvfb-run -a -s "-screen 0 1280x1024x24" ../bench/replay [RECORDING]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/StepCount.h"
#include "engine/loop/GameManager.h"
#include "game/flow/GameEntry.h"

namespace fs = std::filesystem;

namespace {

struct Summary {
    double mean = 0;
    double median = 0;
    double p99 = 0;
    double worst = 0;
};

Summary summarise(std::vector<double> values) {
    Summary summary;
    if (values.empty()) {
        return summary;
    }
    std::sort(values.begin(), values.end());
    double total = 0;
    for (const double value : values) {
        total += value;
    }
    summary.mean = total / static_cast<double>(values.size());
    summary.median = values[values.size() / 2];
    summary.p99 = values[std::min(values.size() - 1, values.size() * 99 / 100)];
    summary.worst = values.back();
    return summary;
}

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

}  // namespace

int main(int argc, char** argv) {
    const fs::path recording =
        fs::absolute(argc > 1 ? argv[1] : OV_SOURCE_DIR "/tests/replay/fixed-game.ovr");
    std::string scratch;
    if (!enterScratchRunDirectory(fs::current_path(), scratch)) {
        std::fprintf(stderr, "run it in the build's run directory (build/run)\n");
        return 1;
    }
    setenv("ZAVRONIS_REPLAY", recording.string().c_str(), 1);
    setenv("ZAVRONIS_REPLAY_SPEED", "max", 1);

    using Wall = std::chrono::steady_clock;
    std::vector<double> updates;
    std::vector<double> draws;
    Wall::time_point first;
    Wall::time_point last;
    runZavronis([&] {
        last = Wall::now();
        if (updates.empty()) {
            first = last;
        }
        const ov::StepTimes& times = ov::GameManager::getInstance().getLastStepTimes();
        updates.push_back(times.updateMs);
        if (times.drawMs > 0) {
            draws.push_back(times.drawMs);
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
    print("world update", updates);
    print("draw (drawn steps)", draws);
    std::printf("whole replay           %.0f steps/s (%.1f times the game's 30)\n",
                static_cast<double>(updates.size() - 1) / seconds,
                static_cast<double>(updates.size() - 1) / seconds / 30.0);
    return 0;
}
