/*
 * Checks the log through the file it leaves: each test starts the shared log manager in a
 * temporary folder, writes messages, and compares orvane.log and the return values with what is
 * expected. Most tests shut the log down before reading, so that buffered text has reached the
 * file. The manager and the step count outlive a single test, so settings changed in one may need
 * putting back.
 */
#include "engine/core/LogManager.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>
#include <regex>

#include "engine/core/StepCount.h"
#include "tests/support/LogReader.h"
#include "tests/support/TempDir.h"

namespace {

// The log is a singleton, so the fixture holds only a reference to it, while the folder is new for
// each test. The tests count on that folder being the working directory, as some of them create
// orvane.log by its bare name.
class LogManagerTest : public testing::Test {
protected:
    ov::LogManager& log = ov::LogManager::getInstance();
    ovtest::TempDir dir;
};

}  // namespace

TEST_F(LogManagerTest, BeforeStartUpNothingIsWritten) {
    EXPECT_EQ(log.writeLog(0, "lost"), -1);
    EXPECT_EQ(log.writeLog("lost too %d", 2), -1);
    EXPECT_FALSE(dir.exists("orvane.log"));
}

TEST_F(LogManagerTest, StartUpTruncatesAndShutDownIsLogged) {
    dir.write("orvane.log", "old content\n");
    ASSERT_EQ(log.startUp(), 0);
    EXPECT_TRUE(log.isStarted());
    log.shutDown();
    EXPECT_FALSE(log.isStarted());

    const std::vector<std::string> texts = ovtest::logTexts();
    // Start-up and shut-down each log one line of their own, which the message counts in the other
    // tests include.
    EXPECT_EQ(texts,
              (std::vector<std::string>{"LogManager started up!", "Shutting down LogManager..."}));
    EXPECT_EQ(dir.read("orvane.log").find("old content"), std::string::npos);
    EXPECT_EQ(log.writeLog("after"), -1);
}

TEST_F(LogManagerTest, ThreeLinesPerMessageWithTimeAndStepHeader) {
    ASSERT_EQ(log.startUp(), 0);
    const int written = log.writeLog(1, "ERROR: %s %d", "broken", 7);
    log.shutDown();

    const std::string text = dir.read("orvane.log");
    // The step count stands in parentheses only when the time is shown before it. Seconds may
    // begin with 6, which lets a leap second pass.
    const std::regex message(
        R"(\[ [0-2][0-9]:[0-5][0-9]:[0-6][0-9] \(0 Steps Elapsed\) - LOGGED MESSAGE \]\nERROR: broken 7\n\n)");
    std::smatch found;
    // For this message the header has 47 characters and its line break 1, the text 15 and the two
    // last breaks 2, so writeLog returns 65.
    ASSERT_TRUE(std::regex_search(text, found, message)) << text;
    // The result counts every character of the header, the text and both line breaks.
    EXPECT_EQ(written, static_cast<int>(found.length(0)));
}

TEST_F(LogManagerTest, LevelFiltersMessagesAboveIt) {
    ASSERT_EQ(log.startUp(), 0);
    EXPECT_EQ(log.getLogLevel(), 2);
    // A message above the level is not an error: it returns 0, while -1 is kept for a log that is
    // not started or cannot write.
    EXPECT_EQ(log.writeLog(3, "dropped"), 0);
    EXPECT_GT(log.writeLog(2, "kept"), 0);

    log.setLogLevel(1);
    EXPECT_EQ(log.writeLog(2, "dropped at one"), 0);
    EXPECT_GT(log.writeLog(1, "WARNING: kept at one"), 0);
    log.setLogLevel(2);
    log.setFlush(true);
    log.setFlush(false);
    log.shutDown();

    const std::vector<std::string> texts = ovtest::logTexts();
    // The change to level 1 leaves no line, but the change back to 2 does. The two dropped
    // messages are missing as well.
    const std::vector<std::string> expected = {
        "LogManager started up!",
        "kept",
        "WARNING: kept at one",
        "Set log verbosity level to 2.",
        "Set log flushing state to True.",
        "Set log flushing state to False.",
        "Shutting down LogManager...",
    };
    EXPECT_EQ(texts, expected);
}

TEST_F(LogManagerTest, HeaderForEveryCombinationOfTimeAndSteps) {
    ASSERT_EQ(log.startUp(), 0);
    log.setLogTime(false);
    log.writeLog("steps only");
    log.setLogStepCount(false);
    log.writeLog("neither");
    log.setLogTime(true);
    log.writeLog("time only");
    log.shutDown();

    const auto messages = ovtest::readLog();
    // Start-up, the three messages and shut-down make five, so switching the time or the step
    // count logs nothing itself.
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[1].header, "[ 0 Steps Elapsed - LOGGED MESSAGE ]");
    EXPECT_EQ(messages[2].header, "[ LOGGED MESSAGE ]");
    EXPECT_TRUE(std::regex_match(messages[3].header,
                                 std::regex(R"(\[ \d\d:\d\d:\d\d - LOGGED MESSAGE \])")))
        << messages[3].header;
}

TEST_F(LogManagerTest, HeaderReadsTheLoopsStepCountAsItIsWhenWriting) {
    ASSERT_EQ(log.startUp(), 0);
    log.setLogTime(false);
    ov::setElapsedSteps(41);
    log.writeLog("in step forty-one");
    // Set back before shut-down, so the last header shows 0 again: the count is read for each
    // message, not kept from start-up.
    ov::setElapsedSteps(0);
    log.shutDown();

    const auto messages = ovtest::readLog();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[1].header, "[ 41 Steps Elapsed - LOGGED MESSAGE ]");
    EXPECT_EQ(messages[2].header, "[ 0 Steps Elapsed - LOGGED MESSAGE ]");
}

TEST_F(LogManagerTest, FlushMakesEachMessageVisibleAtOnce) {
    ASSERT_EQ(log.startUp(), 0);
    log.setFlush(true);
    log.writeLog("visible before shut-down");
    // Read while the log is still open; without flushing, the text could still sit in the buffer.
    EXPECT_NE(dir.read("orvane.log").find("visible before shut-down"), std::string::npos);
    log.shutDown();
}

TEST_F(LogManagerTest, UnopenableFileFailsStartUp) {
    // A folder that already has the log's name makes opening the file for writing fail, whatever
    // rights the user has.
    ASSERT_TRUE(std::filesystem::create_directory("orvane.log"));
    EXPECT_EQ(log.startUp(), -1);
    EXPECT_FALSE(log.isStarted());
    EXPECT_EQ(log.writeLog("nothing"), -1);
}

TEST_F(LogManagerTest, LinesEndWithAPlainNewlineOnEverySystem) {
    ASSERT_EQ(log.startUp(), 0);
    log.writeLog("one");
    log.writeLog("two");
    log.shutDown();
    const std::string text = dir.read("orvane.log");
    EXPECT_NE(text.find("one\n"), std::string::npos) << text;
    // A stream in text mode on Windows would turn each newline into a carriage return and a
    // newline.
    EXPECT_EQ(text.find('\r'), std::string::npos) << text;
}

#ifndef _WIN32
// A full device exists only on POSIX systems.
TEST_F(LogManagerTest, WriteErrorIsReportedAndLaterMessagesStillTried) {
    // /dev/full can be opened, but writes to it fail for lack of space, so start-up succeeds while
    // its first message is still buffered.
    ASSERT_EQ(symlink("/dev/full", "orvane.log"), 0);
    ASSERT_EQ(log.startUp(), 0);
    // With flushing on, each message goes to the device inside writeLog, so the failure shows in
    // that call's own result.
    log.setFlush(true);
    EXPECT_EQ(log.writeLog("no room"), -1);
    EXPECT_EQ(log.writeLog("still no room"), -1);
    log.shutDown();
}
#endif
