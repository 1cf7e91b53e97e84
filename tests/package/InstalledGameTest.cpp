// The game installed from the Debian package, started as a player starts it: the zavronis
// command, with a home of the test's own, under an X server of its own. The launcher makes
// the player's data folder, the game runs there (its log and leaderboard land there, not in
// the folder it was started from), a result saved in one run is listed in the next, and
// another player's home has a table of its own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>

#include "engine/core/Color.h"
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/GameScreens.h"
#include "tests/e2e/Moves.h"
#include "tests/support/LogReader.h"

using namespace ovtest;

namespace {

// Starts the installed command and waits for its window; the first screen is the title.
bool launchInstalled(GameProcess& game) {
    Screenshot shot;
    return game.startCommand({OV_INSTALLED_GAME}) && game.findWindow() &&
           game.waitForScreen(titleShown, shot, "installed-title");
}

}  // namespace

TEST(InstalledGame, RunsInEachPlayersDataFolderAndKeepsTheirResultsFromOneRunToTheNext) {
    GameProcess game;
    ASSERT_TRUE(game.ready());
    const std::string home = game.dir().path() + "/home";
    const std::string data = home + "/.local/share/zavronis";
    ASSERT_EQ(setenv("HOME", home.c_str(), 1), 0);
    ASSERT_EQ(unsetenv("XDG_DATA_HOME"), 0);

    ASSERT_TRUE(launchInstalled(game)) << game.describe();
    struct stat folder {};
    ASSERT_EQ(stat(data.c_str(), &folder), 0) << "no data folder " << data;
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    // From here the log and the results are read where the game writes them.
    ASSERT_EQ(chdir(data.c_str()), 0);
    ASSERT_TRUE(waitUntil([] { return logHas("All managers started."); }, 60.0))
        << "no start-up in " << data << "/orvane.log";

    ASSERT_TRUE(startGame(game)) << game.describe();
    ASSERT_TRUE(loseQuickly(game)) << game.describe();
    ASSERT_TRUE(saveName(game, "DEB PILOT")) << game.describe();
    const std::string saved = game.dir().read("home/.local/share/zavronis/leaderboard.txt");
    EXPECT_TRUE(std::regex_match(saved, std::regex("\\d+ DEB PILOT\n"))) << saved;
    EXPECT_EQ(game.quitWithEscape(), 0) << game.describe();
    EXPECT_FALSE(game.dir().exists("orvane.log")) << "the log was written where the game started";
    EXPECT_FALSE(game.dir().exists("leaderboard.txt"));

    // The next run lists the saved result on the table that L opens from the title.
    ASSERT_TRUE(launchInstalled(game)) << game.describe();
    ASSERT_TRUE(game.key("l"));
    Screenshot shot;
    ASSERT_TRUE(game.waitForScreen(leaderboardShown, shot, "installed-leaderboard"));
    // Light grey: yellow marks only the result just saved.
    EXPECT_TRUE(showsText(shot, "DEB PILOT", 80.0f, 8.0f, rgb(ov::LTGRAY)));
    EXPECT_EQ(game.quitWithEscape(), 0) << game.describe();
    EXPECT_EQ(game.dir().read("home/.local/share/zavronis/leaderboard.txt"), saved);

    // Another player on the same machine has a table of their own, still empty.
    ASSERT_EQ(setenv("HOME", (game.dir().path() + "/other-home").c_str(), 1), 0);
    ASSERT_TRUE(launchInstalled(game)) << game.describe();
    ASSERT_TRUE(game.key("l"));
    ASSERT_TRUE(game.waitForScreen(leaderboardShown, shot, "other-player-leaderboard"));
    EXPECT_FALSE(showsText(shot, "DEB PILOT", 80.0f, 8.0f, rgb(ov::LTGRAY)));
    EXPECT_EQ(game.quitWithEscape(), 0) << game.describe();
    EXPECT_FALSE(game.dir().exists("other-home/.local/share/zavronis/leaderboard.txt"));
    EXPECT_TRUE(game.dir().exists("other-home/.local/share/zavronis/orvane.log"));
}
