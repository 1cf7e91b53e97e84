// Damaged recordings, made from the fixed game: each gives one ERROR line naming the file
// and the problem. A file that cannot be replayed at all (not a recording, another format
// version, platform, engine or window, a damaged header) leaves the game to start normally;
// a damaged or cut-off step ends the replay at the step before it, as the recording's end
// would.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/StepCount.h"
#include "engine/loop/GameManager.h"
#include "engine/loop/RecordingFormat.h"
#include "engine/platform/Platform.h"
#include "tests/replay/FixedGame.h"
#include "tests/support/LogReader.h"
#include "tests/support/TempDir.h"
#include "tests/support/WholeGame.h"

namespace {

constexpr const char* DAMAGED = "damaged.ovr";

std::string fixedGame() {
    return ovtest::readFile(std::string(OV_SOURCE_DIR) + "/tests/replay/" + FIXED_GAME_RECORDING);
}

// The fixed game's file: its bytes, what they decode to, and where each step's record starts
// (and, last, where the file ends).
struct RecordingLayout {
    ov::Recording recording;
    std::string bytes;
    std::vector<std::size_t> stepAt;
};

RecordingLayout fixedLayout() {
    RecordingLayout layout;
    layout.bytes = fixedGame();
    std::string problem;
    ov::decodeRecording(layout.bytes, layout.recording, problem);
    std::size_t at = ov::encodeHeader(layout.recording.header).size();
    ov::StepRecord previous;
    for (const ov::StepRecord& step : layout.recording.steps) {
        layout.stepAt.push_back(at);
        at += ov::encodeStep(step, previous).size();
        previous = step;
    }
    layout.stepAt.push_back(at);
    return layout;
}

std::string withHeader(void (*change)(ov::RecordingHeader&)) {
    const RecordingLayout fixed = fixedLayout();
    ov::RecordingHeader header = fixed.recording.header;
    change(header);
    return ov::encodeHeader(header) + fixed.bytes.substr(fixed.stepAt.front());
}

struct DamagedFile {
    const char* name;
    std::function<std::string()> bytes;
    std::string problem;  // the ERROR line's text between the file name and the outcome
    int replayedSteps;    // -1: the game starts without the replay
};

void PrintTo(const DamagedFile& value, std::ostream* out) {
    *out << value.name;
}

class DamagedRecording : public testing::TestWithParam<DamagedFile> {};

const char* const REFUSED_TAIL = ". The game starts without the replay.";
const char* const DAMAGED_TAIL = ". It plays up to that step.";

}  // namespace

TEST(FixedGameRecording, IsWhatThisBuildWritesForItsSteps) {
    const RecordingLayout fixed = fixedLayout();
    ASSERT_GT(fixed.recording.steps.size(), 1000u);
    EXPECT_EQ(fixed.stepAt.back(), fixed.bytes.size()) << "re-encoding changes the bytes";
}

TEST_P(DamagedRecording, GivesOneErrorLineAndWhatAPlayerExpects) {
    const DamagedFile& damaged = GetParam();
    ovtest::WholeGame game;
    ASSERT_TRUE(game.ready());
    if (damaged.bytes) {
        game.dir().write(DAMAGED, damaged.bytes());
    }
    bool replaying = false;
    ASSERT_TRUE(game.play({{"ZAVRONIS_REPLAY", DAMAGED}, {"ZAVRONIS_REPLAY_SPEED", "max"}}, [&] {
        ov::GameManager& manager = ov::GameManager::getInstance();
        replaying = manager.isReplaying();
        // The normal game waits for a player: a few steps show that it runs.
        if (!replaying && ov::elapsedSteps() >= 5) {
            manager.setGameOver(true);
        }
    }));

    std::vector<std::string> errors;
    for (const std::string& text : ovtest::logTexts()) {
        if (text.rfind("ERROR", 0) == 0) {
            errors.push_back(text);
        }
    }
    const bool refused = damaged.replayedSteps < 0;
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], std::string(refused ? "ERROR: Cannot replay '" : "ERROR: The replay '") +
                             DAMAGED + (refused ? "': " : "' is damaged: ") + damaged.problem +
                             (refused ? REFUSED_TAIL : DAMAGED_TAIL));
    EXPECT_EQ(replaying, !refused);
    if (refused) {
        EXPECT_EQ(game.trace().steps, 5);
    } else {
        EXPECT_TRUE(
            ovtest::logHas("Replay ended at step " + std::to_string(damaged.replayedSteps) + "."));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedRecording,
    testing::Values(
        DamagedFile{"Missing", nullptr, "cannot be read", -1},
        DamagedFile{"Empty", [] { return std::string(); }, "not a recording", -1},
        DamagedFile{"ALeaderboard", [] { return std::string("12 AMY\n3 BOB\n"); },
                    "not a recording", -1},
        DamagedFile{"UnknownVersion",
                    [] {
                        std::string bytes = fixedGame();
                        bytes[ov::RECORDING_MAGIC_SIZE] = 2;
                        return bytes;
                    },
                    "format version 2, this build reads version 1", -1},
        DamagedFile{"OtherPlatform",
                    [] { return withHeader([](ov::RecordingHeader& h) { h.platform = "amiga"; }); },
                    std::string("recorded on amiga, this is ") + ov::platform::name(), -1},
        DamagedFile{
            "OtherEngine",
            [] { return withHeader([](ov::RecordingHeader& h) { h.engineVersion = "9.9"; }); },
            "recorded by engine 9.9, this is " + ov::currentHeader(0, 0, 0, 0, 0).engineVersion,
            -1},
        DamagedFile{
            "OtherWindow",
            [] { return withHeader([](ov::RecordingHeader& h) { h.horizontalCells = 80; }); },
            "recorded in a window of 80 x 36 cells and 1024 x 768 pixels, this one has "
            "120 x 36 and 1024 x 768",
            -1},
        DamagedFile{"HeaderCutShort", [] { return fixedGame().substr(0, 15); },
                    "the header is cut short", -1},
        DamagedFile{"HeaderDamaged",
                    [] {
                        std::string bytes = fixedGame();
                        bytes[fixedLayout().stepAt.front() - 6] ^= 0x10;  // a byte of the sizes
                        return bytes;
                    },
                    "the header is damaged (checksum)", -1},
        DamagedFile{"CutInsideAStep",
                    [] { return fixedGame().substr(0, fixedLayout().stepAt[300] + 2); },
                    "step 300 is cut short", 300},
        DamagedFile{"StepDamaged",
                    [] {
                        std::string bytes = fixedGame();
                        bytes[fixedLayout().stepAt[1000] + 1] ^= 0x04;
                        return bytes;
                    },
                    "step 1000 is damaged (checksum)", 1000}),
    [](const testing::TestParamInfo<DamagedFile>& info) { return std::string(info.param.name); });
