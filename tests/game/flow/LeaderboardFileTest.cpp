// The leaderboard file: reading any text in its format (the stable sort, names with
// spaces, where reading stops), appending to what may already be there, and the one error
// line of a result that cannot be saved.
#include "game/flow/LeaderboardFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/LogManager.h"
#include "tests/support/LogReader.h"
#include "tests/support/TempDir.h"

namespace {

using Results = std::vector<std::pair<int, std::string>>;

Results asPairs(const LeaderboardEntries& entries) {
    Results pairs;
    for (const LeaderboardEntry& entry : entries) {
        pairs.emplace_back(entry.wavesSurvived, entry.playerName);
    }
    return pairs;
}

Results read(const std::string& text) {
    std::istringstream in(text);
    return asPairs(readScores(in));
}

struct ReadCase {
    const char* what;
    std::string text;
    Results expected;
};

class ReadScoresTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadScoresTest, ReadsTheResultsBestFirst) {
    EXPECT_EQ(read(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadScoresTest,
    testing::Values(
        ReadCase{"Empty", "", {}}, ReadCase{"OneResult", "3 AMY\n", {{3, "AMY"}}},
        ReadCase{"EqualCountsKeepFileOrder",
                 "5 AMY\n2 BOB\n5 CAL\n",
                 {{5, "AMY"}, {5, "CAL"}, {2, "BOB"}}},
        ReadCase{"NamesWithSpacesStayWhole",
                 "4 MARY ANN LEE\n1 JO  JO \n",
                 {{4, "MARY ANN LEE"}, {1, "JO  JO "}}},
        ReadCase{"MalformedLineEndsTheReading", "3 AMY\nBOB 2\n7 CAL\n", {{3, "AMY"}}},
        ReadCase{"UnterminatedLastLine", "3 AMY\n2 BOB", {{3, "AMY"}, {2, "BOB"}}},
        ReadCase{
            "BlankLinesAndSpacesSkipped", "\n\n  3   AMY\n\n2 BOB\n", {{3, "AMY"}, {2, "BOB"}}},
        ReadCase{"NumberAloneTakesTheNextLine", "7\nAMY\n2 BOB\n", {{7, "AMY"}, {2, "BOB"}}},
        ReadCase{"NumberWithoutNameAtTheEnd", "3 AMY\n5", {{3, "AMY"}}},
        ReadCase{"NegativeCounts", "-1 AMY\n0 BOB\n", {{0, "BOB"}, {-1, "AMY"}}},
        ReadCase{"CountTooLargeEndsTheReading", "1 AMY\n2147483648 BOB\n3 CAL\n", {{1, "AMY"}}},
        ReadCase{"CrlfBreaks", "3 AMY\r\n2 BOB\r\n", {{3, "AMY"}, {2, "BOB"}}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.what); });

TEST(ReadScores, EqualCountsKeepFileOrderInLongFiles) {
    // Past 32 entries a sort may switch algorithms; the order must hold all the same.
    std::string text;
    Results expected;
    for (int i = 0; i < 100; ++i) {
        const int waves = i % 3;
        const std::string name = "P" + std::to_string(i);
        text += std::to_string(waves) + " " + name + "\n";
    }
    for (int waves = 2; waves >= 0; --waves) {
        for (int i = 0; i < 100; ++i) {
            if (i % 3 == waves) {
                expected.emplace_back(waves, "P" + std::to_string(i));
            }
        }
    }
    EXPECT_EQ(read(text), expected);
}

class LeaderboardFileTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(ov::LogManager::getInstance().startUp(), 0);
        ov::LogManager::getInstance().setFlush(true);
    }
    void TearDown() override { ov::LogManager::getInstance().shutDown(); }

    ovtest::TempDir dir;
};

TEST_F(LeaderboardFileTest, MissingOrUnreadableFileReadsAsEmpty) {
    EXPECT_TRUE(readScores().empty());
    std::filesystem::create_directory(LEADERBOARD_FILE);
    EXPECT_TRUE(readScores().empty());
}

struct AppendCase {
    const char* what;
    const char* before;  // null: no file yet
    int waves;
    std::string name;
    std::string after;
};

class AppendScoreTest : public LeaderboardFileTest,
                        public testing::WithParamInterface<AppendCase> {};

TEST_P(AppendScoreTest, AppendsOneLine) {
    const AppendCase& param = GetParam();
    if (param.before != nullptr) {
        dir.write(LEADERBOARD_FILE, param.before);
    }
    EXPECT_EQ(appendScore(param.waves, param.name), 0);
    EXPECT_EQ(dir.read(LEADERBOARD_FILE), param.after);
    EXPECT_EQ(ovtest::logCountStartingWith("ERROR: "), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, AppendScoreTest,
    testing::Values(AppendCase{"NoFile", nullptr, 3, "AMY", "3 AMY\n"},
                    AppendCase{"EmptyFile", "", 3, "AMY", "3 AMY\n"},
                    AppendCase{"AfterALine", "5 BOB\n", 3, "AMY", "5 BOB\n3 AMY\n"},
                    AppendCase{"AfterAnUnterminatedLine", "5 BOB", 3, "AMY", "5 BOB\n3 AMY\n"},
                    AppendCase{"AfterCrlf", "5 BOB\r\n", 3, "AMY", "5 BOB\r\n3 AMY\n"},
                    AppendCase{"Negative", nullptr, -1, "AMY", "-1 AMY\n"},
                    AppendCase{"LineBreaksInTheName", nullptr, 3, "AMY\nBOB\r\nCAL",
                               "3 AMY BOB  CAL\n"}),
    [](const testing::TestParamInfo<AppendCase>& info) { return std::string(info.param.what); });

TEST_F(LeaderboardFileTest, AppendedResultsReadBackAsWritten) {
    dir.write(LEADERBOARD_FILE, "5 BOB");
    ASSERT_EQ(appendScore(3, "MARY ANN LEE"), 0);
    ASSERT_EQ(appendScore(5, "AMY"), 0);
    ASSERT_EQ(appendScore(7, "LINE\nBREAK"), 0);
    EXPECT_EQ(asPairs(readScores()),
              (Results{{7, "LINE BREAK"}, {5, "BOB"}, {5, "AMY"}, {3, "MARY ANN LEE"}}));
}

TEST_F(LeaderboardFileTest, FileThatCannotBeOpenedLogsOneError) {
    std::filesystem::create_directory(LEADERBOARD_FILE);
    EXPECT_EQ(appendScore(3, "AMY"), -1);
    EXPECT_EQ(ovtest::logCountStartingWith("ERROR: "), 1);
    EXPECT_TRUE(ovtest::logHas(
        "ERROR: Could not save the result \"3 AMY\": leaderboard.txt cannot be opened."));
}

TEST_F(LeaderboardFileTest, FailedWriteLogsOneError) {
    // The full device takes the open and refuses the write, also for root.
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    std::filesystem::create_symlink("/dev/full", LEADERBOARD_FILE);
    EXPECT_EQ(appendScore(3, "AMY"), -1);
    EXPECT_EQ(ovtest::logCountStartingWith("ERROR: "), 1);
    EXPECT_TRUE(ovtest::logHas(
        "ERROR: Could not save the result \"3 AMY\": writing leaderboard.txt failed."));
}

}  // namespace
