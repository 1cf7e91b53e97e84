// The replay's loader with the largest recording it accepts: 64 MB of idle steps, six bytes
// each. Kept as one StepRecord a step it took 17 times its size in memory; the loaded
// recording must stay within four times, and still give every step.
#include "engine/loop/ReplayInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>

#include "engine/loop/RecordingFormat.h"
#include "tests/support/ProcessStatus.h"
#include "tests/support/TempDir.h"

// Writes a recording as long as the loader's limit allows, loads it while measuring how far the
// peak resident size of the process rises, then replays it to the end and counts the steps. The
// peak is reset after the file is written and before the load, so the cost of writing stays out of
// the figure. Where the peak cannot be read or reset, the test skips.
TEST(ReplayInput, TheLargestRecordingTakesAtMostFourTimesItsSizeAndGivesEveryStep) {
#ifdef _WIN32
    GTEST_SKIP() << "the peak resident size is read from /proc";
#else
    ovtest::TempDir dir;
    const std::string header = ov::encodeHeader(ov::currentHeader(1, 120, 36, 1024, 768));
    ov::StepRecord idle;
    const std::string record = ov::encodeStep(idle, idle);
    const std::size_t steps = (ov::MAX_RECORDING_BYTES - header.size()) / record.size();
    {
        std::string chunk;
        for (int i = 0; i < 4096; ++i) {
            chunk += record;
        }
        // The stream lives only in this block, so the file is flushed and closed before the load
        // opens it.
        std::ofstream out(dir.path() + "/largest.ovr", std::ios::binary);
        out << header;
        // The last pass writes only what is left: 10000 steps would go out as 4096, 4096 and 1808
        // records.
        for (std::size_t written = 0; written < steps; written += 4096) {
            out.write(chunk.data(),
                      static_cast<std::streamsize>(std::min<std::size_t>(4096, steps - written) *
                                                   record.size()));
        }
        ASSERT_TRUE(out);
    }
    if (!ovtest::resetPeakResidentSize()) {
        GTEST_SKIP() << "the peak resident size cannot be reset here";
    }
    // VmHWM is the peak and not the present size, so memory the loader takes and gives back before
    // it returns counts too.
    const long before = ovtest::processStatusKb("VmHWM");
    ov::Recording recording;
    std::string problem;
    ASSERT_EQ(ov::ReplayInput::load("largest.ovr", recording, problem), ov::RecordingRead::WHOLE)
        << problem;
    const long added = ovtest::processStatusKb("VmHWM") - before;
    const long fileKb = static_cast<long>((header.size() + steps * record.size()) / 1024);
    RecordProperty("peak_added_kib", static_cast<int>(added));
    EXPECT_LE(added, 4 * fileKb) << "the file has " << fileKb << " KiB";

    ASSERT_EQ(recording.steps.size(), steps);
    // The size is compared before this line because the steps are moved out of the recording here.
    ov::ReplayInput replay(std::move(recording.steps));
    ov::StepRecord step;
    std::size_t taken = 0;
    bool allIdle = true;
    while (replay.read(step)) {
        allIdle = allIdle && step.drawn && step.focus && step.events.empty();
        ++taken;
    }
    EXPECT_EQ(taken, steps);
    EXPECT_TRUE(allIdle);
#endif
}
