// The recording file: a header that says what made it, then one record per loop step with
// everything the engine took in during that step (docs/RECORDING.md has the layout). Every
// record carries its own checksum, so a file cut short or damaged still replays up to its
// last good step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/loop/StepRecord.h"

namespace ov {

/// The first bytes of every recording.
constexpr char RECORDING_MAGIC[] = "ORVANREC";
constexpr int RECORDING_MAGIC_SIZE = 8;
/// The layout this build writes and reads.
constexpr int RECORDING_VERSION = 1;

struct RecordingHeader {
    int version = RECORDING_VERSION;
    std::string engineVersion;
    std::string platform;  // the system and C library: their rand sequences differ
    std::uint32_t seed = 0;
    int horizontalCells = 0;
    int verticalCells = 0;
    int horizontalPixels = 0;
    int verticalPixels = 0;
};

struct Recording {
    RecordingHeader header;
    std::vector<StepRecord> steps;
};

/// The header of a recording made by this build, with the display's sizes and `seed`.
RecordingHeader currentHeader(std::uint32_t seed, int horizontalCells, int verticalCells,
                              int horizontalPixels, int verticalPixels);

/// The header's bytes.
std::string encodeHeader(const RecordingHeader& header);
/// One step's record. `previous` is the step before (a default StepRecord for the first):
/// the held keys and buttons are written only when they changed.
std::string encodeStep(const StepRecord& step, const StepRecord& previous);

/// What reading a recording found.
enum class RecordingRead {
    WHOLE,    // every byte read: the header and whole, good steps
    DAMAGED,  // the steps stop at a damaged or cut-off one; those before it are good
    REFUSED,  // no usable header: nothing to replay
};

/// Reads a recording from its bytes. Anything but WHOLE sets `problem` to a short text for
/// the log ("step 12 is damaged (checksum)").
RecordingRead decodeRecording(const std::string& bytes, Recording& recording, std::string& problem);

/// Why a recording with this header cannot be replayed by this build with `expected`'s
/// engine version, platform and sizes; empty when it can.
std::string headerMismatch(const RecordingHeader& header, const RecordingHeader& expected);

/// CRC-32 (the polynomial of zip and PNG) of `size` bytes.
std::uint32_t crc32(const char* data, std::size_t size);

}  // namespace ov
