// The leaderboard file: reading any text in its format (the stable sort, names with
// spaces, the lines skipped and the one warning about them), appending to what may already
// be there, a save that fails part way and leaves the file as it was, and the one error line
// of a result that cannot be saved.
#include "game/flow/LeaderboardFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#endif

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

Results read(const std::string& text, SkippedLines* skipped = nullptr) {
    std::istringstream in(text);
    return asPairs(readScores(in, skipped));
}

struct ReadCase {
    const char* what;
    std::string text;
    Results expected;
    long long skipped = 0;       // lines that are not results
    long long firstSkipped = 0;  // the first one's number
};

// Test names show the case's name rather than its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.what;
}

class ReadScoresTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadScoresTest, ReadsTheResultsBestFirst) {
    SkippedLines skipped;
    EXPECT_EQ(read(GetParam().text, &skipped), GetParam().expected);
    EXPECT_EQ(skipped.count, GetParam().skipped);
    EXPECT_EQ(skipped.first, GetParam().firstSkipped);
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
        ReadCase{"MalformedLineIsSkipped", "3 AMY\nBOB 2\n7 CAL\n", {{7, "CAL"}, {3, "AMY"}}, 1, 2},
        ReadCase{"BrokenLineHidesNoLaterResult",
                 "9 FIRST\n8 SECOND\noops this line is broken\n7 THIRD\n20 FOURTH BEST\n",
                 {{20, "FOURTH BEST"}, {9, "FIRST"}, {8, "SECOND"}, {7, "THIRD"}},
                 1,
                 3},
        ReadCase{"NulTailOfACrashThenNewResults",
                 "3 AMY\n" + std::string(40, '\0') + "\n5 BOB\n",
                 {{5, "BOB"}, {3, "AMY"}},
                 1,
                 2},
        ReadCase{"EveryBadLineCountedTheFirstNamed",
                 "\nx\n1 AMY\n-\n+\n2 BOB\n\xff\xfe\n",
                 {{2, "BOB"}, {1, "AMY"}},
                 4,
                 2},
        ReadCase{"SignsAndDigitsFirstAsTheStreamReadsThem",
                 "+4 AMY\n12abc\n-0 CAL\n",
                 {{12, "abc"}, {4, "AMY"}, {0, "CAL"}}},
        ReadCase{"UnterminatedLastLine", "3 AMY\n2 BOB", {{3, "AMY"}, {2, "BOB"}}},
        ReadCase{
            "BlankLinesAndSpacesSkipped", "\n\n  3   AMY\n\n2 BOB\n", {{3, "AMY"}, {2, "BOB"}}},
        ReadCase{"NumberAloneTakesTheNextLine", "7\nAMY\n2 BOB\n", {{7, "AMY"}, {2, "BOB"}}},
        ReadCase{"NumberAloneSkipsBlankLinesToItsName", "7\n\n  \r\n  AMY\n", {{7, "AMY"}}},
        ReadCase{"NumberWithoutNameAtTheEnd", "3 AMY\n5", {{3, "AMY"}}, 1, 2},
        ReadCase{"NegativeCounts", "-1 AMY\n0 BOB\n", {{0, "BOB"}, {-1, "AMY"}}},
        ReadCase{"CountOutsideAnIntIsSkipped",
                 "1 AMY\n2147483648 BOB\n3 CAL\n-2147483649 DAN\n99999999999999999999 EVE\n",
                 {{3, "CAL"}, {1, "AMY"}},
                 3,
                 2},
        ReadCase{"CountsAtTheEdgesOfAnInt",
                 "2147483647 AMY\n-2147483648 BOB\n",
                 {{2147483647, "AMY"}, {-2147483647 - 1, "BOB"}}},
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

// Test names show the case's name rather than its bytes.
void PrintTo(const AppendCase& c, std::ostream* os) {
    *os << c.what;
}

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

TEST_F(LeaderboardFileTest, LinesThatAreNotResultsGiveOneWarningPerReading) {
    dir.write(LEADERBOARD_FILE, "9 FIRST\noops\n7 THIRD\n\x01garbage\n5\n");
    EXPECT_EQ(asPairs(readScores()), (Results{{9, "FIRST"}, {7, "THIRD"}}));
    EXPECT_EQ(ovtest::logCountStartingWith("WARNING: "), 1);
    EXPECT_TRUE(
        ovtest::logHas("WARNING: Skipped 3 lines of leaderboard.txt that are not results, "
                       "the first at line 2."));
    dir.write(LEADERBOARD_FILE, "9 FIRST\noops\n");
    readScores();
    EXPECT_TRUE(
        ovtest::logHas("WARNING: Skipped 1 line of leaderboard.txt that is not a result: line 2."));
    dir.write(LEADERBOARD_FILE, "9 FIRST\n\n7 THIRD\n");
    readScores();
    EXPECT_EQ(ovtest::logCountStartingWith("WARNING: "), 2) << "a clean file warns of nothing";
    EXPECT_EQ(dir.read(LEADERBOARD_FILE), "9 FIRST\n\n7 THIRD\n");
}

#ifndef _WIN32
// The size and the last bytes of a long text, for short failure messages.
std::string endOf(const std::string& text) {
    const std::size_t tail = std::min<std::size_t>(text.size(), 24);
    return std::to_string(text.size()) + " bytes ending in \"" + text.substr(text.size() - tail) +
           "\"";
}

// Lets the files this process writes grow only to `size` bytes, as a file system with that
// much room would: a write that would go further writes what fits and the next one fails.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t size) {
        std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
        getrlimit(RLIMIT_FSIZE, &m_before);
        rlimit limit = m_before;
        limit.rlim_cur = size;
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_before); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool isSet() const { return m_set; }

private:
    rlimit m_before{};
    bool m_set = false;
};
#endif

// A full disk takes part of the line and refuses the rest: the file must keep no part of
// it, or the next result would be glued to it ("1 Z" then "1 ZZ" read as one result named
// "Z1 ZZ" or an invented one). Before the file: results enough to be longer than the log,
// which the same limit lets grow to the end of the test.
TEST_F(LeaderboardFileTest, ASaveThatFailsPartWayLeavesTheFileAsItWas) {
#ifdef _WIN32
    GTEST_SKIP() << "the file size limit of a process is POSIX";
#else
    std::string results;
    for (int i = 0; i < 400; ++i) {
        results += std::to_string(i % 7) + " PILOT " + std::to_string(i) + "\n";
    }
    for (const bool terminated : {true, false}) {
        const std::string before = terminated ? results : results + "5 UNTERMINATED";
        for (const rlim_t room : {0, 1, 3, 4}) {  // "1 ZZ\n" takes 5
            SCOPED_TRACE(std::to_string(room) + " bytes free after " +
                         std::to_string(before.size()));
            dir.write(LEADERBOARD_FILE, before);
            {
                FileSizeLimit limit(before.size() + room);
                ASSERT_TRUE(limit.isSet());
                EXPECT_EQ(appendScore(1, "ZZ"), -1);
            }
            EXPECT_EQ(endOf(dir.read(LEADERBOARD_FILE)), endOf(before));
            EXPECT_TRUE(ovtest::logHas(
                "ERROR: Could not save the result \"1 ZZ\": writing leaderboard.txt failed."));
            // With room again, the result is saved whole, on a line of its own.
            ASSERT_EQ(appendScore(1, "ZZ"), 0);
            EXPECT_EQ(endOf(dir.read(LEADERBOARD_FILE)),
                      endOf(before + (terminated ? "" : "\n") + "1 ZZ\n"));
        }
    }
    EXPECT_EQ(ovtest::logCountStartingWith("WARNING: "), 0);
#endif
}

TEST_F(LeaderboardFileTest, ASaveThatFailsIntoNoFileLeavesNone) {
#ifdef _WIN32
    GTEST_SKIP() << "the file size limit of a process is POSIX";
#else
    {
        FileSizeLimit limit(2);
        ASSERT_TRUE(limit.isSet());
        EXPECT_EQ(appendScore(1, "ZZ"), -1);
    }
    EXPECT_FALSE(dir.exists(LEADERBOARD_FILE));
#endif
}

}  // namespace
