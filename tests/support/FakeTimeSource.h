// A clock that only moves when told to, and a sleep that advances it and records itself.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/TimeSource.h"

namespace ovtest {

class FakeTimeSource : public ov::TimeSource {
public:
    explicit FakeTimeSource(std::uint32_t start = 0) : m_now(start) {}

    std::uint32_t nowMs() override { return m_now; }
    void sleepMs(int ms) override {
        sleeps.push_back(ms);
        m_now += static_cast<std::uint32_t>(ms);
    }
    /// Time passing while the loop works.
    void advance(int ms) { m_now += static_cast<std::uint32_t>(ms); }

    std::vector<int> sleeps;

private:
    std::uint32_t m_now;
};

}  // namespace ovtest
