// Damaged recordings, made from the fixed game: each gives one ERROR line naming the file
// and the problem. A file that cannot be replayed at all (not a recording, another format
// version, platform, engine or window, a damaged header) leaves the game to start normally;
// a damaged or cut-off step ends the replay at the step before it, as the recording's end
// would.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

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
    for (const ov::StepRecord& step : ov::decodeSteps(layout.recording.steps)) {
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

// Plays the game with `environment` (a replay among it) until the replay ends, or for five
// steps when the game does not replay (it would wait for a player); whether it replayed.
bool playReplay(ovtest::WholeGame& game, const ovtest::Environment& environment) {
    bool replaying = false;
    const bool played = game.play(environment, [&] {
        ov::GameManager& manager = ov::GameManager::getInstance();
        replaying = manager.isReplaying();
        if (!replaying && ov::elapsedSteps() >= 5) {
            manager.setGameOver(true);
        }
    });
    EXPECT_TRUE(played);
    return replaying;
}

std::vector<std::string> logLinesStartingWith(const std::string& start) {
    std::vector<std::string> lines;
    for (const std::string& text : ovtest::logTexts()) {
        if (text.rfind(start, 0) == 0) {
            lines.push_back(text);
        }
    }
    return lines;
}

TEST_P(DamagedRecording, GivesOneErrorLineAndWhatAPlayerExpects) {
    const DamagedFile& damaged = GetParam();
    ovtest::WholeGame game;
    ASSERT_TRUE(game.ready());
    if (damaged.bytes) {
        game.dir().write(DAMAGED, damaged.bytes());
    }
    const bool replaying =
        playReplay(game, {{"ZAVRONIS_REPLAY", DAMAGED}, {"ZAVRONIS_REPLAY_SPEED", "max"}});

    const std::vector<std::string> errors = logLinesStartingWith("ERROR");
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

// A path to a folder, a device or a FIFO without a writer, whose open would wait for ever
// before anything is logged: each is looked at, not opened, and refused in one line.
class RecordingPathThatIsNoFile : public testing::TestWithParam<const char*> {};

TEST_P(RecordingPathThatIsNoFile, IsRefusedWithoutBeingOpened) {
    const std::string path = GetParam();
    ovtest::WholeGame game;
    ASSERT_TRUE(game.ready());
    std::filesystem::create_directory(game.dir().path() + "/folder.ovr");
    ASSERT_EQ(mkfifo((game.dir().path() + "/fifo.ovr").c_str(), 0600), 0);
    std::filesystem::create_symlink("fifo.ovr", game.dir().path() + "/link.ovr");
    EXPECT_FALSE(playReplay(game, {{"ZAVRONIS_REPLAY", path}}));
    EXPECT_EQ(logLinesStartingWith("ERROR"),
              std::vector<std::string>{"ERROR: Cannot replay '" + path + "': is not a file" +
                                       REFUSED_TAIL});
}

INSTANTIATE_TEST_SUITE_P(Paths, RecordingPathThatIsNoFile,
                         testing::Values("folder.ovr", "fifo.ovr", "link.ovr", "/dev/null"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::to_string(info.index);
                         });

struct SameFile {
    const char* what;
    const char* replay;
    const char* record;
};

void PrintTo(const SameFile& value, std::ostream* out) {
    *out << value.what;
}

// A recording that is refused must not be written over when the same file is also named
// for recording: by the same name or another way to it. Another file is recorded as ever.
class RecordingNamedForReplay : public testing::TestWithParam<SameFile> {};

TEST_P(RecordingNamedForReplay, IsNeverRecordedOver) {
    const SameFile& names = GetParam();
    ovtest::WholeGame game;
    ASSERT_TRUE(game.ready());
    const std::string precious =
        withHeader([](ov::RecordingHeader& h) { h.engineVersion = "0.0.1"; });
    game.dir().write("precious.ovr", precious);
    std::filesystem::create_directory(game.dir().path() + "/sub");
    std::filesystem::create_symlink("precious.ovr", game.dir().path() + "/link.ovr");
    EXPECT_FALSE(
        playReplay(game, {{"ZAVRONIS_REPLAY", names.replay}, {"ZAVRONIS_RECORD", names.record}}));
    EXPECT_EQ(logLinesStartingWith("ERROR").size(), 1u);
    EXPECT_EQ(game.dir().read("precious.ovr"), precious);
    if (std::string(names.record) == "other.ovr") {
        EXPECT_TRUE(logLinesStartingWith("WARNING").empty());
        EXPECT_TRUE(ovtest::logHas("Recording the game to 'other.ovr'."));
        EXPECT_GT(game.dir().read("other.ovr").size(), 0u);
        return;
    }
    EXPECT_EQ(logLinesStartingWith("WARNING"),
              std::vector<std::string>{std::string("WARNING: Not recording to '") + names.record +
                                       "': it is the file named for the replay. The game plays "
                                       "without recording."});
    EXPECT_TRUE(logLinesStartingWith("Recording the game").empty());
    EXPECT_FALSE(game.dir().exists("missing.ovr"));
}

INSTANTIATE_TEST_SUITE_P(
    Names, RecordingNamedForReplay,
    testing::Values(SameFile{"SameName", "precious.ovr", "precious.ovr"},
                    SameFile{"OtherSpelling", "precious.ovr", "./sub/../precious.ovr"},
                    SameFile{"ALink", "link.ovr", "precious.ovr"},
                    SameFile{"NoFileYet", "missing.ovr", "./missing.ovr"},
                    SameFile{"AnotherFile", "precious.ovr", "other.ovr"}),
    [](const testing::TestParamInfo<SameFile>& info) { return std::string(info.param.what); });

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedRecording,
    testing::Values(
        DamagedFile{"Missing", nullptr, "cannot be read (No such file or directory)", -1},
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
        // A header's texts are any bytes: here a line break, a log header and an ERROR of
        // its own, and a terminal sequence, all of which must reach the log escaped.
        DamagedFile{"PlatformThatForgesALogEntry",
                    [] {
                        return withHeader([](ov::RecordingHeader& h) {
                            h.platform = "x\n12:00:00 (3 Steps Elapsed)\nERROR: forged\x1b[2J";
                        });
                    },
                    std::string("recorded on x\\x0a12:00:00 (3 Steps Elapsed)\\x0aERROR: "
                                "forged\\x1b[2J, this is ") +
                        ov::platform::name(),
                    -1},
        DamagedFile{"EngineThatForgesALogEntry",
                    [] {
                        return withHeader([](ov::RecordingHeader& h) {
                            h.engineVersion = std::string("1\r\nERROR: \0\xff", 12);
                        });
                    },
                    "recorded by engine 1\\x0d\\x0aERROR: \\x00\\xff, this is " +
                        ov::currentHeader(0, 0, 0, 0, 0).engineVersion,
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
