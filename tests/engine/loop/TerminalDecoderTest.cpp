// The terminal's byte sequences, as xterm-like terminals and the kitty keyboard protocol
// send them, read into keys, mouse reports, focus changes and answers; sequences cut by a
// read, a lone Escape, and bytes that are no sequence at all.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/loop/TerminalDecoder.h"
#include "engine/media/InputCodes.h"

using ov::TerminalDecoder;
using ov::TerminalEvent;

namespace {

// Feeds byte strings to a terminal decoder, one string for each read, and compares the events that
// come out, written as short text, with the text expected. A table of named cases runs through one
// parameterised test, each case with a decoder of its own, and two separate tests take an endless
// sequence and a huge number. The decoder keeps unfinished input from one read to the next, so
// where a case cuts its bytes into reads matters as much as the bytes themselves.
std::vector<TerminalEvent> decode(const std::vector<std::string>& reads) {
    TerminalDecoder decoder;
    std::vector<TerminalEvent> events;
    for (const std::string& bytes : reads) {
        decoder.feed(bytes, events);
    }
    return events;
}

// The events as short text: "A tap", "LEFT down 10,5", "focus out", "interrupt"...
std::string describe(const std::vector<TerminalEvent>& events) {
    // These two tables are indexed by the event's phase and mouse values, so their order must
    // match the numbering in TerminalEvent.
    static const char* const phases[] = {"tap", "press", "repeat", "release"};
    static const char* const mice[] = {"down", "up", "move", "wheel-up", "wheel-down"};
    std::string text;
    for (const TerminalEvent& event : events) {
        if (!text.empty()) {
            text += ", ";
        }
        switch (event.kind) {
            case TerminalEvent::KEY:
                text += "key" + std::to_string(event.key) + " " + phases[event.phase];
                break;
            // Buttons are written by number, and the numbering differs from the terminal's: SGR
            // code 2, the right button, becomes button1, and code 1, the middle one, becomes
            // button2. Motion, the wheel and an X10 release, which does not tell the button, are
            // expected with -1, even for motion with a button held.
            case TerminalEvent::MOUSE:
                text += "button" + std::to_string(event.button) + " " + mice[event.mouse] + " " +
                        std::to_string(event.x) + "," + std::to_string(event.y);
                break;
            case TerminalEvent::FOCUS:
                text += event.focused ? "focus in" : "focus out";
                break;
            case TerminalEvent::INTERRUPT:
                text += "interrupt";
                break;
            case TerminalEvent::SUSPEND:
                text += "suspend";
                break;
            case TerminalEvent::KEY_FLAGS:
                text += "key flags";
                break;
            case TerminalEvent::MODE_REPORT:
                text += "mode " + std::to_string(event.mode) + "=" + std::to_string(event.state);
                break;
            // The terminal answers with the height before the width, while the event holds the
            // width in x: the answer 6;20;10t is expected as "cell 10x20".
            case TerminalEvent::CELL_PIXELS:
                text += "cell " + std::to_string(event.x) + "x" + std::to_string(event.y);
                break;
        }
    }
    return text;
}

// Builds the expected text for one key in the form describe() writes, so the two have to change
// together. The default is "tap" because a plain byte reports no separate release.
std::string key(int code, const char* phase = "tap") {
    return "key" + std::to_string(code) + " " + phase;
}

// One row of the table. Each string in reads is one call of feed(), and an empty string is a read
// that brought no bytes, which is how time passes for the decoder.
struct Case {
    const char* name;
    std::vector<std::string> reads;
    std::string expected;
};

// googletest finds this overload through the type of its argument and prints the name in a
// failure, rather than the bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class TerminalDecoderCases : public testing::TestWithParam<Case> {};

TEST_P(TerminalDecoderCases, DecodesTheSequence) {
    // Comparing the whole text checks the number and order of the events as well; an empty
    // expected text means that no event may come out.
    EXPECT_EQ(describe(decode(GetParam().reads)), GetParam().expected);
}

// An Escape at the end of a read is held back until the next feed, even an empty one, since it may
// begin a sequence: one read gives nothing, a second gives the tap. In the keyboard protocol the
// modifier field is one plus a bit mask, and the number after the colon is 1 for press, 2 for
// repeat, 3 for release: 99;5:3u is C released with Ctrl (1 + 4). X10 reports add 32 to each
// value, so char(33 + 9) is column 10.
const Case CASES[] = {
    // Plain bytes: a key pressed and released at once.
    {"Letters", {"aZ"}, key(ov::A) + ", " + key(ov::Z)},
    {"DigitsAndSpace", {"0 9"}, key(ov::NUM0) + ", " + key(ov::SPACE) + ", " + key(ov::NUM9)},
    {"EnterAsCarriageReturn", {"\r"}, key(ov::RETURN)},
    {"BackspaceBothWays", {"\x7f\b"}, key(ov::BACKSPACE) + ", " + key(ov::BACKSPACE)},
    {"UnknownPrintableIgnored", {"#!"}, ""},
    {"Utf8CharacterIgnored",
     {"\xc3\xa9"
      "a"},
     key(ov::A)},
    {"ControlCInterrupts", {"\x03"}, "interrupt"},
    {"ControlZSuspends", {"\x1a"}, "suspend"},
    // The cursor and function keys, legacy forms.
    {"Arrows",
     {"\x1b[A\x1b[B\x1b[C\x1b[D"},
     key(ov::UPARROW, "press") + ", " + key(ov::DOWNARROW, "press") + ", " +
         key(ov::RIGHTARROW, "press") + ", " + key(ov::LEFTARROW, "press")},
    {"ApplicationModeArrow", {"\x1bOD"}, key(ov::LEFTARROW, "press")},
    {"ShiftedArrow", {"\x1b[1;2C"}, key(ov::RIGHTARROW, "press")},
    {"F11", {"\x1b[23~"}, key(ov::F11, "press")},
    {"F1BothForms", {"\x1bOP\x1b[11~"}, key(ov::F1, "press") + ", " + key(ov::F1, "press")},
    {"InsertIsNoKey", {"\x1b[2~"}, ""},
    // Escape: alone across a read, before another sequence, as Alt.
    {"LoneEscapeWaitsOneRead", {"\x1b", ""}, key(ov::ESCAPE)},
    {"EscapeNotYetDecided", {"\x1b"}, ""},
    {"EscapeThenKeyNextRead", {"\x1b", "a"}, key(ov::ESCAPE) + ", " + key(ov::A)},
    {"DoubleEscape", {"\x1b\x1b[A"}, key(ov::ESCAPE) + ", " + key(ov::UPARROW, "press")},
    {"AltLetterIsTheLetter", {"\x1bx"}, key(ov::X)},
    {"SequenceCutByARead", {"\x1b[2", "3~"}, key(ov::F11, "press")},
    {"UnfinishedSequenceDropped", {"\x1b[1;", "", "", "", "", "", "", "", "", "", "a"}, key(ov::A)},
    {"NotASequenceAfterAll", {"\x1b[1\x03"}, "interrupt"},
    {"OscStringSkipped", {"\x1b]11;rgb:0000/0000/0000\x1b\\a"}, key(ov::A)},
    // The kitty keyboard protocol: presses, repeats and releases, modifiers, Ctrl-C.
    {"ProtocolPressAndRelease",
     {"\x1b[97u\x1b[97;1:3u"},
     key(ov::A, "press") + ", " + key(ov::A, "release")},
    {"ProtocolRepeat", {"\x1b[98;1:2u"}, key(ov::B, "repeat")},
    {"ProtocolShiftedLetter", {"\x1b[122;2u"}, key(ov::Z, "press")},
    {"ProtocolEscapeEnterSpace",
     {"\x1b[27u\x1b[13u\x1b[32;1:3u"},
     key(ov::ESCAPE, "press") + ", " + key(ov::RETURN, "press") + ", " + key(ov::SPACE, "release")},
    {"ProtocolArrowRelease", {"\x1b[1;1:3D"}, key(ov::LEFTARROW, "release")},
    {"ProtocolF11Release", {"\x1b[23;1:3~"}, key(ov::F11, "release")},
    {"ProtocolControlKeys",
     {"\x1b[57442u\x1b[57448;5:3u"},
     key(ov::LEFTCONTROL, "press") + ", " + key(ov::RIGHTCONTROL, "release")},
    {"ProtocolControlC", {"\x1b[99;5u\x1b[99;5:3u"}, "interrupt"},
    {"ProtocolControlZ", {"\x1b[122;5u"}, "suspend"},
    // The mouse, SGR form: buttons, motion with and without a button, the wheel.
    {"SgrLeftPressAndRelease",
     {"\x1b[<0;10;5M\x1b[<0;10;5m"},
     "button0 down 10,5, button0 up 10,5"},
    {"SgrRightAndMiddle", {"\x1b[<2;1;1M\x1b[<1;1;1M"}, "button1 down 1,1, button2 down 1,1"},
    {"SgrMotion", {"\x1b[<35;120;36M\x1b[<32;3;4M"}, "button-1 move 120,36, button-1 move 3,4"},
    {"SgrWheel", {"\x1b[<64;2;2M\x1b[<65;2;2M"}, "button-1 wheel-up 2,2, button-1 wheel-down 2,2"},
    {"SgrWithModifiers", {"\x1b[<16;4;4M"}, "button0 down 4,4"},
    {"SgrSidewaysWheelIgnored", {"\x1b[<66;2;2M"}, ""},
    {"X10Form",
     {std::string("\x1b[M") + char(32) + char(33 + 9) + char(33 + 4)},
     "button0 down 10,5"},
    {"X10Release", {std::string("\x1b[M") + char(35) + char(33) + char(33)}, "button-1 up 1,1"},
    // Focus, and the answers to the display's questions.
    {"Focus", {"\x1b[O\x1b[I"}, "focus out, focus in"},
    {"KeyboardProtocolAnswer", {"\x1b[?0u"}, "key flags"},
    {"ModeAnswer", {"\x1b[?1016;2$y"}, "mode 1016=2"},
    {"CellSizeAnswer", {"\x1b[6;20;10t"}, "cell 10x20"},
    {"DeviceAttributesIgnored", {"\x1b[?62;22c"}, ""},
};

// The name of each case becomes part of the test's name, so it must be unique and keep to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sequences, TerminalDecoderCases, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(TerminalDecoder, AFloodWithoutAnEndIsDroppedNotKept) {
    TerminalDecoder decoder;
    std::vector<TerminalEvent> events;
    decoder.feed("\x1b]" + std::string(5000, 'x'), events);
    // The string opened by ESC ] never gets its terminator. Once the decoder has given it up it no
    // longer waits, so the next "a" is read as a key, and none of the dropped x bytes turns up as
    // one.
    EXPECT_FALSE(decoder.waiting());
    decoder.feed("a", events);
    EXPECT_EQ(describe(events), key(ov::A));
}

TEST(TerminalDecoder, AHugeNumberIsClampedNotOverflowed) {
    // The column is far too large for an int. Only the first 12 characters, "button0 down", are
    // compared, so the test does not fix the value the column is clamped to.
    EXPECT_EQ(describe(decode({"\x1b[<0;99999999999999999999;5M"})).substr(0, 12), "button0 down");
}

}  // namespace
