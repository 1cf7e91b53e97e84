// Reads the engine's log file back as its messages, without the header lines.
#pragma once

#include <string>
#include <vector>

namespace ovtest {

struct LogMessage {
    std::string
        header;  // the whole header line, e.g. "[ 14:03:22 (57 Steps Elapsed) - LOGGED MESSAGE ]"
    std::string text;  // the message, which may span several lines
};

/// Splits a log file's text into its messages, in order.
std::vector<LogMessage> parseLog(const std::string& logText);

/// The messages of "orvane.log" in the working directory.
std::vector<LogMessage> readLog();

/// Just the texts of the log's messages.
std::vector<std::string> logTexts();

/// True when some message of the log equals `text` exactly.
bool logHas(const std::string& text);

/// How many messages of the log begin with `prefix`.
int logCountStartingWith(const std::string& prefix);

}  // namespace ovtest
