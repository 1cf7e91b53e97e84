// A copy of the peer benchmark's frame (peer-bench/frame.hpp, beside the repository), so that
// bench/render draws exactly the frames the libtcod peer draws. Keep the two in step.
// The renderer benchmark's frame: grid geometry, content (fixed seed, so frame 0 is the same
// picture in every program that uses it), argument parsing and the timing loop.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

constexpr int kCols = 120;
constexpr int kRows = 36;
constexpr int kCells = kCols * kRows;
constexpr int kWindowW = 1024;
constexpr int kWindowH = 768;
constexpr unsigned kCharSize = 17;
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr int kWarmupFrames = 10;  // glyph loading, shader JIT: not timed

// Same arithmetic as the product: cellWidth = 1024/120, x = col * cellWidth.
constexpr float kCellW = static_cast<float>(kWindowW) / kCols;
constexpr float kCellH = static_cast<float>(kWindowH) / kRows;
inline float cellX(int col) { return static_cast<float>(col) * kCellW; }
inline float cellY(int row) { return static_cast<float>(row) * kCellH; }

struct Rgb {
    std::uint8_t r, g, b;
};

struct Cell {
    char ch;  // printable ASCII 33..126
    Rgb fg;
    Rgb bg;
};

// splitmix64: cheap enough that generating 4320 cells costs microseconds.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state_;
};

constexpr std::uint64_t kSeed = 20240611;

// Fills every cell with a new random glyph and colours (one frame's content).
inline void nextFrame(Rng& rng, std::vector<Cell>& cells) {
    cells.resize(kCells);
    for (Cell& c : cells) {
        std::uint64_t r = rng.next();
        c.ch = static_cast<char>(33 + (r % 94));
        r >>= 8;
        c.fg = {std::uint8_t(r), std::uint8_t(r >> 8), std::uint8_t(r >> 16)};
        c.bg = {std::uint8_t(r >> 24), std::uint8_t(r >> 32), std::uint8_t(r >> 40)};
    }
}

struct Options {
    int frames = 300;
    std::string shot;   // --shot FILE: save frame 0 as PNG and exit
    int cells = kCells; // --cells N: draw only N cells per frame (naive only)
    std::string renderer = "sdl2";  // --renderer NAME (tcod only)
    std::string overhang = "cover"; // --overhang cover|clip|none (batched only)
};

inline Options parseArgs(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--shot") && i + 1 < argc) {
            o.shot = argv[++i];
        } else if (!std::strcmp(argv[i], "--cells") && i + 1 < argc) {
            o.cells = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--renderer") && i + 1 < argc) {
            o.renderer = argv[++i];
        } else if (!std::strcmp(argv[i], "--overhang") && i + 1 < argc) {
            o.overhang = argv[++i];
        } else {
            o.frames = std::atoi(argv[i]);
        }
    }
    if (o.frames < 1) o.frames = 1;
    if (o.cells < 1 || o.cells > kCells) o.cells = kCells;
    return o;
}

// Runs kWarmupFrames untimed, then `frames` timed; each call of drawFrame
// must render and present one complete frame.
template <class DrawFrame>
double msPerFrame(int frames, DrawFrame drawFrame) {
    for (int i = 0; i < kWarmupFrames; ++i) drawFrame();
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) drawFrame();
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(t1 - t0).count() / frames;
}

}  // namespace bench
