// The real game binary in a temporary copy of its run directory, with an X server of its own
// and OpenAL Soft writing to a wave file: it starts, loads every asset, runs, and quits on
// Escape with exit code 0.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/LogReader.h"
#include "tests/support/PrivateXServer.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

class GameRunTest : public testing::Test {
protected:
    void SetUp() override {
        fs::copy(OV_RUN_DIR, dir.path(), fs::copy_options::recursive);
        dir.write("alsoft.conf",
                  "[general]\ndrivers=wave\n[wave]\nfile=" + dir.path() + "/out.wav\n");
        setenv("ALSOFT_CONF", (dir.path() + "/alsoft.conf").c_str(), 1);
    }

    pid_t startGame() {
        pid_t pid = -1;
        char name[] = "./zavronis";
        char* argv[] = {name, nullptr};
        EXPECT_EQ(posix_spawn(&pid, name, nullptr, nullptr, argv, environ), 0);
        return pid;
    }

    // Waits for the process to end, at most `seconds`; its exit code, or -1.
    static int waitForExit(pid_t pid, int seconds) {
        for (int i = 0; i < seconds * 10; ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1;
    }

    static bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

    ovtest::TempDir dir;
};

}  // namespace

TEST_F(GameRunTest, StartsWithEveryAssetAndQuitsOnEscape) {
    ASSERT_TRUE(ovtest::startPrivateXServer());
    const pid_t game = startGame();
    ASSERT_GT(game, 0);

    // The keyboard follows the pointer on a server without a window manager.
    ASSERT_TRUE(
        run("timeout 30 xdotool search --sync --onlyvisible --name '^ZAVRONIS$' "
            "windowactivate --sync mousemove --window %1 500 300 >/dev/null 2>&1 || "
            "timeout 30 xdotool search --sync --onlyvisible --name '^ZAVRONIS$' "
            "mousemove --window %1 500 300 >/dev/null 2>&1"));
    int exitCode = -1;
    for (int attempt = 0; attempt < 30 && exitCode < 0; ++attempt) {
        run("xdotool key Escape >/dev/null 2>&1");
        exitCode = waitForExit(game, 1);
        if (exitCode == -1 && kill(game, 0) != 0) {
            break;  // it ended abnormally
        }
    }
    EXPECT_EQ(exitCode, 0);

    EXPECT_TRUE(ovtest::logHas("DisplayManager started up!"));
    EXPECT_TRUE(ovtest::logHas("Starting Game Loop..."));
    EXPECT_TRUE(ovtest::logHas("Set Game Over state to True."));
    EXPECT_EQ(ovtest::logCountStartingWith("Successfully loaded sprite"), 28);
    EXPECT_EQ(ovtest::logCountStartingWith("Successfully loaded sound"), 20);
    EXPECT_EQ(ovtest::logCountStartingWith("ERROR"), 0);
    EXPECT_EQ(ovtest::logCountStartingWith("WARNING"), 0);
    const std::vector<std::string> texts = ovtest::logTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "Shutting down LogManager...");
}

TEST_F(GameRunTest, WithoutItsFontTheGameSaysSoAndStillExitsWithZero) {
    fs::remove(dir.path() + "/ov-font.ttf");
    const pid_t game = startGame();
    ASSERT_GT(game, 0);
    EXPECT_EQ(waitForExit(game, 30), 0);
    EXPECT_TRUE(ovtest::logHas("ERROR: Unable to load font 'ov-font.ttf'"));
    EXPECT_TRUE(ovtest::logHas("Error starting game manager!"));
    EXPECT_EQ(ovtest::logCountStartingWith("Successfully loaded"), 0);
}
