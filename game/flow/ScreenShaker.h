// The object the view follows. It rests at the world's centre; a "shake" event gives it a
// short run of velocities, which the view follows as a jolt, then the view is put back.
#pragma once

#include "engine/world/Object.h"

/// The shaker's velocity in the first four steps of a shake, in cells per step.
constexpr int SHAKE_STEPS = 4;
extern const ov::Vector SHAKE_PATTERN[SHAKE_STEPS];

class ScreenShaker : public ov::Object {
public:
    /// At half the boundary's size (its corner not added), still, drawing nothing.
    ScreenShaker();
    /// Starts a shake on "shake" (again from its first step if one runs) and plays it out on
    /// "ov::step"; 1 for those two, 0 for every other event.
    int handleEvent(const ov::Event* event) override;

    int getShakeStep() const { return m_shakeStep; }
    bool isShaking() const { return m_shaking; }

private:
    void settle();

    int m_shakeStep = 0;
    bool m_shaking = false;
};
