// What makes two runs of one recorded game the same game: the log's messages with the step
// each was written in (not the time of day, and not the lines that say the game is being
// recorded or replayed), and checksums of the shown frame's cells that overlap the window at
// every SAMPLED_STEPS-th step. Kept as text beside a fixed recording, so that a failure can
// say where the game changed.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/media/QueuedCell.h"

namespace ovtest {

constexpr int SAMPLED_STEPS = 20;

struct ReplayTrace {
    int steps = 0;                                      // how many steps the game ran
    std::vector<std::string> log;                       // "57: Set Game Over state to True."
    std::vector<std::pair<int, std::uint32_t>> frames;  // (step, checksum of its frame)
};

/// The comparable messages of a log file's text.
std::vector<std::string> comparableLog(const std::string& logText);
/// FNV-1a over the pixel position, character and colour code of every cell that overlaps a
/// picture of `width` x `height` pixels with cells of `cellWidth` x `cellHeight`, in queue
/// order. A cell wholly outside cannot show, so whether it was queued does not count.
std::uint32_t frameChecksum(const std::vector<ov::QueuedCell>& cells, float width, float height,
                            float cellWidth, float cellHeight);
/// Adds the shown frame's checksum when `step` is sampled (to be called after each step).
void sampleFrame(int step, ReplayTrace& trace);

/// The trace as lines of text ("steps N", "log ...", "frame STEP HEX") and back; false on a bad
/// line.
std::string traceText(const ReplayTrace& trace);
bool parseTrace(const std::string& text, ReplayTrace& trace);

/// Empty when the traces agree; otherwise where they first part: the first log message and
/// the first sampled frame that differ, with their steps.
std::string firstDifference(const ReplayTrace& expected, const ReplayTrace& actual);

}  // namespace ovtest
