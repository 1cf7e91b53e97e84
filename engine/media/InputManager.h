// Turns a step's input into engine keyboard and mouse events: the events in the order they
// came, then a "held" event for every key and button that is down. The input comes from an
// input source: the live window (the default), or a replay. Closing the window ends the
// game; F11 switches between the configured window and fullscreen, and reaches the objects
// like any other key. When the window loses the focus, the buttons pressed in it are
// released: their release may happen in another program, and the game would wait for it
// forever.
#pragma once

#include <SFML/Graphics.hpp>

#include "engine/core/Manager.h"
#include "engine/core/Vector.h"
#include "engine/loop/InputSource.h"
#include "engine/loop/WindowInput.h"
#include "engine/media/InputCodes.h"
#include "engine/media/StepInput.h"

namespace ov {

class InputManager : public Manager {
public:
    /// The one input manager, made on first use.
    static InputManager& getInstance();
    ~InputManager() override;

    /// Needs a started display manager (-1 otherwise); switches key repeat off.
    int startUp() override;
    /// Switches key repeat back on.
    void shutDown() override;

    using EventSource = WindowInput::EventSource;

    /// The per-step poll: reads the step's input from the source and sends it: the events,
    /// then the fullscreen switch if F11 was pressed, then held keys and buttons. Does
    /// nothing without a window. When the source has no more input the game ends.
    void getInput();
    /// The same poll over any source of window events (tests feed hand-made ones).
    void getInput(const EventSource& nextEvent);
    /// What the last poll read (the recorder takes it from here).
    const StepInput& getStepInput() const { return m_stepInput; }

    /// Sends the engine events for one window event. False when it was a window close.
    bool translate(const sf::Event& event);
    /// Sends KEY_DOWN and PRESSED for every known key and button that is down now; nothing
    /// while the window does not have the focus.
    void sendHeld();

    /// A pixel of the window as a position in cells of the configured picture.
    Vector pixelToCells(int x, int y) const { return m_windowInput.pixelToCells(x, y); }

    /// Replaces the live keyboard and mouse state (tests); the system's is the default.
    void setLiveInput(LiveInput& live) { m_windowInput.setLiveInput(live); }
    /// Reads from `source` instead of the window (not owned); null goes back to the window.
    void setInputSource(InputSource* source);
    /// Where the pointer last moved, in cells; (0, 0) before the first move.
    Vector getLastPointerPosition() const { return m_pointer; }
    /// Where the pointer is now, in cells, whether or not it has moved: 0, or -1 (and
    /// `cells` unchanged) without a window or with the pointer outside it. Read once a step
    /// from the input source, so that a replay gives the recorded answer.
    int getPointerPosition(Vector& cells);

private:
    InputManager();
    // The engine events of one step's input; a window close ends the game and the sending.
    void send(const StepInput& input);
    bool sendEvents(const StepInput& input);
    void sendHeld(const StepInput& input) const;
    void sendKey(int key, KeyAction action) const;
    void sendMouse(int action, Vector position, int button, float delta = 0.0f) const;

    sf::RenderWindow* m_window = nullptr;
    WindowInput m_windowInput;
    InputSource* m_source = &m_windowInput;
    StepInput m_stepInput;
    Vector m_pointer;
};

}  // namespace ov
