/*
 * Cuts the log's text at its header lines and answers the tests' questions from the pieces. Each
 * query reads and parses the file again, so it sees only what has reached the file by then, and an
 * unreadable log counts as one without messages.
 */
#include "tests/support/LogReader.h"

#include "tests/support/TempDir.h"

namespace ovtest {

std::vector<LogMessage> parseLog(const std::string& logText) {
    static const std::string headerEnd = "LOGGED MESSAGE ]\n";
    std::vector<LogMessage> messages;
    std::size_t at = 0;
    while (at < logText.size()) {
        const std::size_t end = logText.find(headerEnd, at);
        if (end == std::string::npos) {
            break;
        }
        LogMessage message;
        // The - 1 leaves the header's line break out.
        message.header = logText.substr(at, end + headerEnd.size() - 1 - at);
        const std::size_t textStart = end + headerEnd.size();
        // A blank line ends a message only when "[ " follows it, so a message may hold blank lines
        // itself.
        std::size_t textEnd = logText.find("\n\n[ ", textStart);
        if (textEnd == std::string::npos) {
            // The last message has no header after it: a closing blank line is cut off, so
            // "Done\n\n" gives "Done".
            textEnd = logText.size() >= 2 && logText.compare(logText.size() - 2, 2, "\n\n") == 0
                          ? logText.size() - 2
                          : logText.size();
        }
        message.text = logText.substr(textStart, textEnd - textStart);
        messages.push_back(message);
        at = textEnd + 2;
    }
    return messages;
}

std::vector<LogMessage> readLog() {
    return parseLog(readFile("orvane.log"));
}

std::vector<std::string> logTexts() {
    std::vector<std::string> texts;
    for (const LogMessage& message : readLog()) {
        texts.push_back(message.text);
    }
    return texts;
}

bool logHas(const std::string& text) {
    for (const LogMessage& message : readLog()) {
        if (message.text == text) {
            return true;
        }
    }
    return false;
}

int logCountStartingWith(const std::string& prefix) {
    int count = 0;
    for (const LogMessage& message : readLog()) {
        if (message.text.compare(0, prefix.size(), prefix) == 0) {
            ++count;
        }
    }
    return count;
}

}  // namespace ovtest
