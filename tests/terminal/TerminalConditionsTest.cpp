// The terminal display under the conditions a player meets: asked for where it cannot run
// (standard output not a terminal, TERM=dumb), a terminal made smaller than the grid and
// larger again, Ctrl-Z in a shell and fg, Ctrl-C and SIGTERM, and a crash signal. On every
// way out the terminal is given back as it was found.
#include <gtest/gtest.h>
#include <vterm.h>

#include <csignal>
#include <string>

#include "tests/support/LogReader.h"
#include "tests/terminal/TerminalScreens.h"
#include "tests/terminal/TerminalSession.h"

using namespace ovtest;

namespace {

// The terminal as the program found it: main screen, cursor shown, no mouse reports, and
// its mode (raw mode gone).
testing::AssertionResult givenBack(const TerminalSession& session) {
    if (session.altScreen() || !session.cursorVisible() ||
        session.mouseMode() != VTERM_PROP_MOUSE_NONE || !session.modeAsFound()) {
        return testing::AssertionFailure()
               << "alternate screen " << session.altScreen() << ", cursor shown "
               << session.cursorVisible() << ", mouse mode " << session.mouseMode()
               << ", mode as found " << session.modeAsFound();
    }
    return testing::AssertionSuccess();
}

// A start-up that failed as any other does: one ERROR line that says why, the entry's line,
// no step of the game, the player told on standard error, and exit code 1.
void expectFailedStartUp(TerminalSession& session, const std::string& error,
                         const std::string& told) {
    EXPECT_EQ(session.waitForExit(), 1) << session.describe();
    EXPECT_EQ(logCountStartingWith("ERROR"), 1);
    EXPECT_TRUE(logHas(error)) << "missing: " << error;
    EXPECT_TRUE(logHas("Error starting game manager!"));
    EXPECT_FALSE(logHas("Starting Game Loop..."));
    EXPECT_EQ(session.errors().rfind("zavronis: cannot draw in the terminal: " + told, 0), 0u)
        << session.errors();
}

}  // namespace

TEST(TerminalConditions, StandardOutputThatIsNoTerminalFailsTheStartUp) {
    TerminalSession session;
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.start({"sh", "-c", "exec ./zavronis > picture.txt"}));
    expectFailedStartUp(session,
                        "ERROR: Unable to start the terminal display: standard output is not a "
                        "terminal.",
                        "standard output is not a terminal; ");
    EXPECT_EQ(session.dir().read("picture.txt"), "");
    EXPECT_TRUE(givenBack(session));
}

TEST(TerminalConditions, ADumbTerminalFailsTheStartUpAndIsLeftAlone) {
    TerminalSession session;
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.startGame(3, {{"TERM", "dumb"}}));
    expectFailedStartUp(session,
                        "ERROR: Unable to start the terminal display: TERM is dumb: that "
                        "terminal cannot move its cursor or show colours.",
                        "TERM is dumb");
    EXPECT_EQ(session.output(), "") << "a dumb terminal gets no escape sequence";
    EXPECT_TRUE(givenBack(session));
}

TEST(TerminalConditions, ATerminalTooSmallSaysSoAndTheGridComesBackCentred) {
    TerminalSession session(120, 36);
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.startGame(4));
    ASSERT_TRUE(session.waitFor(titleShown)) << session.describe();
    const std::pair<int, int> atFirst = session.find("THE CORE STANDS ALONE.");

    session.resize(100, 30);
    const std::string notice = "Needs a terminal of 120 x 36 cells; this one is 100 x 30.";
    ASSERT_TRUE(session.waitFor([&](const TerminalSession& s) { return s.shows(notice); }))
        << session.describe();
    EXPECT_EQ(session.find(notice),
              std::make_pair((100 - static_cast<int>(notice.size())) / 2, 15));
    EXPECT_FALSE(session.shows("THE CORE STANDS ALONE."));

    session.resize(130, 40);
    ASSERT_TRUE(session.waitFor(titleShown)) << session.describe();
    EXPECT_EQ(session.find("THE CORE STANDS ALONE."),
              std::make_pair(atFirst.first + 5, atFirst.second + 2));
    EXPECT_FALSE(session.shows(notice));
    session.key(VTERM_KEY_ESCAPE);
    EXPECT_EQ(session.waitForExit(), 0) << session.describe();
    EXPECT_TRUE(givenBack(session));
}

// In a shell with job control, as a player has it: Ctrl-Z gives the shell its terminal
// back, fg gives the game the whole screen again.
TEST(TerminalConditions, ControlZSuspendsWithTheTerminalGivenBackAndFgRedraws) {
    TerminalSession session(120, 36);
    ASSERT_TRUE(session.ready());
    session.showErrors();
    ASSERT_TRUE(session.start({"bash", "--norc", "--noprofile", "-i"},
                              {{"PS1", "$ "}, {"ZAVRONIS_SEED", "5"}, {"HISTFILE", "/dev/null"}}));
    ASSERT_TRUE(session.waitFor([](const TerminalSession& s) { return s.shows("$"); }))
        << session.describe();
    session.send("./zavronis\r");
    ASSERT_TRUE(session.waitFor(titleShown)) << session.describe();

    session.send("\x1a");
    ASSERT_TRUE(session.waitFor([](const TerminalSession& s) {
        return !s.altScreen() && s.shows("Stopped");
    })) << session.describe();
    EXPECT_TRUE(session.cursorVisible());
    EXPECT_EQ(session.mouseMode(), VTERM_PROP_MOUSE_NONE);
    EXPECT_FALSE(session.shows("THE CORE STANDS ALONE."));

    session.send("fg\r");
    ASSERT_TRUE(session.waitFor(titleShown)) << session.describe();
    EXPECT_TRUE(session.altScreen());
    EXPECT_FALSE(session.cursorVisible());
    EXPECT_EQ(session.mouseMode(), VTERM_PROP_MOUSE_MOVE);
    // The game goes on where it was: into a game with the keys it reads again.
    session.key(VTERM_KEY_ENTER);
    ASSERT_TRUE(session.waitFor(hudShown)) << session.describe();
    session.key(VTERM_KEY_ESCAPE);
    // The shell's third prompt, after "./zavronis" and "fg".
    ASSERT_TRUE(session.waitFor([](const TerminalSession& s) {
        int prompts = 0;
        for (const std::string& line : s.lines()) {
            prompts += line.rfind("$ ", 0) == 0 ? 1 : 0;
        }
        return !s.altScreen() && prompts == 3;
    })) << session.describe();
    EXPECT_TRUE(logHas("Shutting down all managers..."));
    session.send("exit\r");
    EXPECT_EQ(session.waitForExit(), 0) << session.describe();
}

// A SIGCONT without a stop (sent by hand, or arriving late on another of the game's threads
// after a Ctrl-Z and fg) finds the terminal still the game's: the alternate screen is not
// entered a second time, which would make the terminal keep the game's cursor for the shell.
TEST(TerminalConditions, AContinueWithoutAStopEntersTheAlternateScreenOnce) {
    TerminalSession session(120, 36);
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.startGame(6));
    ASSERT_TRUE(session.waitFor(titleShown)) << session.describe();
    ASSERT_TRUE(session.sendSignal(SIGCONT));
    session.pump(0.5);
    EXPECT_TRUE(session.altScreen());
    EXPECT_TRUE(session.shows("THE CORE STANDS ALONE.")) << session.describe();
    session.key(VTERM_KEY_ESCAPE);
    EXPECT_EQ(session.waitForExit(), 0) << session.describe();
    const std::string& output = session.output();
    const std::string enter = "\x1b[?1049h";
    int entered = 0;
    for (std::size_t at = output.find(enter); at != std::string::npos;
         at = output.find(enter, at + enter.size())) {
        ++entered;
    }
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(givenBack(session));
}

// Over SSH there is often no audio device: the audio library and SFML then print their
// complaints on standard error, the terminal, while the game loads; none stays in the
// picture, and the game runs silent.
TEST(TerminalConditions, WithoutAnAudioDeviceThePictureStaysClean) {
    TerminalSession session;
    ASSERT_TRUE(session.ready());
    session.dir().write("no-device.conf", "[general]\ndrivers=no-such-driver\n");
    session.showErrors();
    ASSERT_TRUE(session.startGame(2, {{"ALSOFT_CONF", session.dir().path() + "/no-device.conf"}}));
    ASSERT_TRUE(session.waitFor(titleShown)) << session.describe();
    session.key(VTERM_KEY_ENTER);  // plays the start's sound
    ASSERT_TRUE(session.waitFor(hudShown)) << session.describe();
    session.pump(0.5);
    EXPECT_TRUE(
        logHas("WARNING: No audio device could be opened, so sounds and music stay "
               "silent."));
    for (const char* printed : {"audio device", "OpenAL", "AL lib"}) {
        EXPECT_FALSE(session.shows(printed)) << session.describe();
    }
    session.key(VTERM_KEY_ESCAPE);
    EXPECT_EQ(session.waitForExit(), 0) << session.describe();
    EXPECT_TRUE(givenBack(session));
}

struct Stop {
    const char* name;
    bool key;  // Ctrl-C typed, else the signal sent
    int signal;
};

void PrintTo(const Stop& stop, std::ostream* out) {
    *out << stop.name;
}

class TerminalStop : public testing::TestWithParam<Stop> {};

TEST_P(TerminalStop, EndsTheGameInOrderAndGivesTheTerminalBack) {
    TerminalSession session;
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.startGame(6));
    ASSERT_TRUE(intoAGame(session)) << session.describe();
    if (GetParam().key) {
        session.type(U'c', VTERM_MOD_CTRL);
    } else {
        ASSERT_TRUE(session.sendSignal(GetParam().signal));
    }
    EXPECT_EQ(session.waitForExit(), 0) << session.describe();
    EXPECT_TRUE(logHas("Shutting down all managers..."));
    EXPECT_TRUE(givenBack(session));
}

INSTANTIATE_TEST_SUITE_P(Ways, TerminalStop,
                         testing::Values(Stop{"ControlC", true, 0}, Stop{"Sigterm", false, SIGTERM},
                                         Stop{"Sigint", false, SIGINT},
                                         Stop{"Sighup", false, SIGHUP}),
                         [](const testing::TestParamInfo<Stop>& info) { return info.param.name; });

TEST(TerminalConditions, ATerminalThatGoesAwayEndsTheGameInOrder) {
    TerminalSession session;
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.startGame(9));
    ASSERT_TRUE(intoAGame(session)) << session.describe();
    session.hangUp();
    EXPECT_EQ(session.waitForExit(), 0) << session.describe();
    EXPECT_TRUE(logHas("Shutting down all managers..."));
}

class TerminalCrash : public testing::TestWithParam<int> {};

TEST_P(TerminalCrash, GivesTheTerminalBackThenDiesOfTheSignal) {
    TerminalSession session;
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.startGame(8));
    ASSERT_TRUE(intoAGame(session)) << session.describe();
    ASSERT_TRUE(session.sendSignal(GetParam()));
    EXPECT_EQ(session.waitForExit(), -1);
    EXPECT_EQ(session.endSignal(), GetParam()) << session.describe();
    EXPECT_TRUE(givenBack(session));
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalCrash, testing::Values(SIGSEGV, SIGABRT),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == SIGSEGV ? "Sigsegv" : "Sigabrt";
                         });
