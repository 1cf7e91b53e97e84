// A stand-in for a game in the loop's tests: in each step it spends the given time on the
// fake clock, may run an action, and records which steps it saw and in which it was drawn.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Events.h"
#include "engine/loop/GameManager.h"
#include "engine/world/ViewObject.h"
#include "tests/support/FakeTimeSource.h"

namespace ovtest {

class StepScript : public ov::ViewObject {
public:
    explicit StepScript(FakeTimeSource& time) : m_time(time) {}

    int handleEvent(const ov::Event* event) override {
        if (event->getType() != ov::STEP_EVENT) {
            return 0;
        }
        const int step = static_cast<const ov::EventStep*>(event)->getStepCount();
        stepEvents.push_back(step);
        EXPECT_EQ(step, ov::GameManager::getInstance().getStepCount());
        if (work.count(step) != 0) {
            m_time.advance(work[step]);
        }
        if (actions.count(step) != 0) {
            actions[step]();
        }
        return 1;
    }
    int draw() override {
        drawnSteps.push_back(ov::GameManager::getInstance().getStepCount());
        return 0;
    }

    std::map<int, int> work;  // step -> ms spent
    std::map<int, std::function<void()>> actions;
    std::vector<int> stepEvents;
    std::vector<int> drawnSteps;

private:
    FakeTimeSource& m_time;
};

}  // namespace ovtest
