// The renderer benchmark: milliseconds per presented frame of the display manager, drawing
// the peer benchmark's frames (every cell a new random printable glyph, foreground and
// background each frame) batched and cell by cell, a 1000-cell frame both ways, and an
// empty frame (clear and present only) as the floor; with --peer, the libtcod peer drawing
// the same console in the same X server. Every case is measured in each of three rounds
// and the best round counts, which keeps a busy machine's hiccups out; ratios are taken
// within this one run.
//
//   render [FRAMES] [--peer RUN_PEER]     run from a directory holding ov-font.ttf
//
// bench/run-render.sh runs it in the build's run directory under Xvfb, with the peer.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/frame.hpp"
#include "engine/core/Vector.h"
#include "engine/media/DisplayManager.h"

namespace {

constexpr int ROUNDS = 3;

// Milliseconds per frame, the best round of each case; -1 until measured.
struct Figures {
    double empty = -1.0;
    double batchedFull = -1.0;
    double perCellFull = -1.0;
    double batchedThousand = -1.0;
    double perCellThousand = -1.0;
    double peer = -1.0;
};

void keepBest(double& best, double ms) {
    if (ms > 0.0 && (best < 0.0 || ms < best)) {
        best = ms;
    }
}

// The peer draws any RGB; the engine draws colour codes. The code is taken from the red
// byte, so the colours stay as varied and the drawing work is the same.
ov::Color codeOf(const bench::Rgb& rgb) {
    return rgb.r % ov::COLOR_COUNT;
}

// One frame through the product path: queue every cell with drawCh, then swapBuffers.
void drawFrame(bench::Rng& rng, std::vector<bench::Cell>& cells, int count) {
    ov::DisplayManager& display = ov::DisplayManager::getInstance();
    bench::nextFrame(rng, cells);
    for (int i = 0; i < count; ++i) {
        const bench::Cell& cell = cells[static_cast<std::size_t>(i)];
        display.setBackgroundColor(codeOf(cell.bg));
        display.drawCh(
            ov::Vector(static_cast<float>(i % bench::kCols), static_cast<float>(i / bench::kCols)),
            cell.ch, codeOf(cell.fg));
    }
    display.swapBuffers();
}

double measure(ov::RenderMode mode, int count, int frames) {
    ov::DisplayManager::getInstance().setRenderMode(mode);
    bench::Rng rng(bench::kSeed);
    std::vector<bench::Cell> cells;
    return bench::msPerFrame(frames, [&] { drawFrame(rng, cells, count); });
}

// Runs the peer script and reads its "ms_per_frame=" figure; -1 when that fails.
double runPeer(const std::string& script, int frames) {
    const std::string command = "'" + script + "' " + std::to_string(frames);
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return -1.0;
    }
    double ms = -1.0;
    char line[256];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        const char* at = std::strstr(line, "ms_per_frame=");
        if (at != nullptr) {
            ms = std::atof(at + std::strlen("ms_per_frame="));
        }
    }
    return pclose(pipe) == 0 ? ms : -1.0;
}

void print(const Figures& f) {
    const double step = 33.0;
    std::printf("%-44s %9s\n", "case (best of 3 rounds)", "ms/frame");
    std::printf("%-44s %9.2f\n", "empty frame (clear + display)", f.empty);
    std::printf("%-44s %9.2f\n", "full 120 x 36 frame, batched", f.batchedFull);
    std::printf("%-44s %9.2f\n", "full 120 x 36 frame, one call per cell", f.perCellFull);
    std::printf("%-44s %9.2f\n", "1000-cell frame, batched", f.batchedThousand);
    std::printf("%-44s %9.2f\n", "1000-cell frame, one call per cell", f.perCellThousand);
    if (f.peer > 0.0) {
        std::printf("%-44s %9.2f\n", "libtcod peer, full frame", f.peer);
    }
    std::printf("\nratios\n");
    std::printf("%-44s %9.1fx\n", "full frame: per cell / batched", f.perCellFull / f.batchedFull);
    std::printf("%-44s %9.1fx\n", "1000 cells: per cell / batched",
                f.perCellThousand / f.batchedThousand);
    std::printf("%-44s %9.2f\n", "full frame batched / 33 ms step", f.batchedFull / step);
    std::printf("%-44s %9.2f\n", "full frame batched - empty frame (ms)", f.batchedFull - f.empty);
    if (f.peer > 0.0) {
        std::printf("%-44s %9.2f\n", "full frame batched / libtcod peer", f.batchedFull / f.peer);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 300;
    std::string peer;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--peer") == 0 && i + 1 < argc) {
            peer = argv[++i];
        } else {
            frames = std::max(1, std::atoi(argv[i]));
        }
    }
    ov::DisplayManager& display = ov::DisplayManager::getInstance();
    display.setTitle("render bench");
    display.setHorizontal(bench::kCols);
    display.setVertical(bench::kRows);
    display.setHorizontalPixels(bench::kWindowW);
    display.setVerticalPixels(bench::kWindowH);
    if (display.startUp() != 0) {
        std::fprintf(stderr, "render: cannot open the window (is ov-font.ttf here?)\n");
        return 1;
    }
    // Measure drawing, not the display's refresh rate.
    display.getWindow()->setVerticalSyncEnabled(false);

    // The cell-by-cell cases are tens of times slower; fewer frames keep the run short.
    const int slowFrames = std::max(1, frames / 10);
    Figures f;
    for (int round = 0; round < ROUNDS; ++round) {
        keepBest(f.empty, measure(ov::RenderMode::BATCHED, 0, frames));
        keepBest(f.batchedFull, measure(ov::RenderMode::BATCHED, bench::kCells, frames));
        keepBest(f.perCellFull, measure(ov::RenderMode::PER_CELL, bench::kCells, slowFrames));
        keepBest(f.batchedThousand, measure(ov::RenderMode::BATCHED, 1000, frames));
        keepBest(f.perCellThousand, measure(ov::RenderMode::PER_CELL, 1000, slowFrames));
        if (!peer.empty()) {
            keepBest(f.peer, runPeer(peer, frames));
        }
    }
    display.shutDown();
    print(f);
    return 0;
}
