// Reads what an xterm-like terminal sends: keys (plain bytes, the escape sequences of the
// cursor and function keys, and the kitty keyboard protocol's CSI u with its event types),
// mouse reports in SGR form (1006) and the old X10 form, focus changes (1004), and the
// answers to the display's questions. A sequence cut off at the end of what has arrived
// waits for the rest. An Escape with nothing after it is the Escape key, told apart from the
// start of a sequence by the time it waits: terminals send a sequence in one piece, so an
// Escape still alone when the next read comes (a loop step later) was the key.
#pragma once

#include <string>
#include <vector>

namespace ov {

/// One thing the terminal said.
struct TerminalEvent {
    enum Kind {
        KEY,          // `key` (a KeyCode) and `phase`
        MOUSE,        // `button`, `mouse`, `x`, `y`
        FOCUS,        // `focused`
        INTERRUPT,    // Ctrl-C
        SUSPEND,      // Ctrl-Z
        KEY_FLAGS,    // the answer to the keyboard protocol's query: the terminal knows it
        MODE_REPORT,  // a DECRQM answer: `mode` and its `state`
        CELL_PIXELS,  // a cell's size in pixels: `x` wide, `y` high
    };
    /// How a key event counts: a press and its release at once (a terminal that reports no
    /// releases), or one of the keyboard protocol's three.
    enum Phase { TAP, PRESS, REPEAT, RELEASE };
    /// What a mouse report says.
    enum Mouse { BUTTON_DOWN, BUTTON_UP, MOVE, WHEEL_UP, WHEEL_DOWN };

    Kind kind = KEY;
    int key = -1;
    Phase phase = TAP;
    Mouse mouse = MOVE;
    int button = -1;  // a MouseButton; -1 for moves and wheel turns
    int x = 0;        // 1-based, as reported
    int y = 0;
    bool focused = true;
    int mode = 0;
    int state = 0;  // 0 unknown to the terminal, 1 set, 2 reset, 3 and 4 permanently so
};

class TerminalDecoder {
public:
    /// Decodes one read's `bytes` (empty when nothing came) after whatever waited from the
    /// read before, adding what they say to `events`. A lone Escape that waited is the
    /// Escape key; an unfinished sequence at the end waits for the next read, and is dropped
    /// when it has not finished after a few.
    void feed(const std::string& bytes, std::vector<TerminalEvent>& events);
    /// Whether bytes wait for the next read.
    bool waiting() const { return !m_pending.empty(); }

private:
    std::size_t decodeOne(const std::string& bytes, std::size_t at,
                          std::vector<TerminalEvent>& events) const;
    std::size_t decodeEscape(const std::string& bytes, std::size_t at,
                             std::vector<TerminalEvent>& events) const;
    std::size_t decodeCsi(const std::string& bytes, std::size_t at,
                          std::vector<TerminalEvent>& events) const;

    std::string m_pending;
    int m_pendingReads = 0;  // how many reads the bytes in m_pending have waited
};

}  // namespace ov
