// A program run in a real terminal for the terminal tests: a pseudo-terminal the test makes,
// whose screen a real terminal emulator library (libvterm) keeps, so that a test reads each
// cell's character and colours as a terminal would show them, and sends the byte sequences
// a terminal sends for keys, the mouse and the focus. The program runs in a fresh copy of the
// run directory with a wave-file audio device and no X display; it is killed by process id
// when the session goes. A session can also answer as a terminal that knows the kitty
// keyboard protocol or SGR-Pixels, which libvterm does not.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <SFML/Graphics/Color.hpp>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/AudioCapture.h"
#include "tests/support/TempDir.h"

struct VTerm;
struct VTermScreen;

namespace ovtest {

/// Bounds of the waits, generous for a loaded machine and the sanitizer build.
constexpr double TERMINAL_START_SECONDS = 60.0;
constexpr double TERMINAL_SCREEN_SECONDS = 60.0;

using Environment = std::vector<std::pair<std::string, std::string>>;

/// Copies the build's run directory with the game in it (no results, no log) into `to`, or
/// another program's folder `from`.
bool copyGame(const std::string& to, const std::string& from = OV_RUN_DIR);

/// One cell as the terminal shows it.
struct ScreenCell {
    char32_t character = U' ';
    sf::Color foreground;
    sf::Color background;
};

class TerminalSession {
public:
    /// A terminal of `columns` x `rows` and a copy of the run directory (or of `folder`);
    /// check ready().
    explicit TerminalSession(int columns = 120, int rows = 36,
                             const std::string& folder = OV_RUN_DIR);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    bool ready() const { return m_ready; }
    const TempDir& dir() const { return m_dir; }
    const AudioCapture& audio() const { return m_audio; }

    /// Starts `argv` (looked up in PATH; "./zavronis" for the game) as the terminal's
    /// session leader, in the folder, with TERM=xterm-256color, ORVANE_DISPLAY=terminal and
    /// no DISPLAY, then `environment` over that (an empty value removes the variable). Its
    /// standard error goes to a file of its own. False when it could not be started, or the
    /// program started before still runs (one that ended can be followed by another).
    bool start(const std::vector<std::string>& argv, const Environment& environment = {});
    /// Sends the program's standard error to the terminal too, as a shell's prompt needs;
    /// before start.
    void showErrors() { m_errorsShown = true; }
    /// The game, with ZAVRONIS_SEED set to `seed`.
    bool startGame(long seed, const Environment& environment = {});

    /// Reads what the program wrote and lets the terminal answer it, for about `seconds`.
    void pump(double seconds = 0.0);
    /// Pumps until `seen` holds for the screen, at most `seconds`: whether it did.
    template <typename Seen>
    bool waitFor(Seen seen, double seconds = TERMINAL_SCREEN_SECONDS);

    /// The screen's row `row` as text (UTF-8), and every row.
    std::string line(int row) const;
    std::vector<std::string> lines() const;
    /// The cell at (`column`, `row`), colours in RGB as the terminal shows them.
    ScreenCell cell(int column, int row) const;
    /// Where `text` first shows on the screen (column, row), or (-1, -1).
    std::pair<int, int> find(const std::string& text) const;
    bool shows(const std::string& text) const { return find(text).first >= 0; }
    /// The screen as lines, for failure messages.
    std::string dump() const;

    /// Sends bytes as the terminal's keyboard would.
    void send(const std::string& bytes);
    /// A character typed, or a key of libvterm's (VTermKey), as the terminal encodes it.
    void type(char32_t character, int modifiers = 0);
    void key(int vtermKey, int modifiers = 0);
    /// The pointer over the cell at (`column`, `row`), 0-based, and a button (1 left, 2
    /// middle, 3 right, 4 and 5 the wheel) pressed or released, as the terminal reports
    /// them in the mouse mode the program chose (nothing when it chose none).
    void mouseMove(int column, int row);
    void mouseButton(int button, bool pressed);
    /// The terminal's window gains or loses the focus (reported if the program asked).
    void focus(bool focused);
    /// The terminal goes away, as when its window is closed: the program's side hangs up.
    void hangUp();
    /// The terminal's new size, as a window resize gives it (SIGWINCH included).
    void resize(int columns, int rows);

    /// Answers the keyboard protocol's query, as kitty does, from now on.
    void answerKeyboardProtocol() { m_keyboardProtocol = true; }
    /// Answers as a terminal that knows SGR-Pixels, with cells of `width` x `height` pixels.
    void answerPixelMouse(int width, int height);

    /// What the program chose: the alternate screen, the cursor shown, libvterm's mouse mode
    /// (0 none, 3 every move).
    bool altScreen() const { return m_altScreen; }
    bool cursorVisible() const { return m_cursorVisible; }
    int mouseMode() const { return m_mouseMode; }
    /// Whether the terminal's mode (termios) is what it was before the program started.
    bool modeAsFound() const;
    /// Everything the program wrote.
    const std::string& output() const { return m_output; }
    /// What it wrote to its standard error.
    std::string errors() const;

    pid_t pid() const { return m_pid; }
    bool running();
    /// Waits at most `seconds` for the end (pumping meanwhile): its exit code, or -1 when it
    /// still runs or a signal ended it.
    int waitForExit(double seconds = 60.0);
    /// The signal that ended it, 0 when none did.
    int endSignal() const;
    /// Whether the program is stopped (Ctrl-Z), waiting at most `seconds` for it.
    bool waitForStop(double seconds = 30.0);
    bool sendSignal(int signal);
    /// "exit code N", "killed by signal N" or "running", with the screen and what the
    /// program wrote to standard error.
    std::string describe();

    /// The terminal's own callbacks (libvterm's C interface).
    void onOutput(const char* bytes, std::size_t size);
    void onProperty(int property, int value);

private:
    bool reap(int options);
    void answerQueries();
    void writeMaster(const std::string& bytes);

    TempDir m_dir;
    AudioCapture m_audio;
    int m_columns;
    int m_rows;
    int m_master = -1;
    int m_slave = -1;
    termios m_foundMode{};
    VTerm* m_vterm = nullptr;
    VTermScreen* m_screen = nullptr;
    pid_t m_pid = -1;
    bool m_ended = false;
    int m_status = 0;
    bool m_ready = false;
    std::string m_output;
    std::size_t m_answered = 0;  // how much of the output has been looked at for queries
    bool m_errorsShown = false;
    bool m_keyboardProtocol = false;
    int m_pixelWidth = 0;  // the cell size a SGR-Pixels terminal reports; 0: not one
    int m_pixelHeight = 0;
    bool m_altScreen = false;
    bool m_cursorVisible = true;
    int m_mouseMode = 0;
};

template <typename Seen>
bool TerminalSession::waitFor(Seen seen, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
        pump(0.02);
        if (seen(*this)) {
            return true;
        }
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

}  // namespace ovtest
