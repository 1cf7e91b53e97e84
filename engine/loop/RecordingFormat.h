// The recording file: a header that says what made it, then one record per loop step with
// everything the engine took in during that step (docs/RECORDING.md has the layout). Every
// record carries its own checksum, so a file cut short or damaged still replays up to its
// last good step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/loop/RecordedSteps.h"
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
    RecordedSteps steps;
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

/// Reads the header at the start of `bytes` and sets `end` to the first step's record. Anything
/// but WHOLE (then REFUSED) sets `problem` ("not a recording", "the header is cut short").
RecordingRead decodeHeader(const std::string& bytes, RecordingHeader& header, std::size_t& end,
                           std::string& problem);

/// Reads a recording from its bytes, which the recording's steps then keep: every step is
/// checked now and decoded again as it is taken. Anything but WHOLE sets `problem` to a
/// short text for the log ("step 12 is damaged (checksum)"); after DAMAGED the steps are the
/// good ones before it.
RecordingRead decodeRecording(std::string bytes, Recording& recording, std::string& problem);

/// Decodes the step record at `at` in `bytes` into `step` (the step before it was
/// `previous`) and moves `at` past it. Null, or why the record is no good step ("is cut
/// short"); `at` and `step` are then left as they were.
const char* decodeStepRecord(const std::string& bytes, std::size_t& at, const StepRecord& previous,
                             StepRecord& step);

/// Every step at once, from the first (tools and tests).
std::vector<StepRecord> decodeSteps(const RecordedSteps& steps);
/// `steps` as a recording holds them (tools and tests that make steps by hand).
RecordedSteps encodeSteps(const std::vector<StepRecord>& steps);

/// Why a recording with this header cannot be replayed by this build with `expected`'s
/// engine version, platform and sizes, with the recording's texts escaped for the log
/// (printable); empty when it can.
std::string headerMismatch(const RecordingHeader& header, const RecordingHeader& expected);

/// CRC-32 (the polynomial of zip and PNG) of `size` bytes.
std::uint32_t crc32(const char* data, std::size_t size);

}  // namespace ov
