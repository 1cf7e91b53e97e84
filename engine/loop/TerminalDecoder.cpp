#include "engine/loop/TerminalDecoder.h"

#include "engine/media/InputCodes.h"

namespace ov {

namespace {

constexpr char ESC = '\x1b';
// An unfinished sequence is dropped after waiting this many reads, and anything that long
// without an end is no sequence of a terminal's.
constexpr int MAX_PENDING_READS = 8;
constexpr std::size_t MAX_SEQUENCE = 4096;

// The kitty keyboard protocol's numbers of the two Control keys.
constexpr int KITTY_LEFT_CONTROL = 57442;
constexpr int KITTY_RIGHT_CONTROL = 57448;
constexpr int CONTROL_MODIFIER = 4;

// The engine's key for a character (also the keyboard protocol's key numbers, which are
// the unshifted characters); -1 for none.
int keyForCharacter(int c) {
    if (c >= 'a' && c <= 'z') {
        return A + (c - 'a');
    }
    if (c >= 'A' && c <= 'Z') {
        return A + (c - 'A');
    }
    if (c == '0') {
        return NUM0;
    }
    if (c >= '1' && c <= '9') {
        return NUM1 + (c - '1');
    }
    switch (c) {
        case ' ':
            return SPACE;
        case '\r':
        case '\n':
            return RETURN;
        case '\t':
            return TAB;
        case 0x7f:
        case '\b':
            return BACKSPACE;
        case ESC:
            return ESCAPE;
        case ',':
            return COMMA;
        case '.':
            return PERIOD;
        case '/':
            return SLASH;
        case '`':
        case '~':
            return TILDE;
        case KITTY_LEFT_CONTROL:
            return LEFTCONTROL;
        case KITTY_RIGHT_CONTROL:
            return RIGHTCONTROL;
        default:
            return -1;
    }
}

// The number of a function key in the "CSI N ~" form; -1 for other keys.
int functionKey(int number) {
    switch (number) {
        case 11:
            return F1;
        case 12:
            return F2;
        case 13:
            return F3;
        case 14:
            return F4;
        case 15:
            return F5;
        case 17:
            return F6;
        case 18:
            return F7;
        case 19:
            return F8;
        case 20:
            return F9;
        case 21:
            return F10;
        case 23:
            return F11;
        case 24:
            return F12;
        default:
            return -1;
    }
}

// The key of a final byte after CSI or SS3: the arrows and F1 to F4; -1 for other finals.
int keyForFinal(char final) {
    switch (final) {
        case 'A':
            return UPARROW;
        case 'B':
            return DOWNARROW;
        case 'C':
            return RIGHTARROW;
        case 'D':
            return LEFTARROW;
        case 'P':
            return F1;
        case 'Q':
            return F2;
        case 'R':
            return F3;
        case 'S':
            return F4;
        default:
            return -1;
    }
}

// The parameters of a CSI sequence: fields between ';', each of subfields between ':';
// -1 for an empty one.
using Parameters = std::vector<std::vector<int>>;

Parameters parseParameters(const std::string& text) {
    Parameters fields(1, std::vector<int>(1, -1));
    for (const char c : text) {
        if (c == ';') {
            fields.emplace_back(1, -1);
        } else if (c == ':') {
            fields.back().push_back(-1);
        } else if (c >= '0' && c <= '9') {
            int& value = fields.back().back();
            value = value < 0 ? 0 : value;
            // Numbers a terminal sends are small; a longer one is clamped, not overflowed.
            value = value > 100000000 ? value : value * 10 + (c - '0');
        }
    }
    return fields;
}

int parameter(const Parameters& fields, std::size_t field, std::size_t sub, int fallback) {
    if (field >= fields.size() || sub >= fields[field].size() || fields[field][sub] < 0) {
        return fallback;
    }
    return fields[field][sub];
}

TerminalEvent keyEvent(int key, TerminalEvent::Phase phase) {
    TerminalEvent event;
    event.kind = TerminalEvent::KEY;
    event.key = key;
    event.phase = phase;
    return event;
}

TerminalEvent ofKind(TerminalEvent::Kind kind) {
    TerminalEvent event;
    event.kind = kind;
    return event;
}

// The keyboard protocol's event type (1 press, 2 repeat, 3 release) in the second field.
TerminalEvent::Phase phaseOf(const Parameters& fields) {
    switch (parameter(fields, 1, 1, 1)) {
        case 2:
            return TerminalEvent::REPEAT;
        case 3:
            return TerminalEvent::RELEASE;
        default:
            return TerminalEvent::PRESS;
    }
}

void addKey(int key, TerminalEvent::Phase phase, std::vector<TerminalEvent>& events) {
    if (key >= 0) {
        events.push_back(keyEvent(key, phase));
    }
}

// A mouse report's button byte (the SGR form's first number, or the X10 form's byte less
// 32) and position. `released` for the SGR form's final 'm'.
void addMouse(int code, int x, int y, bool released, std::vector<TerminalEvent>& events) {
    TerminalEvent event;
    event.kind = TerminalEvent::MOUSE;
    event.x = x;
    event.y = y;
    const int base = code & ~(4 | 8 | 16 | 32);  // without Shift, Meta, Control and motion
    if ((code & 64) != 0) {
        if (released || (base & 3) > 1) {
            return;  // the wheel has no releases; sideways turns are not the engine's
        }
        event.mouse = (base & 3) == 0 ? TerminalEvent::WHEEL_UP : TerminalEvent::WHEEL_DOWN;
    } else if ((code & 32) != 0) {
        event.mouse = TerminalEvent::MOVE;
    } else {
        // The terminal counts left, middle, right; the engine left, right, middle. The X10
        // form's release (3) does not say which button.
        static const int BUTTONS[4] = {LEFT, MIDDLE, RIGHT, -1};
        event.button = BUTTONS[base & 3];
        event.mouse =
            released || event.button < 0 ? TerminalEvent::BUTTON_UP : TerminalEvent::BUTTON_DOWN;
    }
    events.push_back(event);
}

// A key in the keyboard protocol's form "CSI code ; modifiers : type u".
void addProtocolKey(const Parameters& fields, std::vector<TerminalEvent>& events) {
    const int code = parameter(fields, 0, 0, -1);
    const int modifiers = parameter(fields, 1, 0, 1) - 1;
    const TerminalEvent::Phase phase = phaseOf(fields);
    if ((modifiers & CONTROL_MODIFIER) != 0 && (code == 'c' || code == 'z')) {
        if (phase == TerminalEvent::PRESS) {
            events.push_back(
                ofKind(code == 'c' ? TerminalEvent::INTERRUPT : TerminalEvent::SUSPEND));
        }
        return;
    }
    addKey(keyForCharacter(code), phase, events);
}

void interpretCsi(char marker, const std::string& parameters, const std::string& intermediates,
                  char final, std::vector<TerminalEvent>& events) {
    const Parameters fields = parseParameters(parameters);
    const int first = parameter(fields, 0, 0, -1);
    if (marker == '<' && (final == 'M' || final == 'm')) {
        addMouse(parameter(fields, 0, 0, 0), parameter(fields, 1, 0, 1), parameter(fields, 2, 0, 1),
                 final == 'm', events);
    } else if (marker == '?' && final == 'u') {
        events.push_back(ofKind(TerminalEvent::KEY_FLAGS));
    } else if (marker == '?' && final == 'y' && intermediates == "$") {
        TerminalEvent event = ofKind(TerminalEvent::MODE_REPORT);
        event.mode = first;
        event.state = parameter(fields, 1, 0, 0);
        events.push_back(event);
    } else if (marker != 0) {
        return;  // other answers (the device attributes) say nothing the game needs
    } else if (final == 't' && first == 6) {
        TerminalEvent event = ofKind(TerminalEvent::CELL_PIXELS);
        event.y = parameter(fields, 1, 0, 0);
        event.x = parameter(fields, 2, 0, 0);
        events.push_back(event);
    } else if ((final == 'I' || final == 'O') && parameters.empty()) {
        TerminalEvent event = ofKind(TerminalEvent::FOCUS);
        event.focused = final == 'I';
        events.push_back(event);
    } else if (final == 'u') {
        addProtocolKey(fields, events);
    } else if (final == '~' && first == 27) {
        // xterm's modifyOtherKeys form: "CSI 27 ; modifiers ; code ~".
        addKey(keyForCharacter(parameter(fields, 2, 0, -1)), TerminalEvent::PRESS, events);
    } else if (final == '~') {
        addKey(functionKey(first), phaseOf(fields), events);
    } else if (first <= 1) {
        addKey(keyForFinal(final), phaseOf(fields), events);
    }
}

std::size_t utf8Length(unsigned char lead) {
    return lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
}

}  // namespace

void TerminalDecoder::feed(const std::string& bytes, std::vector<TerminalEvent>& events) {
    std::string data;
    data.swap(m_pending);
    const bool waited = !data.empty();
    if (data.size() == 1 && data[0] == ESC) {
        // An Escape alone a whole read long: the key.
        events.push_back(keyEvent(ESCAPE, TerminalEvent::TAP));
        data.clear();
    }
    data += bytes;
    std::size_t at = 0;
    while (at < data.size()) {
        const std::size_t used = decodeOne(data, at, events);
        if (used == 0) {
            m_pending = data.substr(at);
            break;
        }
        at += used;
    }
    m_pendingReads = m_pending.empty() ? 0 : waited ? m_pendingReads + 1 : 1;
    if (m_pendingReads > MAX_PENDING_READS || m_pending.size() > MAX_SEQUENCE) {
        m_pending.clear();
        m_pendingReads = 0;
    }
}

// The number of bytes the thing at `at` takes, 0 when it is not complete yet.
std::size_t TerminalDecoder::decodeOne(const std::string& bytes, std::size_t at,
                                       std::vector<TerminalEvent>& events) const {
    const auto c = static_cast<unsigned char>(bytes[at]);
    if (c == ESC) {
        return decodeEscape(bytes, at, events);
    }
    if (c == 0x03) {
        events.push_back(ofKind(TerminalEvent::INTERRUPT));
        return 1;
    }
    if (c == 0x1a) {
        events.push_back(ofKind(TerminalEvent::SUSPEND));
        return 1;
    }
    if (c >= 0x80) {
        // A character of UTF-8 beyond ASCII: no key of the engine's.
        const std::size_t length = utf8Length(c);
        return at + length <= bytes.size() ? length : 0;
    }
    addKey(keyForCharacter(c), TerminalEvent::TAP, events);
    return 1;
}

std::size_t TerminalDecoder::decodeEscape(const std::string& bytes, std::size_t at,
                                          std::vector<TerminalEvent>& events) const {
    if (at + 1 >= bytes.size()) {
        return 0;
    }
    const char next = bytes[at + 1];
    if (next == '[') {
        return decodeCsi(bytes, at, events);
    }
    if (next == 'O') {
        // SS3: the cursor keys in application mode and F1 to F4.
        if (at + 2 >= bytes.size()) {
            return 0;
        }
        addKey(keyForFinal(bytes[at + 2]), TerminalEvent::PRESS, events);
        return 3;
    }
    if (next == ']' || next == 'P' || next == '_' || next == '^') {
        // A string (OSC, DCS, APC, PM) up to BEL or ST: nothing the game reads.
        for (std::size_t i = at + 2; i < bytes.size(); ++i) {
            if (bytes[i] == '\a') {
                return i + 1 - at;
            }
            if (bytes[i] == ESC && i + 1 < bytes.size() && bytes[i + 1] == '\\') {
                return i + 2 - at;
            }
        }
        return 0;
    }
    if (next == ESC) {
        events.push_back(keyEvent(ESCAPE, TerminalEvent::TAP));
        return 1;
    }
    // Alt with a key: the key.
    const std::size_t used = decodeOne(bytes, at + 1, events);
    return used == 0 ? 0 : used + 1;
}

std::size_t TerminalDecoder::decodeCsi(const std::string& bytes, std::size_t at,
                                       std::vector<TerminalEvent>& events) const {
    std::size_t i = at + 2;
    if (i < bytes.size() && bytes[i] == 'M') {
        // The X10 mouse form: three bytes after "CSI M", each less 32.
        if (i + 3 >= bytes.size()) {
            return 0;
        }
        const auto code = static_cast<unsigned char>(bytes[i + 1]);
        addMouse(code - 32, static_cast<unsigned char>(bytes[i + 2]) - 32,
                 static_cast<unsigned char>(bytes[i + 3]) - 32, false, events);
        return i + 4 - at;
    }
    char marker = 0;
    if (i < bytes.size() &&
        (bytes[i] == '<' || bytes[i] == '=' || bytes[i] == '>' || bytes[i] == '?')) {
        marker = bytes[i++];
    }
    std::string parameters;
    std::string intermediates;
    for (; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x30 && c <= 0x3f) {
            parameters += static_cast<char>(c);
        } else if (c >= 0x20 && c <= 0x2f) {
            intermediates += static_cast<char>(c);
        } else if (c >= 0x40 && c <= 0x7e) {
            interpretCsi(marker, parameters, intermediates, static_cast<char>(c), events);
            return i + 1 - at;
        } else {
            // Not a sequence after all: what came so far is dropped, the byte read anew.
            return i - at;
        }
    }
    return 0;
}

}  // namespace ov
