// Turns a step's input into engine keyboard and mouse events: the events in the order they
// came, then a "held" event for every key and button that is down. The loop hands it each
// step's input, read from an input source, and where the events go (the world); a closed
// window it reports back, and the loop ends the game. F11 switches between the configured
// window and fullscreen, and reaches the objects like any other key.
#pragma once

#include <functional>

#include "engine/core/Manager.h"
#include "engine/core/Vector.h"
#include "engine/media/InputCodes.h"
#include "engine/media/StepInput.h"

namespace sf {
class RenderWindow;
}

namespace ov {

class Event;

/// Where the pointer is now, read when an object asks during a step: the live window, or
/// the answer a replay recorded.
class PointerSource {
public:
    virtual ~PointerSource() = default;
    /// Sets `pointerRead` and `pointer` in this step's input.
    virtual void readPointer(StepInput& input) = 0;
};

class InputManager : public Manager {
public:
    /// Takes every engine event the input manager sends.
    using EventSink = std::function<void(const Event*)>;

    /// The one input manager, made on first use.
    static InputManager& getInstance();
    ~InputManager() override;

    /// Needs a started display manager (-1 otherwise); switches key repeat off.
    int startUp() override;
    /// Switches key repeat back on and forgets the pointer source.
    void shutDown() override;

    /// Sends one step's input to `sink`: the events, then the fullscreen switch if F11 was
    /// pressed, then the held keys and buttons (while the window has the focus). False when
    /// the window was closed: nothing after the close is sent. An empty input sends nothing.
    bool send(const StepInput& input, const EventSink& sink);
    /// Whether `key` (a KeyCode) is held in this step: the held state the step's KEY_DOWN
    /// events come from, so false while the window lacks the focus, and in a replay the
    /// recorded answer. False for a code that is no key.
    bool isKeyHeld(int key) const;
    /// Whether `button` (a MouseButton) is held in this step, as isKeyHeld tells for keys.
    bool isButtonHeld(int button) const;
    /// The input of the last send, with the pointer's place if anything asked for it since.
    const StepInput& getStepInput() const { return m_stepInput; }

    /// Answers getPointerPosition from now on (not owned); null: the pointer is outside.
    void setPointerSource(PointerSource* source) { m_pointerSource = source; }
    /// Where the pointer last moved, in cells; (0, 0) before the first move.
    Vector getLastPointerPosition() const { return m_pointer; }
    /// Where the pointer is now, in cells, whether or not it has moved: 0, or -1 (and
    /// `cells` unchanged) without a window or with the pointer outside it. Read once a step
    /// from the pointer source, so that a replay gives the recorded answer.
    int getPointerPosition(Vector& cells);

private:
    InputManager();
    bool sendEvents(const StepInput& input, const EventSink& sink);
    void sendHeld(const StepInput& input, const EventSink& sink) const;

    sf::RenderWindow* m_window = nullptr;
    PointerSource* m_pointerSource = nullptr;
    StepInput m_stepInput;
    Vector m_pointer;
};

}  // namespace ov
