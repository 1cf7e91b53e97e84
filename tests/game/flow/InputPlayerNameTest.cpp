// The name entry's typing: its own key repeat, keys still held from play, the length cap,
// the keys that type nothing, the trim and "ANONYMOUS", and a save that happens once.
#include "game/flow/InputPlayerName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Events.h"
#include "engine/loop/GameManager.h"
#include "engine/media/ResourceManager.h"
#include "engine/world/WorldManager.h"
#include "game/flow/Leaderboard.h"
#include "tests/support/AudioCapture.h"
#include "tests/support/GameSession.h"
#include "tests/support/TempDir.h"

namespace {

using ovtest::GameSession;

ov::KeyCode keyFor(char c) {
    return c == ' ' ? ov::SPACE : static_cast<ov::KeyCode>(ov::A + (c - 'A'));
}

std::vector<Leaderboard*> leaderboards() {
    std::vector<Leaderboard*> found;
    for (ov::Object* object : ov::WorldManager::getInstance().getAllObjects()) {
        if (auto* board = dynamic_cast<Leaderboard*>(object)) {
            found.push_back(board);
        }
    }
    return found;
}

class InputPlayerNameTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.ready());
        entry = new InputPlayerName(4);
    }

    // Presses each character's key once, as separate presses within one step.
    static void type(const std::string& text) {
        for (char c : text) {
            GameSession::key(keyFor(c));
        }
    }

    // Compares addresses without reading through entry, so it can still be called once the world
    // has deleted the object.
    bool entryInWorld() const {
        for (ov::Object* object : ov::WorldManager::getInstance().getAllObjects()) {
            if (object == entry) {
                return true;
            }
        }
        return false;
    }

    // Members are built in this order and destroyed in reverse: the capture needs the directory's
    // path, and the session, which starts the audio, must end before both.
    ovtest::TempDir audioDir;
    ovtest::AudioCapture capture{audioDir.path()};  // before any audio object exists
    GameSession session{false};
    // Made in SetUp once the session is ready. The world owns it and deletes it after a save, so
    // the fixture never does.
    InputPlayerName* entry = nullptr;
};

// As the input manager sends them: the press, then a held-key event in every step.
TEST_F(InputPlayerNameTest, HeldKeyTypesAtItsPressThenAfter16StepsThenEvery4) {
    // The press types at step 0 and the held-key event of that same step adds nothing. The first
    // repeat comes at 16, then 20, 24 and 28; the next would be at 32, past the 30 steps run here.
    std::vector<int> typedAt;
    for (int step = 0; step < 30; ++step) {
        const std::size_t before = entry->getPlayerName().size();
        if (step == 0) {
            GameSession::key(ov::B);
        }
        GameSession::key(ov::B, ov::KEY_DOWN);
        // A step is noted once however many letters it typed. The final check for exactly five
        // letters shows that each noted step typed one.
        if (entry->getPlayerName().size() > before) {
            typedAt.push_back(step);
        }
        session.step();
    }
    EXPECT_EQ(typedAt, (std::vector<int>{0, 16, 20, 24, 28}));
    EXPECT_EQ(entry->getPlayerName(), "BBBBB");
}

TEST_F(InputPlayerNameTest, KeysHeldFromPlayTypeNothingUntilAKeyIsPressed) {
    // Forty steps are well past the 16 after which a held key repeats, so it is the missing press
    // that keeps the name empty and the held Return from saving.
    for (int step = 0; step < 40; ++step) {
        GameSession::key(ov::SPACE, ov::KEY_DOWN);
        GameSession::key(ov::RETURN, ov::KEY_DOWN);
        session.step();
    }
    EXPECT_EQ(entry->getPlayerName(), "");
    EXPECT_TRUE(leaderboards().empty());
    EXPECT_FALSE(session.dir().exists(LEADERBOARD_FILE));

    GameSession::key(ov::A);
    // The press has already typed its A, and the held-key event in the same step must not add a
    // second.
    GameSession::key(ov::A, ov::KEY_DOWN);
    EXPECT_EQ(entry->getPlayerName(), "A");
}

TEST_F(InputPlayerNameTest, NameStopsAt36Characters) {
    // Backspace on an empty name must leave it empty.
    GameSession::key(ov::BACKSPACE);
    EXPECT_EQ(entry->getPlayerName(), "");
    const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFGHIJKL";
    type(forty);
    EXPECT_EQ(entry->getPlayerName(), forty.substr(0, MAX_NAME_LENGTH));
    GameSession::key(ov::BACKSPACE);
    // Backspace has freed one place: the space takes it and the Z no longer fits. The trailing
    // space stays in the name, as trimming waits until the save.
    type(" Z");
    EXPECT_EQ(entry->getPlayerName(), forty.substr(0, MAX_NAME_LENGTH - 1) + " ");
}

class InputPlayerNameOtherKeyTest : public InputPlayerNameTest,
                                    public testing::WithParamInterface<ov::KeyCode> {};

TEST_P(InputPlayerNameOtherKeyTest, TypesNothing) {
    // This fixture's SetUp does not touch the flag, and the check after Escape needs it to start
    // as false.
    ov::GameManager::getInstance().setGameOver(false);
    GameSession::key(GetParam());
    // Twenty steps exceed the 16 before a repeat, so the held-key event that follows would type if
    // this key could.
    session.steps(20);
    GameSession::key(GetParam(), ov::KEY_DOWN);
    EXPECT_EQ(entry->getPlayerName(), "");
    EXPECT_FALSE(ov::GameManager::getInstance().getGameOver());
    EXPECT_TRUE(entryInWorld());
}

INSTANTIATE_TEST_SUITE_P(Keys, InputPlayerNameOtherKeyTest,
                         testing::Values(ov::NUM0, ov::NUM1, ov::NUM9, ov::PERIOD, ov::COMMA,
                                         ov::SLASH, ov::TILDE, ov::LEFTARROW, ov::DOWNARROW,
                                         ov::ESCAPE, ov::TAB, ov::F1, ov::F12, ov::LEFTCONTROL));

// One typed text and the name expected in the file. The field what becomes part of the test's
// name, so it must be unique and made of letters and digits.
struct SaveCase {
    const char* what;
    std::string typed;
    std::string saved;
};

// Test names show the case's name rather than its bytes.
void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.what;
}

class InputPlayerNameSaveTest : public InputPlayerNameTest,
                                public testing::WithParamInterface<SaveCase> {};

TEST_P(InputPlayerNameSaveTest, SavesTheTrimmedName) {
    type(GetParam().typed);
    GameSession::key(ov::RETURN);
    // The save happens within the key event, with no step needed. The directory is new for each
    // test, so the file holds this one line: the waves, a space and the name.
    EXPECT_EQ(session.dir().read(LEADERBOARD_FILE), "4 " + GetParam().saved + "\n");
    const std::vector<Leaderboard*> boards = leaderboards();
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0]->getPlayerName(), GetParam().saved);
    EXPECT_EQ(boards[0]->getWavesSurvived(), 4);
}

// A name that is empty after trimming is saved as ANONYMOUS, so no input and four spaces end
// alike. The last function replaces the default numbering of the tests with the case names.
INSTANTIATE_TEST_SUITE_P(
    Names, InputPlayerNameSaveTest,
    testing::Values(SaveCase{"NoName", "", "ANONYMOUS"},
                    SaveCase{"OnlySpaces", "    ", "ANONYMOUS"}, SaveCase{"OneWord", "AMY", "AMY"},
                    SaveCase{"OuterSpacesDroppedInnerKept", " AB CD  ", "AB CD"},
                    SaveCase{"InnerRunsKept", "  A  B  ", "A  B"}),
    [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.what); });

TEST_F(InputPlayerNameTest, EnterSavesOnceAndLeaves) {
    type("AMY");
    GameSession::key(ov::RETURN);
    // Marked for deletion: a second Enter in the same step and later letters do nothing.
    GameSession::key(ov::RETURN);
    // The entry is still in the world and still gets these events, so it must refuse them itself;
    // otherwise the name would become AMYBOB.
    type("BOB");
    GameSession::key(ov::RETURN, ov::KEY_DOWN);
    EXPECT_EQ(entry->getPlayerName(), "AMY");
    EXPECT_EQ(session.dir().read(LEADERBOARD_FILE), "4 AMY\n");
    EXPECT_EQ(leaderboards().size(), 1u);
    const ov::Sound* select = ov::ResourceManager::getInstance().getSound("select");
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->getVoice().getStatus(), sf::SoundSource::Playing);
    // This step carries out the deletion. The leaderboard count is checked again after it, since
    // the removal must not open a second one.
    session.step();
    EXPECT_FALSE(entryInWorld());
    EXPECT_EQ(leaderboards().size(), 1u);
}

TEST_F(InputPlayerNameTest, StartsEmptyAtTheWorldsCentreOnTop) {
    EXPECT_EQ(entry->getWavesSurvived(), 4);
    EXPECT_EQ(entry->getPlayerName(), "");
    EXPECT_TRUE(entry->isCursorVisible());
    EXPECT_EQ(entry->getPosition(), ov::Vector(62.0f, 20.0f));
    EXPECT_EQ(entry->getAltitude(), ov::MAX_ALTITUDE);
    const ov::EventStep step;
    const ov::EventKeyboard keyboard;
    const ov::EventMouse mouse;
    // Events are handed over directly, to see the result itself: 1 for the step and keyboard
    // events the entry takes, even without a key set, and 0 for the mouse event it leaves alone.
    EXPECT_EQ(entry->handleEvent(&step), 1);
    EXPECT_EQ(entry->handleEvent(&keyboard), 1);
    EXPECT_EQ(entry->handleEvent(&mouse), 0);
}

struct TrimCase {
    std::string name;
    std::string trimmed;
};

// trimName is a free function, so these cases run without a session, a world or audio.
class TrimNameTest : public testing::TestWithParam<TrimCase> {};

TEST_P(TrimNameTest, DropsOnlyOuterWhiteSpace) {
    EXPECT_EQ(trimName(GetParam().name), GetParam().trimmed);
}

// Tabs and line ends count as white space too, and a name of nothing else becomes empty. Inner
// runs survive: " A B  C " loses its two outer spaces and keeps the double one.
INSTANTIATE_TEST_SUITE_P(Names, TrimNameTest,
                         testing::Values(TrimCase{"", ""}, TrimCase{" \t\n ", ""},
                                         TrimCase{"AMY", "AMY"}, TrimCase{"\t AMY \n", "AMY"},
                                         TrimCase{" A B  C ", "A B  C"}));

}  // namespace
