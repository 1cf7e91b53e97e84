// A player that looks at the world and decides each step's input, for recording the fixed
// game quickly and the same way every time: it starts a game from the title, aims at the
// enemies and fires in bursts, switches weapons and overloads now and then, gives up after
// a while so that the ship is lost, types its name and leaves from the table (or
// plays again, for a longer recording). Its own
// choices come from a generator of its own, so the game's rand sequence is untouched. It
// also makes some steps late on the fake clock, so the recording holds skipped draws.
#pragma once

#include <cstdint>
#include <string>

#include "engine/loop/InputSource.h"
#include "tests/support/FakeTimeSource.h"

class ScriptedPlayer : public ov::InputSource {
public:
    /// Name typed into the name entry.
    static constexpr const char* NAME = "REPLAY";

    /// Fights for at most `fightSteps` steps before it stops shooting; plays game after game
    /// until `totalSteps` have passed, then leaves from the table.
    ScriptedPlayer(ovtest::FakeTimeSource& time, int fightSteps, int totalSteps = 0)
        : m_time(time), m_fightSteps(fightSteps), m_totalSteps(totalSteps) {}

    bool read(ov::StepRecord& input) override;
    /// The pointer is always in the window, where the player last moved it.
    void readPointer(ov::StepInput& input) override;

private:
    void onTitle(ov::StepInput& input);
    void fight(ov::StepInput& input);
    int aim(ov::StepInput& input);
    void typeName(ov::StepInput& input);
    void onTable(ov::StepInput& input);
    // A key goes down in this step and up in the next.
    void tap(int key, ov::StepInput& input);
    void mouse(int action, int button, ov::StepInput& input);
    std::uint32_t choose(std::uint32_t range);

    ovtest::FakeTimeSource& m_time;
    int m_fightSteps;
    int m_totalSteps;
    int m_step = 0;
    int m_screenSteps = 0;  // steps on the current screen
    int m_screen = -1;
    int m_released = -1;  // the key tapped last step, released in this one
    bool m_firing = false;
    int m_overloaded = -1000;
    std::size_t m_typed = 0;
    ov::Vector m_pointer{60.0f, 10.0f};
    std::uint32_t m_random = 12345u;
};
