// The steps of a recording as the file holds them: their encoded records, a few bytes for a
// step where its StepInput takes 64, decoded one at a time as a replay takes them. The
// records were all checked when the recording was read, so the largest recording accepted
// costs about its own size in memory.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/media/StepInput.h"

namespace ov {

class RecordedSteps {
public:
    RecordedSteps() = default;
    /// The `count` good step records of `bytes` from `begin` on (what reading a recording
    /// found); the bytes are kept as they are.
    RecordedSteps(std::string bytes, std::size_t begin, std::size_t count);
    /// `steps`, encoded as a recording holds them (tools and tests that make steps by hand).
    explicit RecordedSteps(const std::vector<StepInput>& steps);

    /// How many steps there are.
    std::size_t size() const { return m_count; }
    /// The next step, in order; false after the last.
    bool next(StepInput& step);
    /// Every step at once, from the first, whatever next() has taken (tools and tests).
    std::vector<StepInput> all() const;

private:
    std::string m_bytes;
    std::size_t m_begin = 0;  // where the first step's record starts
    std::size_t m_count = 0;
    std::size_t m_at = 0;  // the next record, for next()
    std::size_t m_taken = 0;
    StepInput m_previous;  // a record keeps the held keys and buttons only when they change
};

}  // namespace ov
