// The real game where it cannot start: without its font, started in another folder (as a
// shortcut with another working folder starts it), in a read-only folder, and without a
// display. The player is told why, by a message box titled "ZAVRONIS cannot start" on Windows
// and by one line on the standard error elsewhere, and the game exits with 1, not 0; the
// log, wherever it can be written, says what failed, in the lines it always had.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/flow/StartUpMessage.h"
#include "tests/e2e/GameLog.h"
#include "tests/e2e/GameProcess.h"
#include "tests/support/LogReader.h"

using namespace ovtest;
namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// The target's command with its program named by its full path, started from `folder`.
std::vector<std::string> startedIn(const std::string& folder, const GameProcess& game) {
    const GameTarget target = GameTarget::fromEnvironment();
    std::vector<std::string> command{"sh", "-c", "cd \"$0\" && exec \"$@\"", folder};
    command.insert(command.end(), target.command.begin(), target.command.end() - 1);
    command.push_back(game.dir().path() + "/" + target.program);
    return command;
}

// The target's command in its folder, made read-only by a bind mount in a mount namespace
// of its own (file modes do not stop root). The folder is entered again after the mount: a
// working directory is the folder beneath it. Under Wine the program gets a wineserver of its
// own, in the namespace: the server is what opens the files.
std::vector<std::string> startedReadOnly(const GameProcess& game) {
    const GameTarget target = GameTarget::fromEnvironment();
    const std::string mount = "mount --bind -o ro \"$0\" \"$0\" && cd \"$0\" && exec \"$@\"";
    std::vector<std::string> command{"unshare", "-rm", "sh", "-c", mount, game.dir().path()};
    command.insert(command.end(), target.command.begin(), target.command.end());
    if (GameTarget::windowsPicked()) {
        command.insert(command.end() - 1, "--own-server");
    }
    return command;
}

// Whether the game, started already, tells why it cannot start and ends with exit code 1:
// on Windows in its message box, which is looked at (its screenshot keeps the name `shot`)
// and closed; elsewhere in exactly one line on the standard error that holds every one of
// `words`.
testing::AssertionResult toldWhyAndEnded(GameProcess& game, const Lines& words,
                                         const std::string& shot) {
    if (GameTarget::windowsPicked()) {
        if (!game.findMessageBox(START_UP_FAILURE_TITLE)) {
            return testing::AssertionFailure() << "no message box: " << game.describe();
        }
        // The text, the icon and the button: dark pixels on the box's light face.
        const Screenshot box = game.screenshot(shot);
        if (box.empty() || box.countAll(sf::Color::Black, 60) < 100) {
            return testing::AssertionFailure() << "the message box shows no text: " << box.file();
        }
        if (!game.pressCloseButton()) {
            return testing::AssertionFailure() << "the message box cannot be closed";
        }
    }
    const int exitCode = game.process().waitForExit(EXIT_SECONDS);
    if (exitCode != 1) {
        return testing::AssertionFailure() << "exit code " << exitCode << ": " << game.describe();
    }
    if (GameTarget::windowsPicked()) {
        return testing::AssertionSuccess();
    }
    const std::string said = game.output();
    if (said.empty() || said.find('\n') != said.size() - 1) {
        return testing::AssertionFailure() << "not one line on the standard error:\n" << said;
    }
    for (const std::string& word : words) {
        if (said.find(word) == std::string::npos) {
            return testing::AssertionFailure() << "no '" << word << "' in: " << said;
        }
    }
    return testing::AssertionSuccess();
}

// The lines of a start-up that stopped at the display manager, with `failed` in between.
Lines stoppedAtTheDisplay(const Lines& failed) {
    Lines lines{"LogManager started up!"};
    lines.insert(lines.end(), failed.begin(), failed.end());
    lines.insert(lines.end(), {"Error starting game manager!", "Shutting down all managers..."});
    return lines;
}

}  // namespace

TEST(StartUpFailure, WithoutItsFontTheGameSaysWhyAndExitsWithOne) {
    GameProcess game;
    ASSERT_TRUE(game.ready());
    fs::remove(game.dir().path() + "/ov-font.ttf");
    ASSERT_TRUE(game.start());
    EXPECT_TRUE(toldWhyAndEnded(game, {"ov-font.ttf", game.dir().path(), "No such file"},
                                "no-font-message"));
    const Lines texts = logTexts();
    EXPECT_TRUE(inOrder(texts, stoppedAtTheDisplay({"ERROR: Unable to load font 'ov-font.ttf'"})));
    EXPECT_TRUE(startingWith(texts, "Successfully loaded").empty());
    EXPECT_TRUE(startingWith(texts, "Starting Game Loop...").empty());
}

TEST(StartUpFailure, StartedInAnotherFolderTheGameNamesThatFolder) {
    GameProcess game;
    ASSERT_TRUE(game.ready());
    const std::string elsewhere = game.dir().path() + "/elsewhere";
    fs::create_directory(elsewhere);
    ASSERT_TRUE(game.startCommand(startedIn(elsewhere, game)));
    EXPECT_TRUE(toldWhyAndEnded(game, {"ov-font.ttf", elsewhere}, "elsewhere-message"));
    // The log goes where the game was started, and says the same as without a font.
    const std::vector<LogMessage> log = parseLog(readFile(elsewhere + "/orvane.log"));
    Lines texts;
    for (const LogMessage& message : log) {
        texts.push_back(message.text);
    }
    EXPECT_TRUE(inOrder(texts, stoppedAtTheDisplay({"ERROR: Unable to load font 'ov-font.ttf'"})));
    EXPECT_FALSE(fs::exists(game.dir().path() + "/orvane.log"));
}

TEST(StartUpFailure, InAReadOnlyFolderTheGameSaysItCannotWriteItsLog) {
    if (runTool({"unshare", "-rm", "true"}, 30.0) != 0) {
        GTEST_SKIP() << "no mount namespace can be made here";
    }
    GameProcess game;
    ASSERT_TRUE(game.ready());
    ASSERT_TRUE(game.startCommand(startedReadOnly(game)));
    EXPECT_TRUE(toldWhyAndEnded(game, {"orvane.log", game.dir().path(), "Read-only file system"},
                                "read-only-message"));
    EXPECT_FALSE(fs::exists(game.dir().path() + "/orvane.log"));
}

TEST(StartUpFailure, WithoutADisplayTheGameSaysSoInsteadOfAborting) {
    if (GameTarget::windowsPicked()) {
        GTEST_SKIP() << "Windows always has its desktop";
    }
    GameProcess game;
    ASSERT_TRUE(game.ready());
    ASSERT_TRUE(game.startCommand({"env", "-u", "DISPLAY", "./zavronis"}));
    EXPECT_TRUE(toldWhyAndEnded(game, {"DISPLAY is not set"}, "no-display-message"));
    EXPECT_TRUE(inOrder(
        logTexts(), stoppedAtTheDisplay({"ERROR: No display for the window: DISPLAY is not set.",
                                         "ERROR: Unable to allocate RenderWindow."})));
}
