/*
 * Hands out a recording's steps by decoding each record against the step before it. Records must
 * therefore be read in order from the first, with a default StepInput as the predecessor on both
 * the encoding and the decoding side.
 */
#include "engine/media/RecordedSteps.h"

#include <utility>

#include "engine/media/RecordingFormat.h"

namespace ov {

RecordedSteps::RecordedSteps(std::string bytes, std::size_t begin, std::size_t count)
    : m_bytes(std::move(bytes)), m_begin(begin), m_count(count), m_at(begin) {}

RecordedSteps::RecordedSteps(const std::vector<StepInput>& steps) : m_count(steps.size()) {
    StepInput previous;
    for (const StepInput& step : steps) {
        m_bytes += encodeStep(step, previous);
        previous = step;
    }
}

bool RecordedSteps::next(StepInput& step) {
    if (m_taken >= m_count || decodeStepRecord(m_bytes, m_at, m_previous, step) != nullptr) {
        return false;
    }
    m_previous = step;
    ++m_taken;
    return true;
}

// Decodes with its own position and previous step, so a replay under way through next() is
// undisturbed.
std::vector<StepInput> RecordedSteps::all() const {
    std::vector<StepInput> steps;
    std::size_t at = m_begin;
    StepInput previous;
    StepInput step;
    while (steps.size() < m_count && decodeStepRecord(m_bytes, at, previous, step) == nullptr) {
        steps.push_back(step);
        previous = step;
    }
    return steps;
}

}  // namespace ov
