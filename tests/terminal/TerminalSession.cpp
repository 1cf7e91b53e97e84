/*
 * Runs a program on a pseudo-terminal and keeps its screen in libvterm. Output flows through pump,
 * which reads the master side, stores the bytes and feeds them to libvterm, whose callbacks record
 * modes and send replies. Input goes the other way: libvterm encodes keys, the mouse and the
 * focus, and writeMaster passes the bytes on. The screen does not follow the program by itself, so
 * a read shows what the last pump brought in. Once the program's end has been collected, m_ended
 * keeps its process id from being waited for or signalled again.
 */
#include "tests/terminal/TerminalSession.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "tests/support/TiedChild.h"

namespace fs = std::filesystem;

namespace ovtest {

namespace {

const char* const ERRORS_FILE = "stderr.txt";

void outputCallback(const char* bytes, std::size_t size, void* user) {
    static_cast<TerminalSession*>(user)->onOutput(bytes, size);
}

int propertyCallback(VTermProp property, VTermValue* value, void* user) {
    const VTermValueType type = vterm_get_prop_type(property);
    // A property that is neither a boolean nor a number is passed on as 0; onProperty ignores
    // those it does not track.
    const int number = type == VTERM_VALUETYPE_BOOL  ? value->boolean
                       : type == VTERM_VALUETYPE_INT ? value->number
                                                     : 0;
    static_cast<TerminalSession*>(user)->onProperty(property, number);
    return 1;
}

// The slots go by position: the fourth is the one libvterm calls when a terminal property changes.
const VTermScreenCallbacks SCREEN_CALLBACKS = {nullptr, nullptr, nullptr, propertyCallback,
                                               nullptr, nullptr, nullptr, nullptr};

void appendUtf8(std::uint32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        // For example U+2588 becomes e2 96 88: the top 4 bits, then two groups of 6 bits, each
        // marked with 0x80.
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

bool sameMode(const termios& a, const termios& b) {
    // Compared field by field, so that padding and the line speeds do not count.
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace

bool copyGame(const std::string& to, const std::string& from) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
        const std::string name = entry.path().filename().string();
        if (name != "leaderboard.txt" && name != "orvane.log") {
            // There is no overwrite option, so a file already in `to` under the same name makes
            // the copy fail.
            fs::copy(entry.path(), fs::path(to) / name, fs::copy_options::recursive, error);
        }
        if (error) {
            return false;
        }
    }
    // A folder that cannot be opened gives an empty loop, so its error is seen only here.
    return !error;
}

TerminalSession::TerminalSession(int columns, int rows, const std::string& folder)
    : m_audio(m_dir.path()), m_columns(columns), m_rows(rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    // The first failure ends the setup with m_ready false and m_vterm and m_screen null, so a
    // caller must check ready() before using the screen or the keyboard. The mode is taken here,
    // before any program can change it, for modeAsFound.
    if (!copyGame(m_dir.path(), folder) ||
        openpty(&m_master, &m_slave, nullptr, nullptr, &size) != 0 ||
        tcgetattr(m_slave, &m_foundMode) != 0) {
        return;
    }
    // Without O_NONBLOCK the read loop in pump would hang once the output is drained.
    // Close-on-exec keeps the master out of the program, which would otherwise hold its own
    // terminal open after hangUp.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    fcntl(m_master, F_SETFD, FD_CLOEXEC);
    m_vterm = vterm_new(rows, columns);
    vterm_set_utf8(m_vterm, 1);
    vterm_output_set_callback(m_vterm, outputCallback, this);
    m_screen = vterm_obtain_screen(m_vterm);
    // The callbacks are set before the reset, so that the properties it sets reach the session
    // too.
    vterm_screen_set_callbacks(m_screen, &SCREEN_CALLBACKS, this);
    vterm_screen_enable_altscreen(m_screen, 1);
    vterm_screen_reset(m_screen, 1);
    m_ready = true;
}

TerminalSession::~TerminalSession() {
    if (m_pid > 0 && !m_ended) {
        // SIGKILL cannot be caught, so the blocking wait that follows comes to an end and leaves
        // no zombie.
        kill(m_pid, SIGKILL);
        reap(0);
    }
    if (m_vterm != nullptr) {
        vterm_free(m_vterm);
    }
    if (m_master >= 0) {
        close(m_master);
    }
    if (m_slave >= 0) {
        close(m_slave);
    }
}

bool TerminalSession::start(const std::vector<std::string>& argv, const Environment& environment) {
    // m_ended changes only when the end is collected, so call waitForExit or running before
    // starting another program in the same session.
    if (!m_ready || argv.empty() || (m_pid > 0 && !m_ended)) {
        return false;
    }
    std::vector<char*> args = execArguments(argv);
    const std::string errors = m_dir.path() + "/" + ERRORS_FILE;
    const pid_t child = forkTiedChild(SIGKILL);
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        // Only a session leader without a controlling terminal can take one, so setsid comes
        // first. With it the program gets the terminal's signals, such as those for Ctrl-C, a
        // resize or a hang-up.
        if (setsid() < 0 || ioctl(m_slave, TIOCSCTTY, 0) != 0) {
            _exit(126);
        }
        // Appending keeps what an earlier program in this session wrote to the file.
        const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (err < 0 || dup2(m_slave, STDIN_FILENO) < 0 || dup2(m_slave, STDOUT_FILENO) < 0 ||
            dup2(m_errorsShown ? m_slave : err, STDERR_FILENO) < 0) {
            _exit(126);
        }
        close(m_slave);
        close(err);
        // A test that crashes the program on purpose leaves no core file.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        unsetenv("DISPLAY");
        setenv("TERM", "xterm-256color", 1);
        setenv("ORVANE_DISPLAY", "terminal", 1);
        unsetenv("COLORTERM");
        // Applied last, so a test can override or remove any of the settings above.
        for (const auto& variable : environment) {
            if (variable.second.empty()) {
                unsetenv(variable.first.c_str());
            } else {
                setenv(variable.first.c_str(), variable.second.c_str(), 1);
            }
        }
        execvp(args[0], args.data());
        // Reached only when execvp fails. The parent's start has returned true by then, so the
        // failure shows as exit code 127 from waitForExit; 126 means the terminal or the streams
        // could not be set up. _exit skips the exit handlers and stream buffers copied from the
        // test.
        _exit(127);
    }
    m_pid = child;
    m_ended = false;
    m_status = 0;
    return true;
}

bool TerminalSession::startGame(long seed, const Environment& environment) {
    Environment all = {{"ZAVRONIS_SEED", std::to_string(seed)}};
    // The caller's variables follow the seed, and start sets them in order, so a ZAVRONIS_SEED
    // among them wins.
    all.insert(all.end(), environment.begin(), environment.end());
    return start({"./zavronis"}, all);
}

void TerminalSession::pump(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The body runs before the time is checked, so pump(0.0) still takes one look at the output.
    do {
        pollfd ready{m_master, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              end - std::chrono::steady_clock::now())
                              .count();
        // A time already past is clamped to 0, since poll takes a negative timeout as no limit.
        // After hangUp the descriptor is -1, which poll skips, so this simply waits.
        if (poll(&ready, 1, left > 0 ? static_cast<int>(left) : 0) > 0) {
            char buffer[65536];
            ssize_t got = 0;
            while ((got = read(m_master, buffer, sizeof buffer)) > 0) {
                m_output.append(buffer, static_cast<std::size_t>(got));
                vterm_input_write(m_vterm, buffer, static_cast<std::size_t>(got));
            }
            answerQueries();
        }
    } while (std::chrono::steady_clock::now() < end);
}

// The answers of a terminal that knows what libvterm does not, to the questions the program
// asked since the last look.
void TerminalSession::answerQueries() {
    auto asked = [this](const char* query) {
        return m_output.find(query, m_answered) != std::string::npos;
    };
    std::string answers;
    if (m_keyboardProtocol && asked("\x1b[?u")) {
        answers += "\x1b[?0u";
    }
    // The 2 in the reply says that the mode is known but not switched on.
    if (m_pixelWidth > 0 && asked("\x1b[?1016$p")) {
        answers += "\x1b[?1016;2$y";
    }
    if (m_pixelWidth > 0 && asked("\x1b[16t")) {
        // Height goes before width: cells of 10 x 20 pixels are reported as 6;20;10.
        answers +=
            "\x1b[6;" + std::to_string(m_pixelHeight) + ";" + std::to_string(m_pixelWidth) + "t";
    }
    // A query cut in two by the read is found whole next time.
    m_answered = m_output.size() > 16 ? m_output.size() - 16 : 0;
    if (!answers.empty()) {
        writeMaster(answers);
    }
}

void TerminalSession::answerPixelMouse(int width, int height) {
    m_pixelWidth = width;
    m_pixelHeight = height;
}

void TerminalSession::onOutput(const char* bytes, std::size_t size) {
    writeMaster(std::string(bytes, size));
}

void TerminalSession::onProperty(int property, int value) {
    if (property == VTERM_PROP_ALTSCREEN) {
        m_altScreen = value != 0;
    } else if (property == VTERM_PROP_CURSORVISIBLE) {
        m_cursorVisible = value != 0;
    } else if (property == VTERM_PROP_MOUSE) {
        m_mouseMode = value;
    }
}

void TerminalSession::writeMaster(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take just part of the bytes, so `done` marks where the next one goes on.
        const ssize_t written = write(m_master, bytes.data() + done, bytes.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
        } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
            // Any other error drops the rest silently, as after hangUp, when the descriptor is -1.
            return;
        } else {
            // Pumping also drains the program's output, so a program blocked on writing can get
            // back to reading its input.
            pump(0.005);  // the program reads no faster than its loop steps
        }
    }
}

void TerminalSession::send(const std::string& bytes) {
    writeMaster(bytes);
}

void TerminalSession::type(char32_t character, int modifiers) {
    // Nothing is returned here: libvterm hands the encoded bytes to outputCallback, which writes
    // them to the program.
    vterm_keyboard_unichar(m_vterm, character, static_cast<VTermModifier>(modifiers));
}

void TerminalSession::key(int vtermKey, int modifiers) {
    vterm_keyboard_key(m_vterm, static_cast<VTermKey>(vtermKey),
                       static_cast<VTermModifier>(modifiers));
}

void TerminalSession::mouseMove(int column, int row) {
    // libvterm takes the row first, unlike this class.
    vterm_mouse_move(m_vterm, row, column, VTERM_MOD_NONE);
}

void TerminalSession::mouseButton(int button, bool pressed) {
    vterm_mouse_button(m_vterm, button, pressed, VTERM_MOD_NONE);
}

void TerminalSession::focus(bool focused) {
    VTermState* state = vterm_obtain_state(m_vterm);
    if (focused) {
        vterm_state_focus_in(state);
    } else {
        vterm_state_focus_out(state);
    }
}

void TerminalSession::hangUp() {
    // The test's own copy of the other side goes too, or the terminal would stay.
    close(m_master);
    close(m_slave);
    // Keeps the destructor from closing the descriptors again; modeAsFound gives false from here
    // on.
    m_master = -1;
    m_slave = -1;
}

void TerminalSession::resize(int columns, int rows) {
    m_columns = columns;
    m_rows = rows;
    // The emulator changes size before the program is told, so that its redraw lands on a screen
    // of the new size.
    vterm_set_size(m_vterm, rows, columns);
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    // The kernel sends SIGWINCH to the terminal's foreground process group.
    ioctl(m_master, TIOCSWINSZ, &size);
}

std::string TerminalSession::line(int row) const {
    std::string text;
    for (int column = 0; column < m_columns; ++column) {
        appendUtf8(cell(column, row).character, text);
    }
    return text;
}

std::vector<std::string> TerminalSession::lines() const {
    std::vector<std::string> all;
    for (int row = 0; row < m_rows; ++row) {
        all.push_back(line(row));
    }
    return all;
}

ScreenCell TerminalSession::cell(int column, int row) const {
    VTermScreenCell raw{};
    ScreenCell cell;
    // A position off the screen gives the default cell, a space.
    if (vterm_screen_get_cell(m_screen, VTermPos{row, column}, &raw) == 0) {
        return cell;
    }
    // An empty cell holds 0 and is read as a space, so that columns stay in place in line. Only
    // the first code point is kept; combining marks are left out.
    cell.character = raw.chars[0] == 0 ? U' ' : raw.chars[0];
    // A colour may be a palette index, so it must be converted before its rgb members are read.
    vterm_screen_convert_color_to_rgb(m_screen, &raw.fg);
    vterm_screen_convert_color_to_rgb(m_screen, &raw.bg);
    cell.foreground = sf::Color(raw.fg.rgb.red, raw.fg.rgb.green, raw.fg.rgb.blue);
    cell.background = sf::Color(raw.bg.rgb.red, raw.bg.rgb.green, raw.bg.rgb.blue);
    return cell;
}

std::pair<int, int> TerminalSession::find(const std::string& text) const {
    // Rows are searched one at a time, so text that wraps onto the next row is not found.
    for (int row = 0; row < m_rows; ++row) {
        const std::string shown = line(row);
        const std::size_t at = shown.find(text);
        if (at != std::string::npos) {
            // Columns count characters: the line before the text may hold wider ones.
            int column = 0;
            for (std::size_t i = 0; i < at; ++i) {
                // Counts each byte that does not continue a UTF-8 character. With U+2588 and a
                // space before the text, `at` is 4 and the column is 2.
                column += (static_cast<unsigned char>(shown[i]) & 0xc0) != 0x80 ? 1 : 0;
            }
            return {column, row};
        }
    }
    return {-1, -1};
}

std::string TerminalSession::dump() const {
    std::string all;
    for (const std::string& row : lines()) {
        // The bars make blanks at the end of a row visible.
        all += "|" + row + "|\n";
    }
    return all;
}

bool TerminalSession::modeAsFound() const {
    termios now{};
    return m_slave >= 0 && tcgetattr(m_slave, &now) == 0 && sameMode(now, m_foundMode);
}

std::string TerminalSession::errors() const {
    return m_dir.read(ERRORS_FILE);
}

bool TerminalSession::reap(int options) {
    if (m_pid <= 0 || m_ended) {
        return m_ended;
    }
    int status = 0;
    // With 0 this blocks until the program ends; with WNOHANG it returns at once, and got is 0
    // while the program runs.
    const pid_t got = waitpid(m_pid, &status, options);
    if (got == m_pid && (WIFEXITED(status) || WIFSIGNALED(status))) {
        m_ended = true;
        m_status = status;
    } else if (got == m_pid) {
        m_status = status;  // stopped or continued
    }
    return m_ended;
}

bool TerminalSession::running() {
    return m_pid > 0 && !reap(WNOHANG);
}

int TerminalSession::waitForExit(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (running() && std::chrono::steady_clock::now() < end) {
        // Pumping while waiting keeps a program with much to write from blocking on a full
        // terminal and never ending.
        pump(0.02);
    }
    // Takes in what was written between the last read and the end.
    pump(0.0);
    if (!m_ended || !WIFEXITED(m_status)) {
        return -1;
    }
    return WEXITSTATUS(m_status);
}

int TerminalSession::endSignal() const {
    return m_ended && WIFSIGNALED(m_status) ? WTERMSIG(m_status) : 0;
}

bool TerminalSession::waitForStop(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        // WUNTRACED makes waitpid report stops as well. Each stop is reported once, so a second
        // call waits for a new one.
        if (m_ended || waitpid(m_pid, &status, WNOHANG | WUNTRACED) != m_pid) {
            pump(0.02);
            continue;
        }
        if (WIFSTOPPED(status)) {
            return true;
        }
        // This wait may collect the program's end instead, and reap could not collect it again, so
        // it is recorded here.
        m_ended = WIFEXITED(status) || WIFSIGNALED(status);
        m_status = status;
    }
    return false;
}

bool TerminalSession::sendSignal(int signal) {
    // running collects an end first, so the signal cannot go to a process id that has been given
    // up.
    return running() && kill(m_pid, signal) == 0;
}

std::string TerminalSession::describe() {
    std::string state = "running";
    // running comes first because it also brings m_status up to date.
    if (!running()) {
        state = WIFEXITED(m_status) ? "exit code " + std::to_string(WEXITSTATUS(m_status))
                                    : "killed by signal " + std::to_string(WTERMSIG(m_status));
    }
    return state + "\nscreen:\n" + dump() + "standard error:\n" + errors();
}

}  // namespace ovtest
