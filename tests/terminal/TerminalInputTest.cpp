// The terminal's input as the game gets it, in the real programs on a pseudo-terminal: the
// guide's example moved with the arrows where the terminal reports presses only (libvterm)
// and where it answers for the kitty keyboard protocol, whose releases make a held key held;
// the mouse in pixels where the terminal knows SGR-Pixels; the focus lost, which lets go of
// a held button as in the window.
#include <gtest/gtest.h>
#include <vterm.h>

#include <string>

#include "tests/support/LogReader.h"
#include "tests/terminal/TerminalScreens.h"
#include "tests/terminal/TerminalSession.h"

using namespace ovtest;

namespace {

// The paddle's column on the example's 80 x 24 grid (its lower row, "'---'", on row 21),
// -1 when it does not show.
int paddle(const TerminalSession& s) {
    const std::pair<int, int> at = s.find("'---'");
    return at.second == 21 ? at.first : -1;
}

bool paddleShown(const TerminalSession& s) {
    return paddle(s) >= 0;
}

}  // namespace

TEST(TerminalInput, TheExampleMovesOnEveryPressOfATerminalWithoutReleases) {
    TerminalSession session(80, 24, OV_EXAMPLE_DIR);
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.start({"./orvane_example"}, {{"CATCHER_SEED", "1"}}));
    ASSERT_TRUE(session.waitFor(paddleShown)) << session.describe();
    const int start = paddle(session);
    for (int i = 0; i < 4; ++i) {
        session.key(VTERM_KEY_RIGHT);
        session.pump(0.1);
    }
    // Four presses of 1.5 cells each.
    ASSERT_TRUE(session.waitFor([&](const TerminalSession& s) { return paddle(s) == start + 6; }))
        << "from " << start << "\n"
        << session.describe();
    session.key(VTERM_KEY_ESCAPE);
    EXPECT_EQ(session.waitForExit(), 0) << session.describe();
    EXPECT_FALSE(session.altScreen());
}

TEST(TerminalInput, AHeldKeyOfTheKeyboardProtocolIsHeldUntilItsRelease) {
    TerminalSession session(80, 24, OV_EXAMPLE_DIR);
    ASSERT_TRUE(session.ready());
    session.answerKeyboardProtocol();
    ASSERT_TRUE(session.start({"./orvane_example"}, {{"CATCHER_SEED", "1"}}));
    ASSERT_TRUE(session.waitFor([](const TerminalSession& s) {
        return paddleShown(s) && s.output().find("\x1b[>11u") != std::string::npos;
    })) << session.describe();
    const int start = paddle(session);

    session.send("\x1b[1;1:1D");  // the left arrow pressed, and held: nothing more is sent
    ASSERT_TRUE(session.waitFor([&](const TerminalSession& s) { return paddle(s) <= start - 12; }))
        << "from " << start << "\n"
        << session.describe();
    session.send("\x1b[1;1:3D");
    session.pump(0.3);
    const int stopped = paddle(session);
    session.pump(1.0);
    EXPECT_EQ(paddle(session), stopped) << "the paddle moves on after the release";

    session.send("\x1b[27u\x1b[27;1:3u");
    EXPECT_EQ(session.waitForExit(), 0) << session.describe();
    // The protocol's flags pushed on the terminal's stack are taken off it again.
    EXPECT_NE(session.output().rfind("\x1b[<u"), std::string::npos);
    EXPECT_GT(session.output().rfind("\x1b[<u"), session.output().rfind("\x1b[>11u"));
    EXPECT_FALSE(session.altScreen());
    EXPECT_TRUE(session.modeAsFound());
}

TEST(TerminalInput, TheMouseInPixelsAimsBetweenCells) {
    TerminalSession session;
    ASSERT_TRUE(session.ready());
    session.answerPixelMouse(10, 20);
    ASSERT_TRUE(session.startGame(11));
    ASSERT_TRUE(session.waitFor([](const TerminalSession& s) {
        return titleShown(s) && s.output().find("\x1b[?1016h") != std::string::npos;
    })) << session.describe();
    session.key(VTERM_KEY_ENTER);
    ASSERT_TRUE(session.waitFor(hudShown)) << session.describe();
    // Pixel (1006, 371), 1-based: cell (100.5, 18.5), drawn on the nearest cell (101, 19).
    session.send("\x1b[<35;1006;371M");
    EXPECT_TRUE(session.waitFor([](const TerminalSession& s) {
        const ScreenCell reticle = s.cell(101, 19);
        return reticle.character == U'+' && reticle.foreground == sf::Color::Red;
    })) << session.describe();
    session.key(VTERM_KEY_ESCAPE);
    EXPECT_EQ(session.waitForExit(), 0) << session.describe();
}

TEST(TerminalInput, LosingTheFocusLetsGoOfAHeldButton) {
    TerminalSession session;
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.startGame(12));
    ASSERT_TRUE(intoAGame(session)) << session.describe();
    const auto shooting = [](const TerminalSession& s) { return !shotColumns(s, 18).empty(); };
    session.mouseMove(115, 18);
    session.mouseButton(1, true);
    ASSERT_TRUE(session.waitFor(shooting)) << session.describe();
    // The terminal still has the button down, but the game lets go of it with the focus: the
    // shots in flight leave the field and no more come (one would every half second).
    session.focus(false);
    session.pump(1.0);
    EXPECT_FALSE(session.waitFor(shooting, 2.0)) << session.describe();
    session.focus(true);
    session.mouseButton(1, false);
    session.key(VTERM_KEY_ESCAPE);
    EXPECT_EQ(session.waitForExit(), 0) << session.describe();
}
