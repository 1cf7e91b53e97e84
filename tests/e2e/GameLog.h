// What a whole run of the game leaves in its log, for the end-to-end tests: the start-up
// and shut-down lines of the managers and the entry, and checks on the order of messages.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ovtest {

/// The messages from the log's start to the game loop's first line, without the loads.
std::vector<std::string> startUpLines();
/// The messages from the game-over flag to the log's end.
std::vector<std::string> shutDownLines();

/// Whether `expected` appear in `texts` in this order (others may come between).
testing::AssertionResult inOrder(const std::vector<std::string>& texts,
                                 const std::vector<std::string>& expected);

/// Whether the log of a run that was quitted holds the start-up lines, every one of the 28
/// sprite and 20 sound loads, the game loop's start and the shut-down lines, in this order,
/// with the shut-down lines last, and no message beginning "ERROR".
testing::AssertionResult wholeRunLogged(const std::vector<std::string>& texts);

/// The messages of `texts` that begin with `prefix`.
std::vector<std::string> startingWith(const std::vector<std::string>& texts,
                                      const std::string& prefix);

}  // namespace ovtest
