/*
 * Runs the game in a temporary folder on a private X server and turns the test's actions into
 * xdotool commands. The constructor prepares the folder and the server, start() or startCommand()
 * spawns the program, and findWindow() or findMessageBox() stores the window id in m_window.
 * Pointer moves, focus, hiding, closing and screenshots act on that id, so a window must be found
 * first. DISPLAY and the seed travel through this process's environment, which the child processes
 * inherit.
 */
#include "tests/e2e/GameProcess.h"

#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "tests/e2e/WindowClose.h"
#include "tests/e2e/WindowGrab.h"
#include "tests/support/LogReader.h"
#include "tests/support/ProcessStatus.h"

namespace fs = std::filesystem;

namespace ovtest {

namespace {

const float CELL_WIDTH = 1024.0f / 120.0f;
const float CELL_HEIGHT = 768.0f / 36.0f;

// Reads the display number the X server writes once it accepts connections.
std::string readDisplayNumber(int fd, double seconds) {
    std::string number;
    pollfd ready{fd, POLLIN, 0};
    // Reads one byte at a time up to the newline. The time limit starts anew for each byte, and a
    // closed pipe ends the loop too, because read() then returns 0.
    while (poll(&ready, 1, static_cast<int>(seconds * 1000)) == 1) {
        char c = 0;
        if (read(fd, &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    return number;
}

}  // namespace

// m_audio is built from m_dir and m_target, so both must stay declared before it in the class.
GameProcess::GameProcess(GameTarget target)
    : m_target(std::move(target)), m_audio(m_dir.path(), m_target.paths) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_target.runDir, error)) {
        const std::string name = entry.path().filename().string();
        if (name != "leaderboard.txt" && name != "orvane.log") {
            fs::copy(entry.path(), fs::path(m_dir.path()) / name, fs::copy_options::recursive,
                     error);
        }
    }
    m_ready = !error && m_dir.exists(m_target.program) && startXServer();
}

// The game goes first, as it is a client of the X server and would otherwise lose its display
// while still running.
GameProcess::~GameProcess() {
    m_game.stop();
    m_xserver.stop();
}

bool GameProcess::startXServer() {
    int fds[2];
    if (pipe(fds) != 0) {
        return false;
    }
    // -noreset: without it the server resets whenever its last client leaves (a tool, a
    // game that ended), and a client that connects during the reset is refused.
    const bool started = m_xserver.start(
        {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"},
        "/dev/null", fds[1]);
    // The server has its own copy of the write end. With this one left open, a server that dies
    // early would never show as end of file, and the read would wait out its whole limit.
    close(fds[1]);
    const std::string number = started ? readDisplayNumber(fds[0], START_SECONDS) : "";
    close(fds[0]);
    // A server that reports 7 gives DISPLAY ":7", which the game, xdotool and the Xlib helpers
    // then use.
    return !number.empty() && setenv("DISPLAY", (":" + number).c_str(), 1) == 0;
}

bool GameProcess::start(long seed) {
    if (seed >= 0) {
        setenv("ZAVRONIS_SEED", std::to_string(seed).c_str(), 1);
    } else {
        // The variable outlives this object, so a seed set by an earlier start must be removed for
        // an unseeded run.
        unsetenv("ZAVRONIS_SEED");
    }
    return startCommand(m_target.command);
}

bool GameProcess::startCommand(const std::vector<std::string>& command) {
    return m_ready && m_game.start(command, m_dir.path() + "/game-output.txt");
}

// Repeats the search until a visible window matches or the game has ended, so a crash at start-up
// does not cost the full wait. The title is used as a regular expression, anchored at both ends.
unsigned long GameProcess::waitForWindowNamed(const std::string& title) {
    const std::string found = m_dir.path() + "/window.txt";
    const bool shown = waitUntil(
        [&] {
            fs::remove(found);
            return runTool({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"},
                           30.0, found) == 0 ||
                   !m_game.running();
        },
        START_SECONDS, 0.1);
    // The file holds one id per line; strtoul stops at the first line's end, so the first match is
    // taken. 0 stands for no window.
    return shown && m_game.running() ? std::strtoul(readFile(found).c_str(), nullptr, 10) : 0;
}

bool GameProcess::findMessageBox(const std::string& title) {
    // Replaces the game window's id, so later window operations act on the box until findWindow()
    // is called again.
    m_window = waitForWindowNamed(title);
    return m_window != 0;
}

bool GameProcess::findWindow() {
    m_window = waitForWindowNamed("ZAVRONIS");
    // A window just mapped may not take the focus at once.
    return m_window != 0 &&
           waitUntil([this] { return focus() || !m_game.running(); }, START_SECONDS) &&
           m_game.running() && pointAt(60.0f, 18.0f);
}

bool GameProcess::launch(long seed) {
    return start(seed) && findWindow();
}

bool GameProcess::xdotool(const std::vector<std::string>& arguments, double seconds) {
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return runTool(command, seconds) == 0;
}

// No window id is passed, so the key goes to whichever window has the focus.
bool GameProcess::key(const std::string& name) {
    return xdotool({"key", "--delay", "20", name});
}

bool GameProcess::keyDown(const std::string& name) {
    return xdotool({"keydown", name});
}

bool GameProcess::keyUp(const std::string& name) {
    return xdotool({"keyup", name});
}

bool GameProcess::pointAt(float column, float row) {
    const int x = static_cast<int>((column + 0.5f) * CELL_WIDTH);
    const int y = static_cast<int>((row + 0.5f) * CELL_HEIGHT);
    return xdotool(
        {"mousemove", "--window", std::to_string(m_window), std::to_string(x), std::to_string(y)});
}

bool GameProcess::buttonDown(int button) {
    return xdotool({"mousedown", std::to_string(button)});
}

bool GameProcess::buttonUp(int button) {
    return xdotool({"mouseup", std::to_string(button)});
}

bool GameProcess::click(int button) {
    return xdotool({"click", std::to_string(button)});
}

bool GameProcess::pressCloseButton() {
    return closeWindow(m_window);
}

bool GameProcess::hide() {
    return xdotool({"windowunmap", "--sync", std::to_string(m_window)});
}

bool GameProcess::show() {
    // X takes the focus away from a window that is unmapped, so it has to be given back.
    return xdotool({"windowmap", "--sync", std::to_string(m_window)}) && focus();
}

bool GameProcess::focus() {
    return xdotool({"windowfocus", "--sync", std::to_string(m_window)});
}

Screenshot GameProcess::screenshot(const std::string& name) {
    Screenshot shot;
    // The counter keeps the files in the folder apart, as in "aim-3.png".
    const std::string file = m_dir.path() + "/" + name + "-" + std::to_string(m_shots++) + ".png";
    if (runTool({OV_SCREEN_GRAB, file, std::to_string(m_window)}, 30.0) != 0 || !shot.load(file)) {
        return Screenshot();
    }
    const char* keep = std::getenv("ZAVRONIS_E2E_SHOTS");
    if (keep != nullptr && *keep != '\0') {
        std::error_code ignored;
        fs::create_directories(keep, ignored);
        // The kept copy has no number, so a later shot of the same name replaces it and the last
        // one stays. Errors here do not affect the result.
        fs::copy_file(file, fs::path(keep) / (name + ".png"), fs::copy_options::overwrite_existing,
                      ignored);
    }
    return shot;
}

Screenshot GameProcess::quickShot() const {
    Screenshot shot;
    shot.adopt(grabWindow(m_window), "the window read from the X server");
    return shot;
}

bool GameProcess::waitForLog(const std::string& text, double seconds) const {
    return waitUntil([&] { return logHas(text); }, seconds);
}

double GameProcess::recordedSeconds() const {
    std::error_code error;
    // Two channels of two bytes make 4 bytes per sample frame; at a rate of 48000, 192000 bytes
    // would be one second. A missing file counts as no sound.
    const auto bytes = fs::file_size(m_dir.path() + "/out.wav", error);
    // 16-bit stereo at the capture's rate, after a header of a few dozen bytes.
    return error ? 0.0 : static_cast<double>(bytes) / (AudioCapture::rate() * 4.0);
}

long GameProcess::residentKb() const {
    return processStatusKb("VmRSS", static_cast<long>(m_game.pid()));
}

std::string GameProcess::output() const {
    return m_dir.read("game-output.txt");
}

std::string GameProcess::describe() {
    // describeEnd() is const and cannot update the recorded state, so running() is called first to
    // notice an end since the last look.
    m_game.running();
    return "the game: " + m_game.describeEnd() + "; window " + std::to_string(m_window) +
           "; it printed:\n" + output();
}

// A game still running at the time limit is not killed here; it also gives -1 and is left to the
// destructor.
int GameProcess::quitWithEscape() {
    if (!key("Escape")) {
        return -1;
    }
    return m_game.waitForExit(EXIT_SECONDS);
}

}  // namespace ovtest
