// The game loop with a recorder and with a replay, on a fake clock: a recording keeps the
// loop's own decisions (a late step is not drawn, a stop ends the game), and a replay takes
// them from the recording, whatever its own clock says, at the pace it was asked for.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <thread>
#endif

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/LogManager.h"
#include "engine/loop/GameManager.h"
#include "engine/loop/RecordingFormat.h"
#include "engine/media/DisplayManager.h"
#include "engine/media/InputManager.h"
#include "tests/support/FakeTimeSource.h"
#include "tests/support/LogReader.h"
#include "tests/support/StepScript.h"
#include "tests/support/TempDir.h"

namespace {

class GameReplay : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ovtest::copyFile(OV_RUN_DIR "/ov-font.ttf", dir.path() + "/ov-font.ttf"));
        ov::GameManager& game = ov::GameManager::getInstance();
        game.setTimeSource(time);
        ASSERT_EQ(game.startUp(), 0);
        ov::LogManager::getInstance().setFlush(true);
        script = new ovtest::StepScript(time);
    }
    void TearDown() override { ov::GameManager::getInstance().shutDown(); }

    void endAfterStep(int step) {
        script->actions[step] = [] { ov::GameManager::getInstance().setGameOver(true); };
    }

    // Recorded steps that were drawn or not as `drawn` says.
    static std::vector<ov::StepRecord> steps(const std::vector<bool>& drawn) {
        std::vector<ov::StepRecord> steps(drawn.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            steps[i].drawn = drawn[i];
        }
        return steps;
    }

    ovtest::TempDir dir;
    ovtest::FakeTimeSource time;
    ovtest::StepScript* script = nullptr;
};

}  // namespace

TEST_F(GameReplay, TheRecordingKeepsWhichStepsWereDrawn) {
    ov::GameManager& game = ov::GameManager::getInstance();
    ASSERT_EQ(game.startRecording("game.ovr", ov::currentHeader(5, 80, 24, 1024, 768)), 0);
    script->work[2] = 40;
    endAfterStep(3);
    game.run();
    const std::vector<int> drawnSteps = script->drawnSteps;
    game.shutDown();  // closes the file

    ov::Recording recording;
    std::string problem;
    ASSERT_EQ(ov::decodeRecording(dir.read("game.ovr"), recording, problem),
              ov::RecordingRead::WHOLE)
        << problem;
    EXPECT_EQ(recording.header.seed, 5u);
    std::vector<bool> drawn;
    for (const ov::StepRecord& step : ov::decodeSteps(recording.steps)) {
        drawn.push_back(step.drawn);
        EXPECT_FALSE(step.stopped);
    }
    EXPECT_EQ(drawn, (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(drawnSteps, (std::vector<int>{0, 1, 3}));
}

TEST_F(GameReplay, TakesTheRecordedDrawsNotItsClocks) {
    ov::GameManager& game = ov::GameManager::getInstance();
    game.startReplay(ov::encodeSteps(steps({true, false, true, false})), 1);
    script->work[2] = 40;  // late now, but drawn when recorded
    game.run();
    // Step 4 finds the recording over: the game ends after it.
    EXPECT_EQ(script->drawnSteps, (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(game.getStepCount(), 5);
    EXPECT_TRUE(ovtest::logHas("Replay ended at step 4."));
}

// Whatever this machine's keyboard and mouse are doing, a replay's held keys and buttons
// are the recorded ones, and so are the answers to the held queries.
TEST_F(GameReplay, HeldQueriesGiveTheRecordedAnswers) {
    std::vector<ov::StepRecord> recorded = steps({true, true, true});
    recorded[0].heldKeys.set(ov::SPACE);
    recorded[0].heldButtons = 1u << ov::RIGHT;
    recorded[1].heldKeys.set(ov::SPACE);
    recorded[1].focus = false;
    std::vector<std::vector<bool>> answers;
    for (int step = 0; step < 3; ++step) {
        script->actions[step] = [&answers] {
            const ov::InputManager& input = ov::InputManager::getInstance();
            answers.push_back({input.isKeyHeld(ov::SPACE), input.isButtonHeld(ov::RIGHT),
                               input.isButtonHeld(ov::LEFT)});
        };
    }
    ov::GameManager& game = ov::GameManager::getInstance();
    game.startReplay(ov::encodeSteps(recorded), 1);
    game.run();
    EXPECT_EQ(answers, (std::vector<std::vector<bool>>{
                           {true, true, false}, {false, false, false}, {false, false, false}}));
}

TEST_F(GameReplay, ARecordedStopEndsTheGameAtItsStep) {
    std::vector<ov::StepRecord> recorded = steps({true, true, true, true});
    recorded[1].stopped = true;
    ov::GameManager& game = ov::GameManager::getInstance();
    game.startReplay(ov::encodeSteps(recorded), 1);
    game.run();
    EXPECT_EQ(game.getStepCount(), 2);
    EXPECT_TRUE(ovtest::logHas("Replay ended at step 2."));
}

TEST_F(GameReplay, SleepsOutAShareOfEachStepForItsSpeed) {
    ov::GameManager& game = ov::GameManager::getInstance();
    game.startReplay(ov::encodeSteps(steps({true, true, true})), 3);
    endAfterStep(2);
    game.run();
    EXPECT_EQ(time.sleeps, (std::vector<int>{11, 11, 11}));
}

TEST_F(GameReplay, AtMaxSpeedNeverSleeps) {
    ov::GameManager& game = ov::GameManager::getInstance();
    game.startReplay(ov::encodeSteps(steps({true, true, true})), 0);
    endAfterStep(2);
    game.run();
    EXPECT_TRUE(time.sleeps.empty());
    EXPECT_EQ(script->drawnSteps, (std::vector<int>{0, 1, 2}));
}

// Each with the system's reason: no folder, a folder in the file's place, a full device.
TEST_F(GameReplay, AFileThatCannotBeWrittenIsNotRecorded) {
    std::filesystem::create_directory(dir.path() + "/folder.ovr");
    const std::pair<const char*, const char*> cases[] = {
        {"no/such/folder/game.ovr", "No such file or directory"},
        {"folder.ovr", "Is a directory"},
        {"/dev/full", "No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(ov::GameManager::getInstance().startRecording(
                      c.first, ov::currentHeader(1, 80, 24, 1024, 768)),
                  -1);
        EXPECT_TRUE(ovtest::logHas(std::string("ERROR: Cannot write the recording '") + c.first +
                                   "': " + c.second + "."));
    }
}

#ifndef _WIN32
// A recording whose file stops taking bytes half way (a full disk, a reader gone from a
// pipe) says so once and lets the game play on. The pipe's reader takes part of the header
// and leaves before the first step, so the first step's write is the one that fails.
TEST_F(GameReplay, AWriteThatFailsInTheGameEndsTheRecordingOnceAndTheGamePlaysOn) {
    const std::string pipe = dir.path() + "/game.ovr";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    void (*const previous)(int) = std::signal(SIGPIPE, SIG_IGN);
    std::thread reader([&pipe] {
        const int fd = open(pipe.c_str(), O_RDONLY);
        char byte = 0;
        if (fd >= 0) {
            EXPECT_EQ(read(fd, &byte, 1), 1);
            close(fd);
        }
    });
    ov::GameManager& game = ov::GameManager::getInstance();
    const int started = game.startRecording("game.ovr", ov::currentHeader(5, 80, 24, 1024, 768));
    reader.join();
    EXPECT_EQ(started, 0);
    endAfterStep(4);
    game.run();
    std::signal(SIGPIPE, previous);

    EXPECT_EQ(script->drawnSteps, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(ovtest::logCountStartingWith("ERROR: Writing the recording 'game.ovr' failed: Broken "
                                           "pipe; it ends before step 0."),
              1);
    EXPECT_EQ(ovtest::logCountStartingWith("ERROR"), 1);
}
#endif
