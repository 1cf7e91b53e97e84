// The largest recording a replay accepts: MAX_RECORDING_BYTES of idle steps (each record a
// few bytes), loaded as the game loads a replay. Reports the load's time, the resident
// memory it adds at its peak and once loaded (in megabytes and as times the file's size),
// and the time to take every step out of the loaded recording as the replay does.
//
//   build/bench/recording [FOLDER]      (FOLDER for the scratch file; the temp folder by default)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/loop/RecordingFormat.h"
#include "engine/loop/ReplayInput.h"
#include "tests/support/ProcessStatus.h"

namespace fs = std::filesystem;

namespace {

// The header of this build and idle steps up to the largest size accepted.
std::uintmax_t writeLargestRecording(const fs::path& path, std::size_t& steps) {
    const std::string header = ov::encodeHeader(ov::currentHeader(1, 120, 36, 1024, 768));
    const std::string idle = ov::encodeStep(ov::StepRecord(), ov::StepRecord());
    steps = (ov::MAX_RECORDING_BYTES - header.size()) / idle.size();
    std::string chunk;
    for (int i = 0; i < 65536; ++i) {
        chunk += idle;
    }
    std::ofstream out(path, std::ios::binary);
    out << header;
    for (std::size_t written = 0; written < steps;) {
        const std::size_t count = std::min<std::size_t>(65536, steps - written);
        out.write(chunk.data(), static_cast<std::streamsize>(count * idle.size()));
        written += count;
    }
    out.close();
    std::error_code error;
    return out ? fs::file_size(path, error) : 0;
}

double megabytes(long kilobytes) {
    return static_cast<double>(kilobytes) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path path =
        (argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path()) / "orvane-bench-largest.ovr";
    std::size_t steps = 0;
    const std::uintmax_t size = writeLargestRecording(path, steps);
    if (size == 0) {
        std::fprintf(stderr, "could not write %s\n", path.string().c_str());
        return 1;
    }
    using Wall = std::chrono::steady_clock;
    const long before = ovtest::processStatusKb("VmRSS");
    const bool peakReset = ovtest::resetPeakResidentSize();
    const Wall::time_point start = Wall::now();
    ov::Recording recording;
    std::string problem;
    const ov::RecordingRead read = ov::ReplayInput::load(path.string(), recording, problem);
    const Wall::time_point loaded = Wall::now();
    const long peak = ovtest::processStatusKb("VmHWM");
    const long held = ovtest::processStatusKb("VmRSS");
    std::error_code error;
    fs::remove(path, error);
    if (read != ov::RecordingRead::WHOLE) {
        std::fprintf(stderr, "the recording did not load: %s\n", problem.c_str());
        return 1;
    }
    ov::ReplayInput replay(std::move(recording.steps));
    ov::StepRecord step;
    std::size_t taken = 0;
    while (replay.read(step)) {
        ++taken;
    }
    const Wall::time_point played = Wall::now();

    const double file = static_cast<double>(size) / (1024.0 * 1024.0);
    std::printf("recording            %.1f MB, %zu idle steps (%zu taken)\n", file, steps, taken);
    std::printf("load                 %.0f ms\n",
                std::chrono::duration<double, std::milli>(loaded - start).count());
    std::printf("taking every step    %.0f ms\n",
                std::chrono::duration<double, std::milli>(played - loaded).count());
    if (peakReset) {
        std::printf("peak memory added    %.1f MB (%.2f times the file)\n",
                    megabytes(peak - before), megabytes(peak - before) / file);
    }
    std::printf("memory held loaded   %.1f MB (%.2f times the file)\n", megabytes(held - before),
                megabytes(held - before) / file);
    return 0;
}
