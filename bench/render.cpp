// The renderer benchmark: milliseconds per presented frame of the display manager, drawing
// the peer benchmark's frames (every cell a new random printable glyph, foreground and
// background each frame) through the grid pass, batched and cell by cell, a 1000-cell frame
// batched and cell by cell, and an empty frame (clear and present only) as the floor; with
// --peer, the libtcod peer drawing the same console in the same X server. Every case is
// measured in each of three rounds and the best round counts, which keeps a busy machine's
// hiccups out; ratios are taken within this one run.
// Then real play, with --peer-frames: bench/replay replays the fixed recorded game and dumps
// its drawn pictures as consoles, the peer draws those consoles, and the medians of the two
// are compared; bench/replay replays the game once more for our figures, without the dump.
//
//   render [FRAMES] [--peer RUN_PEER] [--peer-frames RUN_PEER_FRAMES] [--replay REPLAY]
//       run from the build's run directory (ov-font.ttf, sprites/ and sounds/ for the game)
//
// bench/run-render.sh runs it in the build's run directory under Xvfb, with the peer.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/frame.hpp"
#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/media/DisplayManager.h"

namespace {

constexpr int ROUNDS = 3;

// Milliseconds per frame, the best round of each case; -1 until measured.
struct Figures {
    double empty = -1.0;
    double gridFull = -1.0;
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

// The peer's colours exactly, as the engine's RGB colour codes.
ov::Color codeOf(const bench::Rgb& colour) {
    return ov::rgb(colour.r, colour.g, colour.b);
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

// Real play's medians and 99th percentiles of ms a drawn frame; -1 until measured.
struct PlayFigures {
    double ours = -1.0;
    double oursP99 = -1.0;
    double peer = -1.0;
    double peerP99 = -1.0;
    double stepP99 = -1.0;  // ours, a whole step: world update and draw
    std::string peerRenderer;
};

// A command's standard output, or an empty string when it fails.
std::string outputOf(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return std::string();
    }
    std::string text;
    char chunk[512];
    while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) {
        text += chunk;
    }
    return pclose(pipe) == 0 ? text : std::string();
}

// The number after `name ` in `line` ("median 1.23" gives 1.23); -1 when it is not there.
double figureAfter(const std::string& line, const std::string& name) {
    const std::size_t at = line.find(name + " ");
    return at == std::string::npos ? -1.0 : std::atof(line.c_str() + at + name.size() + 1);
}

PlayFigures measurePlay(const std::string& replay, const std::string& peerFrames) {
    PlayFigures play;
    char file[] = "/tmp/orvane-consoles-XXXXXX";
    const int handle = mkstemp(file);
    if (handle < 0) {
        return play;
    }
    close(handle);
    const std::string quotedReplay = "'" + replay + "'";
    const std::string dumped = outputOf(quotedReplay + " --consoles " + file);
    const std::string peer =
        dumped.empty() ? std::string() : outputOf("'" + peerFrames + "' " + file);
    std::remove(file);
    const std::string ours = outputOf(quotedReplay);
    std::size_t start = 0;
    for (std::size_t end = ours.find('\n'); end != std::string::npos;
         start = end + 1, end = ours.find('\n', start)) {
        const std::string line = ours.substr(start, end - start);
        if (line.rfind("draw (drawn steps)", 0) == 0) {
            play.ours = figureAfter(line, "median");
            play.oursP99 = figureAfter(line, "p99");
        } else if (line.rfind("step (update + draw)", 0) == 0) {
            play.stepP99 = figureAfter(line, "p99");
        }
    }
    // One line a renderer that works here: "peer(NAME) frames N  mean X  median X  p99 X ...".
    start = 0;
    for (std::size_t end = peer.find('\n'); end != std::string::npos;
         start = end + 1, end = peer.find('\n', start)) {
        const std::string line = peer.substr(start, end - start);
        const double median = figureAfter(line, "median");
        if (line.rfind("peer(", 0) == 0 && median > 0.0 &&
            (play.peer < 0.0 || median < play.peer)) {
            play.peer = median;
            play.peerP99 = figureAfter(line, "p99");
            play.peerRenderer = line.substr(5, line.find(')') - 5);
        }
    }
    return play;
}

void printPlay(const PlayFigures& play) {
    std::printf("\nreal play: the fixed recorded game, ms a drawn frame      median       p99\n");
    std::printf("%-52s %9.2f %9.2f\n", "ours (bench/replay: world draw and swapBuffers)", play.ours,
                play.oursP99);
    const std::string peer = "libtcod peer on its consoles (" + play.peerRenderer + ")";
    std::printf("%-52s %9.2f %9.2f\n", peer.c_str(), play.peer, play.peerP99);
    if (play.ours > 0.0 && play.peer > 0.0) {
        std::printf("%-52s %9.2f\n", "real play: ours / libtcod peer (medians)",
                    play.ours / play.peer);
    }
    std::printf("%-52s %9s %9.2f\n", "ours, a whole step (world update and draw)", "",
                play.stepP99);
}

void print(const Figures& f) {
    const double step = 33.0;
    std::printf("%-44s %9s\n", "case (best of 3 rounds)", "ms/frame");
    std::printf("%-44s %9.2f\n", "empty frame (clear + display)", f.empty);
    std::printf("%-44s %9.2f\n", "full 120 x 36 frame, grid pass", f.gridFull);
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
        std::printf("%-44s %9.2f\n", "full frame grid pass / libtcod peer", f.gridFull / f.peer);
        std::printf("%-44s %9.2f\n", "full frame batched / libtcod peer", f.batchedFull / f.peer);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 300;
    std::string peer;
    std::string peerFrames;
    std::string replay = (std::filesystem::absolute(argv[0]).parent_path() / "replay").string();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--peer") == 0 && i + 1 < argc) {
            peer = argv[++i];
        } else if (std::strcmp(argv[i], "--peer-frames") == 0 && i + 1 < argc) {
            peerFrames = argv[++i];
        } else if (std::strcmp(argv[i], "--replay") == 0 && i + 1 < argc) {
            replay = argv[++i];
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
        keepBest(f.gridFull, measure(ov::RenderMode::GRID, bench::kCells, frames));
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
    if (!peerFrames.empty()) {
        printPlay(measurePlay(replay, peerFrames));
    }
    return 0;
}
