// Every wait of the end-to-end tests is on a condition, with a bound: a loaded machine makes
// it slower, never wrong.
#pragma once

#include <chrono>
#include <thread>

namespace ovtest {

/// Checks `done` every `poll` seconds until it holds, at most `seconds`: whether it held.
template <typename Done>
bool waitUntil(Done done, double seconds, double poll = 0.1) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) {
            return done();
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(poll));
    }
    return true;
}

}  // namespace ovtest
