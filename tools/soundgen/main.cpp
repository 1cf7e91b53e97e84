// ov-soundgen OUTPUT_DIR [--report]
// Writes the game's sound effects and its music as WAV files into OUTPUT_DIR. The same
// build always writes the same bytes. --report prints each file's length, peak and loudness.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/soundgen/Band.h"
#include "tools/soundgen/Effect.h"
#include "tools/soundgen/EffectTable.h"
#include "tools/soundgen/MusicRenderer.h"
#include "tools/soundgen/Score.h"
#include "tools/soundgen/Voice.h"
#include "tools/soundgen/WavFile.h"

namespace {

const char* MUSIC_FILE = "game-music.wav";
// The music sits well under the effects: its average level is below the quietest effect's.
const float MUSIC_LOUDNESS = -22.0f;  // dBFS over the whole loop
// A linear level, about -4.4 dBFS, used for the music in place of the effects' PEAK_LIMIT.
const float MUSIC_PEAK_LIMIT = 0.6f;
const std::uint32_t SEED = 0x0A7E5EEDu;

// The floor keeps silence finite: a level of 0 reads as -180 dBFS, and 0.5 as about -6.
float decibels(float level) {
    return 20.0f * std::log10(std::max(level, 1e-9f));
}

void report(bool enabled, const char* file, const soundgen::SampleBuffer& signal) {
    if (!enabled) {
        return;
    }
    std::printf("%-24s %7.3f s  peak %5.3f  loudest 50 ms %6.1f dBFS  rms %6.1f dBFS\n", file,
                static_cast<double>(signal.size()) / soundgen::SAMPLE_RATE,
                static_cast<double>(signal.peak()),
                static_cast<double>(decibels(signal.loudestRms(soundgen::effectWindow()))),
                static_cast<double>(decibels(signal.rms())));
}

int write(const std::filesystem::path& folder, const char* file,
          const soundgen::SampleBuffer& signal) {
    std::string path = (folder / file).string();
    if (soundgen::writeWav(path, signal, static_cast<int>(soundgen::SAMPLE_RATE)) != 0) {
        std::fprintf(stderr, "ov-soundgen: cannot write %s\n", path.c_str());
        return -1;
    }
    return 0;
}

// Stops at the first effect that cannot be written; the files before it stay in the folder.
int writeEffects(const std::filesystem::path& folder, bool verbose) {
    const auto& table = soundgen::effectTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const soundgen::Effect& effect = table[i];
        // Seeds are spaced 64 apart, which leaves each effect a range of its own for up to 64
        // consecutive seeds. They follow the position in the table, so inserting or moving an
        // entry changes the seeds of the effects it shifts.
        soundgen::SampleBuffer signal =
            soundgen::renderEffect(effect, SEED + 64u * static_cast<std::uint32_t>(i));
        // The level is set before the report, so the printed figures describe the signal that is
        // written.
        soundgen::setLoudness(signal, effect.loudness, soundgen::PEAK_LIMIT,
                              soundgen::effectWindow());
        report(verbose, effect.file, signal);
        if (write(folder, effect.file, signal) != 0) {
            return -1;
        }
    }
    return 0;
}

int writeMusic(const std::filesystem::path& folder, bool verbose) {
    soundgen::MusicRenderer renderer(soundgen::gameScore(), soundgen::gameBand());
    soundgen::SampleBuffer signal(0, true);
    if (renderer.render(signal) != 0) {
        std::fprintf(stderr, "ov-soundgen: the score is wrong at %s\n", renderer.fault().c_str());
        return -1;
    }
    // The window is the whole signal, so the music is levelled by its average over the loop, while
    // effects use the short effectWindow(). The size must be read after render, because the buffer
    // is created with no samples.
    soundgen::setLoudness(signal, MUSIC_LOUDNESS, MUSIC_PEAK_LIMIT, signal.size());
    report(verbose, MUSIC_FILE, signal);
    return write(folder, MUSIC_FILE, signal);
}

}  // namespace

int main(int argc, char** argv) {
    // The option is accepted only after the folder. Wrong usage exits with 2, a failure while
    // working with 1.
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--report") != 0)) {
        std::fprintf(stderr, "usage: ov-soundgen OUTPUT_DIR [--report]\n");
        return 2;
    }
    std::filesystem::path folder(argv[1]);
    std::error_code error;
    // With an error code passed in, a filesystem failure is reported through it instead of thrown.
    // A folder that already exists is not an error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "ov-soundgen: cannot make %s\n", folder.string().c_str());
        return 1;
    }
    bool verbose = argc == 3;
    // The music is skipped when the effects fail. Both functions have already printed what went
    // wrong, so only the exit status is left to set.
    if (writeEffects(folder, verbose) != 0 || writeMusic(folder, verbose) != 0) {
        return 1;
    }
    return 0;
}
