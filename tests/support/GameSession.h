// The game's engine as the program entry sets it up, in a fresh folder of its own: the run
// directory's font, sprites and sounds copied in, the 120 x 36 window of 1024 x 768 pixels,
// the world's boundary and view, and every asset of the asset table loaded. The test makes
// the objects; step() then runs the game manager's own loop step on a fake clock, so no step
// is ever late and none waits.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Events.h"
#include "engine/core/Vector.h"
#include "engine/media/InputManager.h"
#include "tests/support/FakeTimeSource.h"
#include "tests/support/TempDir.h"

namespace ovtest {

class GameSession {
public:
    /// With `window` false no window is opened (drawing then queues nothing) and the input
    /// manager stays stopped; the log, world and resources start as in the game. The files
    /// named in `missing` (relative to the run directory, e.g. "sprites/spr_ammo.txt") are
    /// taken away before the assets are loaded.
    explicit GameSession(bool window = true, const std::vector<std::string>& missing = {});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Whether the run directory was copied and every manager started.
    bool ready() const { return m_ready; }
    const TempDir& dir() const { return m_dir; }

    /// One loop step of the game manager: the window's input, the step event, the world
    /// update, the drawing and the swap, whose shown frame FrameText then reads.
    void step();
    /// `count` steps.
    void steps(int count);
    /// Steps until `done` is true, at most `limit`; the steps taken, or -1.
    template <typename Done>
    int stepUntil(Done done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return i;
            }
            step();
        }
        return done() ? limit : -1;
    }
    /// Steps the loop has run so far.
    int stepCount() const;

    /// Sends a keyboard event to every object.
    static void key(ov::KeyCode key, ov::KeyAction action = ov::KEY_PRESSED);
    /// Sends a mouse event to every object.
    static void mouse(ov::MouseAction action, ov::Vector position = ov::Vector(),
                      int button = ov::LEFT, float scrollDelta = 0.0f);

private:
    TempDir m_dir;
    bool m_window;
    bool m_ready = false;
    FakeTimeSource m_time;
};

}  // namespace ovtest
