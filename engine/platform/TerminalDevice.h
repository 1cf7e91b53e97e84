// The terminal the program was started in, as the terminal display uses it: standard output
// takes the picture, standard input gives the keys and the mouse, in raw mode. What the
// display switched on is switched off again on every way out: close, a crash signal (the
// program then dies of it as before), and a suspend (Ctrl-Z or SIGTSTP), after which the
// display is told to set the terminal up again. The terminal going away (SIGHUP) asks the
// program to stop as SIGTERM does. POSIX only: on Windows open fails.
#pragma once

#include <string>

namespace ov {
namespace platform {

/// A terminal's size in cells, and its text area in pixels (0 when it does not say).
struct TerminalSize {
    int columns = 0;
    int rows = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
};

/// One program has one terminal: a second device does not open while one is open.
class TerminalDevice {
public:
    TerminalDevice() = default;
    /// Gives the terminal back, if still open.
    ~TerminalDevice();
    TerminalDevice(const TerminalDevice&) = delete;
    TerminalDevice& operator=(const TerminalDevice&) = delete;

    /// Whether the program has a terminal to take, changing nothing: false with `problem`
    /// set ("standard output is not a terminal", or that the system has none to give).
    static bool available(std::string& problem);
    /// Takes the terminal: raw mode, and the signal handlers that give it back. -1 with
    /// `problem` set when it cannot (see available); nothing has changed then.
    int open(std::string& problem);
    /// Writes the restore sequence and gives the terminal back in the mode it was found in,
    /// with the input that arrived meanwhile dropped; the handlers are removed.
    void close();
    bool isOpen() const { return m_open; }

    /// The bytes that switch off what the display switched on, written on every way out.
    /// Longer sequences than a few hundred bytes are cut.
    void setRestoreSequence(const std::string& bytes);
    /// Writes all of `bytes` to the terminal, with one write where it takes them at once.
    /// -1 when the terminal refuses them (it is gone).
    int write(const std::string& bytes);
    /// Appends what the terminal has sent, without waiting. -1 when it is gone.
    int read(std::string& into);
    /// The size now; false when the terminal does not say.
    bool size(TerminalSize& size) const;
    /// Whether the terminal changed its size (SIGWINCH) since the last call.
    bool takeResized();
    /// Whether the program went on after a stop since the last call: raw mode is back, and
    /// the screen may need drawing again.
    bool takeResumed();
    /// Whether the terminal was given back to the shell (a Ctrl-Z) since the last call: then
    /// whatever the display switched on must be sent again. Sent again to a terminal that
    /// still has it (a stop it did not see, a stray SIGCONT), the alternate screen would
    /// keep the game's cursor for the shell's prompt.
    bool takeGivenBack();
    /// Stops the program as Ctrl-Z does in a shell, the terminal given back first; returns
    /// once a shell continues it (at once when none can).
    void suspend();

private:
    bool m_open = false;
};

}  // namespace platform
}  // namespace ov
