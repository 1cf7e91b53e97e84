// The name entry on screen, read from the frame it shows: its three lines, the
// singular "wave", the name centred as it grows, the cursor's blink, and the leaderboard
// that Enter brings up.
#include "game/flow/InputPlayerName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Events.h"
#include "tests/support/FrameText.h"
#include "tests/support/GameSession.h"
#include "tests/support/ScreenText.h"

namespace {

const float CENTRE = 60.0f;
const std::string PROMPT = "Enter your name and press enter to save your score:";

// GoogleTest builds a new fixture for each test, so every test starts with its own session and
// passes nothing on to the next.
class InputPlayerNameWindowTest : public testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on a session that
    // is not ready.
    void SetUp() override { ASSERT_TRUE(session.ready()); }

    ovtest::GameSession session;
};

struct WavesCase {
    int waves;
    std::string line;
};

// Adds only the parameter interface, because the fixture already derives from testing::Test and
// TestWithParam would bring in that base a second time.
class InputPlayerNameWavesTest : public InputPlayerNameWindowTest,
                                 public testing::WithParamInterface<WavesCase> {};

TEST_P(InputPlayerNameWavesTest, ShowsTheWavesThePromptAndTheCursor) {
    new InputPlayerName(GetParam().waves);
    session.step();
    const ovtest::FrameText frame;
    EXPECT_TRUE(ovtest::hasCentredText(frame, GetParam().line, CENTRE, 8, ov::YELLOW));
    EXPECT_TRUE(ovtest::hasCentredText(frame, PROMPT, CENTRE, 10, ov::YELLOW));
    EXPECT_TRUE(ovtest::hasCentredText(frame, "_", CENTRE, 12, ov::ORANGE));
}

// Only 1 takes the singular; 11 would catch a check that looks at the last digit alone.
INSTANTIATE_TEST_SUITE_P(Waves, InputPlayerNameWavesTest,
                         testing::Values(WavesCase{0, "You survived 0 waves."},
                                         WavesCase{1, "You survived 1 wave."},
                                         WavesCase{2, "You survived 2 waves."},
                                         WavesCase{11, "You survived 11 waves."}));

// Shown in the frames of steps 1 to 15, hidden in 16 to 31, shown again from 32.
TEST_F(InputPlayerNameWindowTest, NameGrowsBothWaysUnderABlinkingCursor) {
    new InputPlayerName(3);
    // Both keys arrive before the first step, so all 64 frames must show the whole name.
    ovtest::GameSession::key(ov::A);
    ovtest::GameSession::key(ov::B);
    std::vector<bool> shown;
    std::vector<bool> expected;
    for (int step = 1; step <= 64; ++step) {
        session.step();
        const ovtest::FrameText frame;
        const bool cursor = ovtest::hasCentredText(frame, "AB_", CENTRE, 12, ov::ORANGE);
        // A hidden cursor leaves a space, keeping the text three characters wide so that the name
        // does not shift as it blinks.
        const bool blank = ovtest::hasCentredText(frame, "AB ", CENTRE, 12, ov::ORANGE);
        ASSERT_TRUE(cursor || blank) << frame.line(12);
        shown.push_back(cursor);
        // Step 15 gives 0 (shown), step 16 gives 1 (hidden), step 48 gives 3 (hidden again) and
        // step 64 gives 4 (shown).
        expected.push_back((step / 16) % 2 == 0);
    }
    EXPECT_EQ(shown, expected);
}

TEST_F(InputPlayerNameWindowTest, EnterBringsUpTheLeaderboardWithTheResult) {
    new InputPlayerName(5);
    for (ov::KeyCode key : {ov::A, ov::M, ov::Y, ov::RETURN}) {
        ovtest::GameSession::key(key);
    }
    session.step();
    const ovtest::FrameText frame;
    // The search gives -1 for a text that is nowhere in the frame.
    EXPECT_EQ(frame.find("You survived").first, -1);
    EXPECT_EQ(frame.find(PROMPT).first, -1);
    EXPECT_TRUE(ovtest::hasCentredText(frame, "\\===\\  L E A D E R B O A R D  /===/", CENTRE, 3,
                                       ov::WHITE));
    // The count is centred on column 35 and the name on column 80, both in the first table row.
    EXPECT_TRUE(ovtest::hasCentredText(frame, "5", CENTRE - 25.0f, 8, ov::YELLOW));
    EXPECT_TRUE(ovtest::hasCentredText(frame, "AMY", CENTRE + 20.0f, 8, ov::YELLOW));
}

}  // namespace
