// A process that uses the log and nothing else. Its header's step count must come without
// the game loop: if writing a message made the game manager, that would make every other
// manager too (windows, fonts, input tables), and at exit the log would read the count from
// an instance already destroyed. This executable counts every C++ allocation, so that making
// any manager behind the log's back shows as allocations where there should be none.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/LogManager.h"
#include "tests/support/LogReader.h"
#include "tests/support/TempDir.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    void* memory = std::malloc(size > 0 ? size : 1);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

// GCC takes the free in a replaced operator delete for a mismatch with operator new; here the
// memory came from the malloc above.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

TEST(LogManagerAlone, TheFirstMessagesMakeNoOtherManager) {
    ovtest::TempDir dir;
    const long before = allocations;
    ov::LogManager& log = ov::LogManager::getInstance();
    const int started = log.startUp();  // writes the first message
    const int written = log.writeLog(1, "WARNING: only the log is here");
    const long made = allocations - before;
    log.shutDown();

    EXPECT_EQ(started, 0);
    EXPECT_GT(written, 0);
    EXPECT_EQ(made, 0);
    const auto messages = ovtest::readLog();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_NE(messages[1].header.find("(0 Steps Elapsed)"), std::string::npos)
        << messages[1].header;
}
