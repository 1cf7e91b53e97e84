/*
 * Checks a game's log, given as a list of message texts, against the lines a complete run leaves.
 * Two fixed lists hold the expected start and end; wholeRunLogged() adds to the start list the
 * load messages found in the log itself, has inOrder() check the result, then compares the log's
 * tail line by line. Nothing is kept between calls, and a failed check carries its reason in the
 * returned result.
 */
#include "tests/e2e/GameLog.h"

#include <algorithm>

namespace ovtest {

// wholeRunLogged() inserts the loads at index 7, the place of "Starting Game Loop...", so adding
// or removing a line before that one means changing the index too.
std::vector<std::string> startUpLines() {
    return {"LogManager started up!",        "DisplayManager started up!",
            "WorldManager started up!",      "ResourceManager started up!",
            "All managers started.",         "Set log flushing state to True.",
            "Set log verbosity level to 2.", "Starting Game Loop...",
            "Set Game Over state to False."};
}

std::vector<std::string> shutDownLines() {
    return {"Set Game Over state to True.",  "Shutting down all managers...",
            "Shutting down InputManager...", "Shutting down DisplayManager...",
            "Shutting down WorldManager...", "Shutting down ResourceManager...",
            "Shutting down LogManager..."};
}

testing::AssertionResult inOrder(const std::vector<std::string>& texts,
                                 const std::vector<std::string>& expected) {
    std::size_t at = 0;
    for (const std::string& text : expected) {
        while (at < texts.size() && texts[at] != text) {
            ++at;
        }
        if (at == texts.size()) {
            return testing::AssertionFailure()
                   << "the log lacks \"" << text << "\" after the lines before it";
        }
        // Steps past the match, so one log line cannot serve two expected ones. With texts A, B, C
        // and expected A, C, `at` goes to 1, skips B and ends at 3.
        ++at;
    }
    return testing::AssertionSuccess();
}

std::vector<std::string> startingWith(const std::vector<std::string>& texts,
                                      const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& text : texts) {
        // A text shorter than the prefix compares unequal; an empty prefix matches every text.
        if (text.compare(0, prefix.size(), prefix) == 0) {
            found.push_back(text);
        }
    }
    return found;
}

testing::AssertionResult wholeRunLogged(const std::vector<std::string>& texts) {
    const std::vector<std::string> errors = startingWith(texts, "ERROR");
    if (!errors.empty()) {
        return testing::AssertionFailure() << "the log has an error: " << errors.front();
    }
    std::vector<std::string> start = startUpLines();
    std::vector<std::string> loads;
    for (const std::string& text : texts) {
        if (text == "Starting Game Loop...") {
            break;
        }
        // 20 is the length of the prefix, its last space included.
        if (text.compare(0, 20, "Successfully loaded ") == 0) {
            loads.push_back(text);
        }
    }
    if (startingWith(loads, "Successfully loaded sprite").size() != 28 ||
        startingWith(loads, "Successfully loaded sound").size() != 20) {
        return testing::AssertionFailure()
               << "before the game loop the log has "
               << startingWith(loads, "Successfully loaded sprite").size() << " sprite and "
               << startingWith(loads, "Successfully loaded sound").size()
               << " sound loads, not 28 and 20";
    }
    // The loads come between the verbosity line and the game loop's start.
    start.insert(start.begin() + 7, loads.begin(), loads.end());
    // The loads stand in log order, so one logged before the verbosity line fails here, unless the
    // same text comes again later.
    const testing::AssertionResult started = inOrder(texts, start);
    if (!started) {
        return started;
    }
    const std::vector<std::string> end = shutDownLines();
    // The size is tested first: stepping back seven messages from the end of a shorter list would
    // be undefined.
    if (texts.size() < end.size() ||
        !std::equal(end.begin(), end.end(), texts.end() - static_cast<long>(end.size()))) {
        return testing::AssertionFailure()
               << "the log does not end with the shut-down lines; "
               << "its last message is \"" << (texts.empty() ? "" : texts.back()) << "\"";
    }
    return testing::AssertionSuccess();
}

}  // namespace ovtest
