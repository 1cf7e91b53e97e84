// The leaderboard screen in the game's window, read from the frame it shows: the
// headings, fifteen rows 1.5 rows apart, the highlight, the red row of a result too low for
// the table, a result that could not be saved and the line that says so, a name of
// megabytes, a file that viewing never changes, and the keys.
#include "game/flow/Leaderboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Events.h"
#include "engine/loop/GameManager.h"
#include "engine/media/DisplayManager.h"
#include "engine/media/ResourceManager.h"
#include "engine/world/WorldManager.h"
#include "tests/support/AudioCapture.h"
#include "tests/support/FrameText.h"
#include "tests/support/GameSession.h"
#include "tests/support/LogReader.h"
#include "tests/support/ScreenText.h"
#include "tests/support/TempDir.h"

namespace {

const std::string TITLE = "\\===\\  L E A D E R B O A R D  /===/";
const float CENTRE = 60.0f;
const float WAVES = CENTRE - 25.0f;
const float NAMES = CENTRE + 20.0f;
const int BOTTOM_ROW = 31;  // the view's bottom (36) less 5
const int UNSAVED_ROW = 32;
const std::string UNSAVED = "Your result could not be saved (see orvane.log).";

// The character row of table row k (8, 9.5, 11, ...): a half row lands on the row below.
int tableRow(int k) {
    return static_cast<int>(std::floor(8.0f + 1.5f * static_cast<float>(k) + 0.5f));
}

// Built by a constructor rather than as an aggregate: as an aggregate inside a HighlightCase
// written in braces, GCC 12 at -O3 loses track on the case's clean-up paths of whether the
// name was made yet, and warns at its destruction (-Wmaybe-uninitialized).
struct Result {
    Result(int waves, std::string name) : waves(waves), name(std::move(name)) {}
    int waves;
    std::string name;
};

class LeaderboardWindowTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.ready()); }

    void writeFile(const std::string& text) const { session.dir().write(LEADERBOARD_FILE, text); }
    std::string readFile() const { return session.dir().read(LEADERBOARD_FILE); }

    bool isInWorld(const ov::Object* object) const {
        const ov::ObjectList& all = ov::WorldManager::getInstance().getAllObjects();
        return std::find(all.begin(), all.end(), object) != all.end();
    }

    static testing::AssertionResult hasResult(const ovtest::FrameText& frame, const Result& result,
                                              int row, ov::Color color) {
        testing::AssertionResult waves =
            ovtest::hasCentredText(frame, std::to_string(result.waves), WAVES, row, color);
        return waves ? ovtest::hasCentredText(frame, result.name, NAMES, row, color) : waves;
    }

    ovtest::TempDir audioDir;
    ovtest::AudioCapture capture{audioDir.path()};  // before any audio object exists
    ovtest::GameSession session;
};

TEST_F(LeaderboardWindowTest, FirstSavedResultIsTheHighlightedFirstRow) {
    new Leaderboard("MARY ANN", 3);
    EXPECT_EQ(readFile(), "3 MARY ANN\n");
    session.step();
    const ovtest::FrameText frame;
    EXPECT_TRUE(ovtest::hasCentredText(frame, TITLE, CENTRE, 3, ov::WHITE));
    EXPECT_TRUE(ovtest::hasCentredText(frame, "Waves Survived:", WAVES, 6, ov::WHITE));
    EXPECT_TRUE(ovtest::hasCentredText(frame, "Player Name:", NAMES, 6, ov::WHITE));
    EXPECT_TRUE(ovtest::hasCentredText(frame, "RETURN: [Enter]", CENTRE, 33, ov::WHITE));
    EXPECT_TRUE(ovtest::hasCentredText(frame, "QUIT: [Esc]", CENTRE, 34, ov::WHITE));
    EXPECT_TRUE(hasResult(frame, {3, "MARY ANN"}, tableRow(0), ov::YELLOW));
    EXPECT_EQ(frame.line(BOTTOM_ROW), std::string(120, ' '));
    EXPECT_EQ(frame.line(UNSAVED_ROW), std::string(120, ' '));
}

TEST_F(LeaderboardWindowTest, ShowsTheBestFifteenOneAndAHalfRowsApart) {
    // Twenty results, ties among them, in the order the games ended.
    std::string file;
    std::vector<Result> sorted;
    for (int i = 0; i < 20; ++i) {
        const Result result{(i * 7) % 5, "PILOT " + std::string(1, static_cast<char>('A' + i))};
        file += std::to_string(result.waves) + " " + result.name + "\n";
        sorted.push_back(result);
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Result& a, const Result& b) { return a.waves > b.waves; });
    writeFile(file);
    new Leaderboard;
    session.step();
    const ovtest::FrameText frame;
    for (int k = 0; k < LEADERBOARD_ROWS; ++k) {
        EXPECT_TRUE(hasResult(frame, sorted[static_cast<std::size_t>(k)], tableRow(k), ov::LTGRAY))
            << "table row " << k;
    }
    for (std::size_t k = LEADERBOARD_ROWS; k < sorted.size(); ++k) {
        EXPECT_EQ(frame.find(sorted[k].name).first, -1) << sorted[k].name << " is shown";
    }
    EXPECT_EQ(frame.line(BOTTOM_ROW), std::string(120, ' '));
    EXPECT_EQ(readFile(), file);
}

struct HighlightCase {
    const char* what;
    std::string file;
    Result saved;
    std::vector<ov::Color> rows;  // the colour of each table row, best first
    bool bottom;                  // the saved result also drawn in red at the bottom
};

// Test names show the case's name rather than its bytes.
void PrintTo(const HighlightCase& c, std::ostream* os) {
    *os << c.what;
}

class LeaderboardHighlightTest : public LeaderboardWindowTest,
                                 public testing::WithParamInterface<HighlightCase> {};

TEST_P(LeaderboardHighlightTest, HighlightsTheSavedResult) {
    const HighlightCase& param = GetParam();
    writeFile(param.file);
    const Leaderboard* board = new Leaderboard(param.saved.name, param.saved.waves);
    session.step();
    const ovtest::FrameText frame;
    ASSERT_GE(board->getEntries().size(), param.rows.size());
    for (std::size_t k = 0; k < param.rows.size(); ++k) {
        const LeaderboardEntry& entry = board->getEntries()[k];
        EXPECT_TRUE(hasResult(frame, {entry.wavesSurvived, entry.playerName},
                              tableRow(static_cast<int>(k)), param.rows[k]))
            << "table row " << k;
    }
    if (param.bottom) {
        EXPECT_TRUE(hasResult(frame, param.saved, BOTTOM_ROW, ov::RED));
    } else {
        EXPECT_EQ(frame.line(BOTTOM_ROW), std::string(120, ' '));
    }
    EXPECT_EQ(frame.line(UNSAVED_ROW), std::string(120, ' ')) << "a saved result said unsaved";
}

std::string fifteenBetter() {
    std::string file;
    for (int i = 0; i < 15; ++i) {
        file +=
            std::to_string(10 + i) + " ACE " + std::string(1, static_cast<char>('A' + i)) + "\n";
    }
    return file + "1 LOW\n";
}

const ov::Color Y = ov::YELLOW;
const ov::Color G = ov::LTGRAY;

INSTANTIATE_TEST_SUITE_P(
    Files, LeaderboardHighlightTest,
    testing::Values(
        HighlightCase{"SixteenthIsRedAtTheBottom",
                      fifteenBetter(),
                      {9, "AMY"},
                      std::vector<ov::Color>(15, G),
                      true},
        HighlightCase{"EqualToTheSixteenthIsRedAtTheBottom",
                      fifteenBetter(),
                      {10, "AMY"},
                      std::vector<ov::Color>(15, G),
                      true},
        HighlightCase{
            "EarlierEqualResultLightsUpToo", "6 BOB\n4 AMY\n", {4, "AMY"}, {G, Y, Y}, false},
        HighlightCase{"SameCountOtherNameStaysGray", "4 BOB\n", {4, "AMY"}, {G, Y}, false},
        HighlightCase{"SameNameOtherCountStaysGray", "5 AMY\n", {4, "AMY"}, {G, Y}, false},
        HighlightCase{"LineBreaksInTheNameAreSpaces", "", {2, "AMY\nLEE"}, {Y}, false}),
    [](const testing::TestParamInfo<HighlightCase>& info) { return std::string(info.param.what); });

// Shown in red below the table it would look like a saved result just below the best: the
// line under it says that it was not kept.
TEST_F(LeaderboardWindowTest, ResultThatCannotBeSavedIsShownAndSaidToBeUnsaved) {
    std::filesystem::create_directory(std::filesystem::path(session.dir().path()) /
                                      LEADERBOARD_FILE);
    const Leaderboard* board = new Leaderboard("AMY", 3);
    session.step();
    const ovtest::FrameText frame;
    EXPECT_TRUE(board->isUnsaved());
    EXPECT_TRUE(hasResult(frame, {3, "AMY"}, BOTTOM_ROW, ov::RED));
    EXPECT_TRUE(ovtest::hasCentredText(frame, UNSAVED, CENTRE, UNSAVED_ROW, ov::RED));
    EXPECT_TRUE(ovtest::hasCentredText(frame, TITLE, CENTRE, 3, ov::WHITE));
    EXPECT_TRUE(ovtest::hasCentredText(frame, "RETURN: [Enter]", CENTRE, 33, ov::WHITE));
    EXPECT_EQ(ovtest::logCountStartingWith("ERROR: "), 1);
    EXPECT_TRUE(ovtest::logHas(
        "ERROR: Could not save the result \"3 AMY\": leaderboard.txt cannot be opened."));
}

// A name of 10 MB in the file: the table shows the middle of it in the name column and its
// frames hold what fits in the window, not ten million cells.
TEST_F(LeaderboardWindowTest, ANameOfMegabytesCostsOnlyWhatShows) {
    std::string name(10u * 1024u * 1024u, 'N');
    for (std::size_t i = 0; i < name.size(); i += 7) {
        name[i] = 'X';
    }
    writeFile("7 " + name + "\n3 AMY\n");
    const Leaderboard* board = new Leaderboard;
    session.step();
    const ovtest::FrameText frame;
    const std::vector<ov::QueuedCell>& cells =
        ov::DisplayManager::getInstance().getPresentedCells();
    EXPECT_LT(cells.size(), 500u);
    ASSERT_EQ(board->getEntries().size(), 2u);
    EXPECT_EQ(board->getEntries()[0].playerName, name);
    // The name is centred on column 80 and, drawn after its count, covers the whole row.
    const long first = static_cast<long>(NAMES) - static_cast<long>(name.size() / 2);
    std::string expected;
    for (long column = 0; column < 120; ++column) {
        expected += name[static_cast<std::size_t>(column - first)];
    }
    EXPECT_EQ(frame.line(tableRow(0)), expected);
    EXPECT_TRUE(hasResult(frame, {3, "AMY"}, tableRow(1), ov::LTGRAY));
}

TEST_F(LeaderboardWindowTest, TextsFollowTheViewAcrossButNotDown) {
    writeFile("3 AMY\n");
    ov::WorldManager& world = ov::WorldManager::getInstance();
    new Leaderboard;
    world.setView(ov::Box(ov::Vector(2.0f, 1.0f), 120.0f, 36.0f));
    session.step();
    const ovtest::FrameText frame;
    // Centred on the view's middle column; the heading rows are world rows, the hints are
    // counted from the view's bottom.
    EXPECT_TRUE(ovtest::hasCentredText(frame, TITLE, CENTRE, 2, ov::WHITE));
    EXPECT_TRUE(hasResult(frame, {3, "AMY"}, 7, ov::LTGRAY));
    EXPECT_TRUE(ovtest::hasCentredText(frame, "RETURN: [Enter]", CENTRE, 33, ov::WHITE));
}

TEST_F(LeaderboardWindowTest, ViewingNeverChangesTheFile) {
    const std::string file = "5 BOB\n3 AMY\n\n2 CAL";
    writeFile(file);
    const Leaderboard* board = new Leaderboard;
    EXPECT_EQ(board->getEntries().size(), 3u);
    session.steps(3);
    ovtest::GameSession::key(ov::RETURN);
    session.step();
    EXPECT_EQ(readFile(), file);
}

TEST_F(LeaderboardWindowTest, EscapeEndsTheGame) {
    new Leaderboard;
    session.step();
    ov::GameManager& game = ov::GameManager::getInstance();
    game.setGameOver(false);
    ovtest::GameSession::key(ov::ESCAPE, ov::KEY_DOWN);
    ovtest::GameSession::key(ov::ESCAPE, ov::KEY_RELEASED);
    EXPECT_FALSE(game.getGameOver());
    ovtest::GameSession::key(ov::ESCAPE);
    EXPECT_TRUE(game.getGameOver());
}

TEST_F(LeaderboardWindowTest, ReturnPlaysSelectAndBringsBackOneTitleScreen) {
    const Leaderboard* board = new Leaderboard;
    const ov::Sound* select = ov::ResourceManager::getInstance().getSound("select");
    ASSERT_NE(select, nullptr);
    ov::WorldManager& world = ov::WorldManager::getInstance();
    ovtest::GameSession::key(ov::RETURN, ov::KEY_DOWN);
    ovtest::GameSession::key(ov::RETURN, ov::KEY_RELEASED);
    session.step();
    EXPECT_EQ(select->getVoice().getStatus(), sf::SoundSource::Stopped);
    EXPECT_TRUE(world.objectsOfType("GameStart").empty());
    ASSERT_TRUE(isInWorld(board));

    ovtest::GameSession::key(ov::RETURN);
    EXPECT_EQ(select->getVoice().getStatus(), sf::SoundSource::Playing);
    EXPECT_EQ(world.objectsOfType("GameStart").size(), 1u);
    session.step();
    EXPECT_FALSE(isInWorld(board));
    EXPECT_EQ(world.objectsOfType("GameStart").size(), 1u);
    const ovtest::FrameText frame;
    EXPECT_EQ(frame.find("L E A D E R B O A R D").first, -1);
}

// Both title screens would still be in the world's list in that step: the table, marked,
// must make no second one. (What the title screen does with the second Enter is its own.)
TEST_F(LeaderboardWindowTest, SecondEnterInTheSameStepMakesNoSecondTitleScreen) {
    new Leaderboard;
    session.step();
    ovtest::GameSession::key(ov::RETURN);
    ovtest::GameSession::key(ov::RETURN);
    EXPECT_EQ(ov::WorldManager::getInstance().objectsOfType("GameStart").size(), 1u);
}

TEST_F(LeaderboardWindowTest, EscapeAfterEnterIsNotTheTables) {
    const Leaderboard* board = new Leaderboard;
    session.step();
    ov::GameManager::getInstance().setGameOver(false);
    ovtest::GameSession::key(ov::RETURN);
    // The new title screen takes the Escape too and quits; the table must not act on it.
    ov::WorldManager::getInstance().deleteObjectsOfType("GameStart");
    ovtest::GameSession::key(ov::ESCAPE);
    EXPECT_FALSE(ov::GameManager::getInstance().getGameOver());
    session.step();
    EXPECT_FALSE(isInWorld(board));
}

// The name entry makes the table on Enter; a second Enter in that step must not leave it
// unseen, nor an Escape end the game.
TEST_F(LeaderboardWindowTest, KeysOfTheStepThatMadeItAreIgnored) {
    const Leaderboard* board = new Leaderboard("AMY", 3);
    ov::GameManager::getInstance().setGameOver(false);
    ovtest::GameSession::key(ov::RETURN);
    ovtest::GameSession::key(ov::ESCAPE);
    session.step();
    EXPECT_TRUE(isInWorld(board));
    EXPECT_FALSE(ov::GameManager::getInstance().getGameOver());
    const ovtest::FrameText frame;
    EXPECT_TRUE(hasResult(frame, {3, "AMY"}, tableRow(0), ov::YELLOW));
}

TEST_F(LeaderboardWindowTest, TakesKeyboardEventsOnly) {
    Leaderboard* board = new Leaderboard;
    ov::EventKeyboard other;
    other.setKey(ov::A);
    other.setKeyboardAction(ov::KEY_PRESSED);
    const ov::EventStep step;
    EXPECT_EQ(board->handleEvent(&other), 1);
    EXPECT_EQ(board->handleEvent(&step), 0);
    EXPECT_EQ(board->getAltitude(), ov::MAX_ALTITUDE);
    EXPECT_EQ(board->getPosition(), ov::Vector(62.0f, 20.0f));
}

}  // namespace
