// The real game as a player gets it, for end-to-end tests: the build's run directory copied
// into a fresh temporary folder (which becomes the working directory), an X server of the
// test's own, OpenAL Soft writing what the game plays to a wave file, and the zavronis
// binary started there (or zavronis.exe under its launcher: see GameTarget). The test drives it
// with real X input (xdotool), looks at it through screenshots and reads its log and files.
// Everything started is stopped by process id when the object goes, whatever happened before.
#pragma once

#include <string>
#include <vector>

#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/GameTarget.h"
#include "tests/e2e/Screenshot.h"
#include "tests/e2e/Wait.h"
#include "tests/support/AudioCapture.h"
#include "tests/support/TempDir.h"

namespace ovtest {

/// Bounds of the waits, generous for a loaded two-core machine and the sanitizer build.
constexpr double START_SECONDS = 60.0;
constexpr double SCREEN_SECONDS = 60.0;
constexpr double EXIT_SECONDS = 60.0;

class GameProcess {
public:
    /// Copies the run directory of `target` (without a leaderboard or log of earlier runs),
    /// configures the wave-file audio device and starts the X server; check ready().
    explicit GameProcess(GameTarget target = GameTarget::fromEnvironment());
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    /// Whether the folder is in place and the X server runs.
    bool ready() const { return m_ready; }
    const TempDir& dir() const { return m_dir; }
    const AudioCapture& audio() const { return m_audio; }

    /// Starts the game in the folder, with ZAVRONIS_SEED set to `seed` unless it is
    /// negative. False when it does not start.
    bool start(long seed = -1);
    /// Starts `command` instead, from the folder: a launcher that runs the game elsewhere
    /// (the installed package's). False when it does not start.
    bool startCommand(const std::vector<std::string>& command);
    /// Waits for the game's window and gives it the keyboard focus; false when no window
    /// shows within the bound.
    bool findWindow();
    /// start and findWindow.
    bool launch(long seed = -1);
    /// Waits for a window of the program titled `title` (a message box), which the window
    /// operations below then act on; false when none shows within the bound.
    bool findMessageBox(const std::string& title);
    ChildProcess& process() { return m_game; }
    unsigned long window() const { return m_window; }

    /// A key pressed and released, by its X name ("Return", "l", "space", "BackSpace").
    bool key(const std::string& name);
    bool keyDown(const std::string& name);
    bool keyUp(const std::string& name);
    /// The pointer to the middle of the cell at (`column`, `row`) of the window.
    bool pointAt(float column, float row);
    /// Mouse buttons: 1 left; the wheel is 4 (up, away from the user) and 5 (down).
    bool buttonDown(int button = 1);
    bool buttonUp(int button = 1);
    bool click(int button);
    /// Asks the window to close, as its close button does (WM_DELETE_WINDOW).
    bool pressCloseButton();
    /// Takes the window off the screen and puts it back, as minimising does.
    bool hide();
    bool show();
    /// Gives the window the keyboard focus again.
    bool focus();

    /// A screenshot of the window, saved in the folder (and copied to the folder named by
    /// ZAVRONIS_E2E_SHOTS, if set, under `name`); an empty one when it could not be taken.
    Screenshot screenshot(const std::string& name = "shot");
    /// The window as the X server holds it now, read in memory (no file is saved): for
    /// pictures that show too briefly for screenshot(). Empty when it cannot be read.
    Screenshot quickShot() const;
    /// quickShot until `seen` holds for one, at most `seconds`: whether it did.
    template <typename Seen>
    bool waitForQuickShot(Seen seen, Screenshot& last, double seconds = SCREEN_SECONDS) const;
    /// Screenshots until `seen` holds for one, at most `seconds`: whether it did. The last
    /// one taken stays in `last`.
    template <typename Seen>
    bool waitForScreen(Seen seen, Screenshot& last, const std::string& name = "shot",
                       double seconds = SCREEN_SECONDS);

    /// Waits at most `seconds` for a log message equal to `text`.
    bool waitForLog(const std::string& text, double seconds = SCREEN_SECONDS) const;
    /// Seconds of sound the audio device has written so far.
    double recordedSeconds() const;
    /// The resident memory of the game, in KiB; -1 when it cannot be read.
    long residentKb() const;
    /// What the game printed (the sanitizers' reports among it).
    std::string output() const;

    /// How the game ended (or that it runs) and what it printed, for failure messages.
    std::string describe();

    /// Escape, then the wait for the end: the exit code, or -1.
    int quitWithEscape();

private:
    bool startXServer();
    unsigned long waitForWindowNamed(const std::string& title);
    bool xdotool(const std::vector<std::string>& arguments, double seconds = 30.0);

    GameTarget m_target;
    TempDir m_dir;
    AudioCapture m_audio;
    ChildProcess m_xserver;
    ChildProcess m_game;
    unsigned long m_window = 0;
    int m_shots = 0;
    bool m_ready = false;
};

template <typename Seen>
bool GameProcess::waitForQuickShot(Seen seen, Screenshot& last, double seconds) const {
    return waitUntil(
        [&] {
            last = quickShot();
            return !last.empty() && seen(last);
        },
        seconds, 0.0);
}

template <typename Seen>
bool GameProcess::waitForScreen(Seen seen, Screenshot& last, const std::string& name,
                                double seconds) {
    return waitUntil(
        [&] {
            last = screenshot(name);
            return !last.empty() && seen(last);
        },
        seconds, 0.05);
}

}  // namespace ovtest
