// The steps of a recording as the file holds them: their encoded records, a few bytes for a
// step where its StepRecord takes 64. The reader checks every record when it reads the
// recording and the replay decodes each one as it takes it, so the largest recording
// accepted costs about its own size in memory.
#pragma once

#include <cstddef>
#include <string>

namespace ov {

struct RecordedSteps {
    std::string bytes;      // the recording's bytes, its header included
    std::size_t begin = 0;  // where the first step's record starts
    std::size_t count = 0;  // how many good step records follow from there

    /// How many steps there are.
    std::size_t size() const { return count; }
};

}  // namespace ov
