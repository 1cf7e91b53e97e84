// The terminal as an input source, beside the terminal display: what the terminal sent
// since the last step, decoded and put in engine terms. Keys count as in the window where
// the terminal reports their releases (the kitty keyboard protocol, asked for once the
// terminal says it knows it); elsewhere a key counts as pressed and released in the same
// step, and a key held down arrives as the terminal's own repeats, each a press and a
// release, so no held-key event comes from it. Mouse buttons are held from their press to
// their release, and the pointer is where the terminal last reported it. Losing the focus
// releases every held key and button, as in the window. Ctrl-C asks the game to stop as the
// signal does; Ctrl-Z suspends the game with the terminal given back.
#pragma once

#include <bitset>
#include <cstdint>

#include "engine/core/Vector.h"
#include "engine/loop/InputSource.h"
#include "engine/loop/TerminalDecoder.h"

namespace ov {

class TerminalDisplay;

class TerminalInput : public InputSource {
public:
    /// Reads what `display` (not owned) receives.
    explicit TerminalInput(TerminalDisplay& display) : m_display(display) {}

    /// What arrived since the last step. Always true: a terminal that is gone gives a close,
    /// which ends the game as the window's close button does.
    bool read(StepRecord& step) override;
    /// Takes the input of one read (tests feed byte sequences here).
    void take(const std::string& bytes, StepInput& input);
    /// Where the pointer was last reported, if on the grid.
    void readPointer(StepInput& input) override;

private:
    void onEvent(const TerminalEvent& event, StepInput& input);
    void onKey(const TerminalEvent& event, StepInput& input);
    void onMouse(const TerminalEvent& event, StepInput& input);
    void onFocus(bool focused, StepInput& input);
    void onAnswer(const TerminalEvent& event);
    void addKey(int key, KeyAction action, StepInput& input) const;
    void addMouse(MouseAction action, int button, float delta, StepInput& input) const;

    TerminalDisplay& m_display;
    TerminalDecoder m_decoder;
    std::bitset<KEY_CODE_COUNT> m_keysDown;  // pressed, by the keyboard protocol, not released
    std::uint8_t m_buttonsDown = 0;          // bit b for MouseButton b
    Vector m_pointer;
    bool m_pointerKnown = false;
    bool m_focused = true;
    bool m_pixelMouseKnown = false;  // the terminal said it knows SGR-Pixels
    bool m_gone = false;
};

}  // namespace ov
