/*
 * Runs the game loop on a fake clock and checks its timing decisions and log text, then checks how
 * start-up halts at the first manager that fails. The fixture starts the log manager, gives the
 * loop its time source and creates a script whose tables set how long a step works and what
 * happens in it. A test runs the loop until the script sets game over, then compares sleeps, drawn
 * steps and log lines. The managers are singletons shared between tests, so the fixture clears
 * them up afterwards. The start-up tests do without the fixture because startUp() has to start the
 * log manager itself.
 */
#include "engine/loop/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "engine/core/Events.h"
#include "engine/core/LogManager.h"
#include "engine/media/DisplayManager.h"
#include "engine/media/InputManager.h"
#include "engine/media/ResourceManager.h"
#include "engine/platform/Platform.h"
#include "engine/world/ViewObject.h"
#include "engine/world/WorldManager.h"
#include "tests/support/AudioCapture.h"
#include "tests/support/FakeTimeSource.h"
#include "tests/support/LogReader.h"
#include "tests/support/StepScript.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavWriter.h"

namespace {

using Script = ovtest::StepScript;

class GameLoopTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(ov::LogManager::getInstance().startUp(), 0);
        // stepLines() depends on this level: the step lines it picks out are logged at level 3.
        ov::LogManager::getInstance().setLogLevel(3);
        ov::GameManager::getInstance().setTimeSource(time);
        script = new Script(time);
    }
    void TearDown() override {
        // Clears the world so that objects of one test take no part in the loop of the next.
        ov::WorldManager::getInstance().deleteAllObjects();
        // Several tests have already shut the log down in order to read it, so this is often a
        // second call.
        ov::LogManager::getInstance().shutDown();
    }
    // The flag ends the loop only once the current step is complete, so that step still draws and
    // sleeps as usual. Ending after step 3 therefore runs four steps, 0 to 3.
    void endAfterStep(int step) {
        script->actions[step] = [] { ov::GameManager::getInstance().setGameOver(true); };
    }
    std::vector<std::string> stepLines(int step) const {
        // The level-3 lines from "BEGINNING STEP <step>..." up to the next step's.
        std::vector<std::string> lines;
        bool inStep = false;
        for (const std::string& text : ovtest::logTexts()) {
            if (text.rfind("BEGINNING STEP ", 0) == 0) {
                // Each BEGINNING line closes the previous step and opens the wanted one. The whole
                // text is compared, dots included, so step 1 does not also match step 12.
                inStep = text == "BEGINNING STEP " + std::to_string(step) + "...";
            }
            // Leaves out lines such as "Set Game Over state to True.", which would otherwise shift
            // the positions that tests index into.
            if (inStep && text.rfind("Set ", 0) != 0) {
                lines.push_back(text);
            }
        }
        return lines;
    }

    ovtest::TempDir dir;
    ovtest::FakeTimeSource time{1000};
    Script* script = nullptr;
};

}  // namespace

TEST_F(GameLoopTest, LateStepSkipsDrawAndSleepAndCarriesItsOverflowOneStep) {
    // The table maps a step to the milliseconds it works. Step 0 overruns its 33 ms by 7, and step
    // 1 pays that back: 33 - 10 - 7 leaves 16 to sleep.
    script->work = {{0, 40}, {1, 10}, {2, 26}};
    endAfterStep(3);
    ov::GameManager::getInstance().run();
    ov::LogManager::getInstance().shutDown();

    EXPECT_EQ(stepLines(0), (std::vector<std::string>{
                                "BEGINNING STEP 0...",
                                "WARNING: Skipped draw step (CPU overburdened)",
                                "Elapsed Step Time: 40 / 33 ms",
                                "WARNING: CPU overburdened!",
                                "Total Step Time Taken: 40 (7 ms overflow)",
                            }));
    // Step 1 sleeps 7 ms less than a plain 10 ms step would (33 - 10 = 23).
    EXPECT_EQ(stepLines(1), (std::vector<std::string>{
                                "BEGINNING STEP 1...",
                                "Elapsed Step Time: 10 / 33 ms",
                                "Sleeping 16 ms...",
                                "Total Step Time Taken: 26 (0 ms overflow)",
                            }));
    // 33 - 26 = 7, with nothing taken off for step 0, whose overflow was used up in step 1. Index
    // 2 comes after the BEGINNING and Elapsed lines.
    EXPECT_EQ(stepLines(2)[2], "Sleeping 7 ms...");
    // The late step makes no sleep call at all, not even one of zero. Step 3 has no work in the
    // table and sleeps the full 33 ms.
    EXPECT_EQ(time.sleeps, (std::vector<int>{16, 7, 33}));
    EXPECT_EQ(script->drawnSteps, (std::vector<int>{1, 2, 3}));
}

TEST_F(GameLoopTest, SleepOfZeroIsLoggedAndPerformed) {
    script->work = {{0, 40}, {1, 26}};  // 33 - 7 overflow - 26 = 0
    endAfterStep(1);
    ov::GameManager::getInstance().run();
    ov::LogManager::getInstance().shutDown();

    EXPECT_EQ(stepLines(1)[2], "Sleeping 0 ms...");
    // Having exactly no time left still counts as being on time: step 1 draws and calls sleep with
    // 0. The late step 0 adds no entry.
    EXPECT_EQ(time.sleeps, (std::vector<int>{0}));
    EXPECT_EQ(script->drawnSteps, (std::vector<int>{1}));
}

TEST_F(GameLoopTest, GameOverInStepFiveEndsRunAfterThatStepHasDrawnAndSlept) {
    endAfterStep(5);
    ov::GameManager& game = ov::GameManager::getInstance();
    game.run();

    // The count is of finished steps, so it is one more than the number of the last step.
    EXPECT_EQ(game.getStepCount(), 6);
    EXPECT_TRUE(game.getGameOver());
    EXPECT_EQ(script->stepEvents, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(script->drawnSteps, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(time.sleeps.size(), 6u);
    ov::LogManager::getInstance().shutDown();

    const std::vector<std::string> texts = ovtest::logTexts();
    // Keeps the indexing below within the log when the loop wrote less than expected.
    ASSERT_GE(texts.size(), 5u);
    EXPECT_EQ(texts[2], "Starting Game Loop...");
    // run() clears the flag itself, which lets the audio test below call it a second time.
    EXPECT_EQ(texts[3], "Set Game Over state to False.");
    EXPECT_EQ(texts[4], "BEGINNING STEP 0...");
    EXPECT_EQ(ovtest::logCountStartingWith("BEGINNING STEP 6"), 0);
    EXPECT_TRUE(ovtest::logHas("Set Game Over state to True."));
}

TEST_F(GameLoopTest, LogHeaderCarriesTheStepCountAtTheMomentOfWriting) {
    script->actions[12] = [] {
        // Without the time the header is the same on every run and can be compared whole. The
        // setting is restored once the message is written.
        ov::LogManager::getInstance().setLogTime(false);
        ov::LogManager::getInstance().writeLog("in step twelve");
        ov::LogManager::getInstance().setLogTime(true);
        ov::GameManager::getInstance().setGameOver(true);
    };
    ov::GameManager::getInstance().run();
    ov::LogManager::getInstance().shutDown();

    for (const ovtest::LogMessage& message : ovtest::readLog()) {
        if (message.text == "in step twelve") {
            // Steps count from 0, so during step 12 exactly twelve steps have passed.
            EXPECT_EQ(message.header, "[ 12 Steps Elapsed - LOGGED MESSAGE ]");
            return;
        }
    }
    ADD_FAILURE() << "message not logged";
}

// With no audio device every sound still logs its success line; the loop's start adds one
// warning after them, and a second run adds none.
TEST_F(GameLoopTest, WithoutAnAudioDeviceTheLoopWarnsOnceAfterTheLoads) {
    // On Windows this configuration comes too late for openal32.dll, which copies the
    // environment when it loads: the Windows build's ctest starts this test without a working
    // driver.
    const ovtest::AudioCapture noDevice(dir.path(), "no-such-driver");
    // The sound is a real file, so loading it succeeds and logs its line even though no device can
    // play it.
    ASSERT_TRUE(ovtest::writeWav(dir.path() + "/sounds/tone.wav",
                                 ovtest::sineRamp(0.1f, 441.0f, 0.5f, 0.5f, 44100), 44100));
    ov::ResourceManager& resources = ov::ResourceManager::getInstance();
    ASSERT_EQ(resources.startUp(), 0);
    ASSERT_EQ(resources.loadSound("tone.wav", "tone"), 0);
    ov::GameManager& game = ov::GameManager::getInstance();
    endAfterStep(0);
    game.run();
    endAfterStep(1);
    game.run();
    resources.shutDown();
    ov::LogManager::getInstance().shutDown();

    const std::string warning =
        "WARNING: No audio device could be opened, so sounds and music stay silent.";
    const std::vector<std::string> texts = ovtest::logTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), warning), 1);
    const auto loaded =
        std::find(texts.begin(), texts.end(), "Successfully loaded sound \"tone.wav\" as tone");
    // Both lines after the load are read below. If the load line is missing, the distance is 0 and
    // the test stops here instead of reading past the end.
    ASSERT_GE(std::distance(loaded, texts.end()), 3);
    EXPECT_EQ(*std::next(loaded), warning);
    EXPECT_EQ(*std::next(loaded, 2), "Starting Game Loop...");
}

TEST(GameManagerStartUp, DisplayFailureStopsBeforeWorldResourceAndInput) {
    ovtest::TempDir dir;  // no ov-font.ttf here
    ov::GameManager& game = ov::GameManager::getInstance();
    EXPECT_EQ(game.startUp(), -1);
    EXPECT_FALSE(game.isStarted());
    // The log manager stays up after the failure, so the error can be written, and the shutDown()
    // call below is still needed to stop it.
    EXPECT_TRUE(ov::LogManager::getInstance().isStarted());
    EXPECT_FALSE(ov::DisplayManager::getInstance().isStarted());
    EXPECT_FALSE(ov::WorldManager::getInstance().isStarted());
    EXPECT_FALSE(ov::ResourceManager::getInstance().isStarted());
    EXPECT_FALSE(ov::InputManager::getInstance().isStarted());
    EXPECT_EQ(game.getStartUpProblem().failure, ov::StartUpFailure::FONT);
    EXPECT_EQ(game.getStartUpProblem().reason, "No such file or directory");
    game.shutDown();

    const std::vector<std::string> texts = ovtest::logTexts();
    EXPECT_EQ(texts[0], "LogManager started up!");
    EXPECT_EQ(texts[1], "ERROR: Unable to load font 'ov-font.ttf'");
    EXPECT_FALSE(ovtest::logHas("All managers started."));
}

TEST(GameManagerStartUp, LogFailureStartsNothingElse) {
    ovtest::TempDir dir;
    // Writing a file beneath that path makes orvane.log a folder, which cannot be opened as a log
    // file.
    dir.write("orvane.log/blocker", "");  // a folder where the log file should be
    ov::GameManager& game = ov::GameManager::getInstance();
    EXPECT_EQ(game.startUp(), -1);
    EXPECT_FALSE(ov::LogManager::getInstance().isStarted());
    EXPECT_FALSE(ov::DisplayManager::getInstance().isStarted());
    // The system's reason, whatever its words for a folder in the file's place.
    EXPECT_EQ(game.getStartUpProblem().failure, ov::StartUpFailure::LOG_FILE);
    EXPECT_FALSE(game.getStartUpProblem().reason.empty());
}

TEST(GameManagerStartUp, WithoutADisplayNoWindowIsAskedForAndTheReasonIsKept) {
    if (std::string(ov::platform::name()) == "windows") {
        GTEST_SKIP() << "Windows always has its desktop";
    }
    ovtest::TempDir dir;
    // With the font in place, a missing font cannot be the reason for the failure.
    ASSERT_TRUE(ovtest::copyFile(OV_RUN_DIR "/ov-font.ttf", dir.path() + "/ov-font.ttf"));
    // It is static because the environment goes on pointing at these characters after the test
    // returns.
    static char noDisplay[] = "DISPLAY=";  // putenv keeps the string itself
    putenv(noDisplay);
    ov::GameManager& game = ov::GameManager::getInstance();
    EXPECT_EQ(game.startUp(), -1);
    EXPECT_EQ(ov::DisplayManager::getInstance().getWindow(), nullptr);
    EXPECT_EQ(game.getStartUpProblem().failure, ov::StartUpFailure::NO_DISPLAY);
    EXPECT_EQ(game.getStartUpProblem().reason, "DISPLAY is not set");
    game.shutDown();
    EXPECT_TRUE(ovtest::logHas("ERROR: No display for the window: DISPLAY is not set."));
}
