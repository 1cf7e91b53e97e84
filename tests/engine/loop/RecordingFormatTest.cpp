// The recording's layout: steps of every kind come back as they went in, quiet steps stay
// small, and a record whose checksum is right but whose content is not a step is refused
// with the step's number (the damaged files of whole recordings are the replay's table, in
// tests/replay).
#include "engine/loop/RecordingFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using ov::InputEvent;
using ov::StepInput;
using ov::StepRecord;

// A step left at its defaults has nothing to report: no events, nothing held, and drawn as usual.
StepRecord quietStep() {
    return StepRecord();
}

// Together these steps cover keyboard, mouse and close events, held input that appears, stays and
// goes away, the step flags, and a pointer read inside and outside the window.
std::vector<StepRecord> everyKindOfStep() {
    std::vector<StepRecord> steps(5);
    // The code is -1 for a mouse event that belongs to no button, such as a move or a scroll.
    steps[0].events = {{InputEvent::KEYBOARD, ov::KEY_PRESSED, ov::RETURN, {}, 0},
                       {InputEvent::MOUSE, ov::MOVED, -1, ov::Vector(11.71875f, 4.6875f), 0}};
    steps[0].heldKeys.set(ov::RETURN);
    steps[1].events = {{InputEvent::MOUSE, ov::CLICKED, ov::LEFT, ov::Vector(3, 4), 0},
                       {InputEvent::MOUSE, ov::SCROLLED, -1, ov::Vector(3, 4), -1.5f},
                       {InputEvent::KEYBOARD, ov::KEY_RELEASED, ov::F11, {}, 0}};
    steps[1].heldKeys.set(ov::BACKSPACE);
    // A bit mask with one bit per button number: 5 sets bits 0 and 2.
    steps[1].heldButtons = 5;
    steps[1].switchScreen = true;
    steps[2].heldKeys = steps[1].heldKeys;  // unchanged: not written again
    steps[2].heldButtons = 5;
    steps[2].drawn = false;
    // This step holds nothing while the one before held a key and buttons, so the change back to
    // empty has to be written as well.
    steps[3].focus = false;
    steps[3].stopped = true;
    // A position goes with POINTER_INSIDE only. Step 2, read as outside, keeps the default
    // position, and the decoded step must show the same.
    steps[3].pointerRead = StepInput::POINTER_INSIDE;
    steps[3].pointer = ov::Vector(60.5f, 17.25f);
    steps[2].pointerRead = StepInput::POINTER_OUTSIDE;
    // A position slightly outside the window, here x = -2, is valid. The close event comes last
    // because a step with an event after a close is refused.
    steps[4].events = {{InputEvent::MOUSE, ov::RELEASED, ov::MIDDLE, ov::Vector(-2, 40), 0},
                       {InputEvent::CLOSE, 0, -1, {}, 0}};
    return steps;
}

std::string header() {
    return ov::encodeHeader(ov::currentHeader(42, 120, 36, 1024, 768));
}

// A step is encoded against the one before it, starting from a default record, so the steps must
// be encoded in order and without gaps. Leaving out the update of previous would compare each step
// with the wrong held keys.
std::string encode(const std::vector<StepRecord>& steps) {
    std::string bytes = header();
    StepRecord previous;
    for (const StepRecord& step : steps) {
        bytes += ov::encodeStep(step, previous);
        previous = step;
    }
    return bytes;
}

// The floats are compared exactly on purpose: a position or scroll amount must come back with no
// rounding.
bool sameEvent(const InputEvent& a, const InputEvent& b) {
    return a.kind == b.kind && a.action == b.action && a.code == b.code &&
           a.position.getX() == b.position.getX() && a.position.getY() == b.position.getY() &&
           a.delta == b.delta;
}

// A step record around any payload, with the right checksum.
std::string record(const std::string& payload) {
    // The layout is a length, the payload, then the checksum. One length byte is enough here, as
    // the payloads in this test are at most 12 bytes long.
    std::string bytes(1, static_cast<char>(payload.size()));
    bytes += payload;
    const std::uint32_t crc = ov::crc32(payload.data(), payload.size());
    for (int i = 0; i < 4; ++i) {
        // The lowest byte goes first: a checksum of 0x12345678 is written as 78 56 34 12.
        bytes += static_cast<char>((crc >> (8 * i)) & 0xffu);
    }
    return bytes;
}

std::string floatBytes(float value) {
    std::uint32_t bits = 0;
    // Copies the bits of the float without converting its value. Shifting them out below gives the
    // same byte order on every machine: 1.0f is 0x3f800000 and becomes 00 00 80 3f.
    std::memcpy(&bits, &value, sizeof bits);
    std::string bytes;
    for (int i = 0; i < 4; ++i) {
        bytes += static_cast<char>((bits >> (8 * i)) & 0xffu);
    }
    return bytes;
}

}  // namespace

TEST(RecordingFormat, EveryKindOfStepComesBackAsItWentIn) {
    const std::vector<StepRecord> steps = everyKindOfStep();
    ov::Recording recording;
    std::string problem;
    ASSERT_EQ(ov::decodeRecording(encode(steps), recording, problem), ov::RecordingRead::WHOLE)
        << problem;
    EXPECT_EQ(recording.header.seed, 42u);
    EXPECT_EQ(recording.header.horizontalPixels, 1024);
    ASSERT_EQ(recording.steps.size(), steps.size());
    // decodeRecording() checks the file but leaves its steps encoded; decodeSteps() turns them
    // into records. Both sizes are asserted, so the loop can index the two lists together.
    const std::vector<StepRecord> decoded = ov::decodeSteps(recording.steps);
    ASSERT_EQ(decoded.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const StepRecord& got = decoded[i];
        SCOPED_TRACE("step " + std::to_string(i));
        ASSERT_EQ(got.events.size(), steps[i].events.size());
        for (std::size_t e = 0; e < got.events.size(); ++e) {
            EXPECT_TRUE(sameEvent(got.events[e], steps[i].events[e])) << "event " << e;
        }
        EXPECT_EQ(got.heldKeys, steps[i].heldKeys);
        EXPECT_EQ(got.heldButtons, steps[i].heldButtons);
        EXPECT_EQ(got.drawn, steps[i].drawn);
        EXPECT_EQ(got.stopped, steps[i].stopped);
        EXPECT_EQ(got.focus, steps[i].focus);
        EXPECT_EQ(got.switchScreen, steps[i].switchScreen);
        EXPECT_EQ(got.pointerRead, steps[i].pointerRead);
        EXPECT_EQ(got.pointer, steps[i].pointer);
    }
}

// Held keys are written when they change, so a held key costs nothing while it stays down.
TEST(RecordingFormat, AStepWithoutNewsTakesSixBytes) {
    StepRecord held;
    held.heldKeys.set(ov::SPACE);
    // The six bytes are one of length, one of flags and four of checksum.
    EXPECT_EQ(ov::encodeStep(quietStep(), quietStep()).size(), 6u);
    EXPECT_EQ(ov::encodeStep(held, held).size(), 6u);
    // The same held key costs more after a quiet step, because there it is a change.
    EXPECT_GT(ov::encodeStep(held, quietStep()).size(), 6u);
}

// The name becomes part of the test's name, and the payload is what record() wraps in a length and
// checksum.
struct MalformedStep {
    const char* name;
    std::string payload;
};

// GoogleTest finds this by overload and prints the name on a failure, instead of a dump of the
// struct's bytes.
void PrintTo(const MalformedStep& value, std::ostream* out) {
    *out << value.name;
}

class RecordingFormatMalformed : public testing::TestWithParam<MalformedStep> {};

// The payloads carry a right checksum: only their content gives them away. Each comes as
// step 1, after a good step 0.
TEST_P(RecordingFormatMalformed, EndsTheRecordingBeforeTheStep) {
    // A good step also follows the malformed one, which shows whether decoding really stops there
    // or picks up again after it.
    const std::string bytes = header() + ov::encodeStep(quietStep(), quietStep()) +
                              record(GetParam().payload) + ov::encodeStep(quietStep(), quietStep());
    ov::Recording recording;
    std::string problem;
    EXPECT_EQ(ov::decodeRecording(bytes, recording, problem), ov::RecordingRead::DAMAGED);
    EXPECT_EQ(problem, "step 1 is malformed");
    // Only step 0 is kept: the steps before the damage stay usable, and the good step after it is
    // not read.
    EXPECT_EQ(recording.steps.size(), 1u);
}

// The strings here and below are given an explicit length because many hold zero bytes, where a
// plain literal would be cut short.
const std::string MOVE = std::string("\x21\x01\x0d", 3);  // events, 1 event, a pointer move

// The rows cover data that is missing, left over or out of range, as well as floats that are not
// finite or lie too far away. Names must be unique and made of letters and digits, since the last
// argument turns them into GoogleTest names.
INSTANTIATE_TEST_SUITE_P(
    Payloads, RecordingFormatMalformed,
    testing::Values(
        MalformedStep{"Empty", ""}, MalformedStep{"UnknownFlag", std::string("\x80", 1)},
        MalformedStep{"PointerNeitherInNorOut", std::string("\x40\x00", 2)},
        MalformedStep{"PointerInsideNowhere", std::string("\x40\x02", 2) + floatBytes(1)},
        MalformedStep{"TrailingBytes", std::string("\x01\x00", 2)},
        MalformedStep{"NoKeyCode8", std::string("\x21\x01\x00\x08", 4)},
        MalformedStep{"KeyCodePastTheTable", std::string("\x21\x01\x00\x44", 4)},
        MalformedStep{"HeldKeyInTheQueue", std::string("\x21\x01\x08\x00", 4)},
        MalformedStep{"FourthButton",
                      std::string("\x21\x01\x01\x03", 4) + floatBytes(1) + floatBytes(1)},
        MalformedStep{"NotANumber", MOVE + floatBytes(std::nanf("")) + floatBytes(1)},
        MalformedStep{"Infinite",
                      MOVE + floatBytes(1) + floatBytes(std::numeric_limits<float>::infinity())},
        MalformedStep{"FarOff", MOVE + floatBytes(1.0e9f) + floatBytes(1)},
        MalformedStep{"EventAfterClose", std::string("\x21\x02\x02\x00\x02", 5)},
        MalformedStep{"NoEvents", std::string("\x21\x00", 2)},
        MalformedStep{"HeldNoKeyCode",
                      std::string("\x10\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00", 11)},
        MalformedStep{"HeldFourthButton",
                      std::string("\x10\x00\x00\x00\x00\x00\x00\x00\x00\x00\x08", 11)},
        MalformedStep{"HeldCutShort", std::string("\x10\x00\x00", 3)}),
    [](const testing::TestParamInfo<MalformedStep>& info) { return std::string(info.param.name); });

// The change is applied to a copy of the build's own header, and the problem is the text expected
// for it, empty when the headers fit. A plain function pointer is enough because the lambdas
// capture nothing.
struct Mismatch {
    const char* name;
    void (*change)(ov::RecordingHeader&);
    const char* problem;
};

void PrintTo(const Mismatch& value, std::ostream* out) {
    *out << value.name;
}

class RecordingHeaderMismatch : public testing::TestWithParam<Mismatch> {};

TEST_P(RecordingHeaderMismatch, SaysWhatDoesNotFit) {
    const ov::RecordingHeader build = ov::currentHeader(7, 120, 36, 1024, 768);
    ov::RecordingHeader recorded = build;
    GetParam().change(recorded);
    // The build's own platform and version stand where the texts say THIS.
    std::string problem = GetParam().problem;
    // The word "engine" in the expected text decides whether the version or the platform is filled
    // in. Rows without THIS are compared as they stand.
    const std::size_t at = problem.find("THIS");
    if (at != std::string::npos) {
        problem.replace(
            at, 4,
            problem.find("engine") != std::string::npos ? build.engineVersion : build.platform);
    }
    EXPECT_EQ(ov::headerMismatch(recorded, build), problem);
}

// The first row shows that a different seed, 8 against 7, is no mismatch. When only the cells or
// only the pixels differ, the message still gives both sizes for both windows.
INSTANTIATE_TEST_SUITE_P(
    Headers, RecordingHeaderMismatch,
    testing::Values(
        Mismatch{"Fits", [](ov::RecordingHeader& h) { h.seed = 8; }, ""},
        Mismatch{"Platform", [](ov::RecordingHeader& h) { h.platform = "amiga"; },
                 "recorded on amiga, this is THIS"},
        Mismatch{"Engine", [](ov::RecordingHeader& h) { h.engineVersion = "9.9"; },
                 "recorded by engine 9.9, this is THIS"},
        Mismatch{"Cells", [](ov::RecordingHeader& h) { h.horizontalCells = 80; },
                 "recorded in a window of 80 x 36 cells and 1024 x 768 pixels, this one has "
                 "120 x 36 and 1024 x 768"},
        Mismatch{"Pixels", [](ov::RecordingHeader& h) { h.verticalPixels = 600; },
                 "recorded in a window of 120 x 36 cells and 1024 x 600 pixels, this one has "
                 "120 x 36 and 1024 x 768"}),
    [](const testing::TestParamInfo<Mismatch>& info) { return std::string(info.param.name); });
