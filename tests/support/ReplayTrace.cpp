/*
 * Reduces a run of the game to text and finds where two runs part. comparableLog() and
 * sampleFrame() gather the messages and frame checksums, traceText() and parseTrace() turn a trace
 * into lines and back, and firstDifference() compares two of them. The text form holds one entry
 * per line, which is why messages are folded to a single line before they are stored.
 */
#include "tests/support/ReplayTrace.h"

#include <cstdio>
#include <sstream>

#include "engine/media/DisplayManager.h"
#include "tests/support/LogReader.h"

namespace ovtest {

namespace {

// The lines only a recording or a replay writes.
bool aboutRecording(const std::string& text) {
    // rfind from position 0 can match only at the start, so a message that mentions these words
    // later on is kept.
    return text.rfind("Recording the game to ", 0) == 0 ||
           text.rfind("Replaying the game from ", 0) == 0 || text.rfind("Replay ended at ", 0) == 0;
}

// The text between the first parenthesis and the step mark: "(57 Steps Elapsed)" gives "57". A
// header without both, in that order, gives "?", so its message still takes part in the
// comparison.
std::string stepOf(const std::string& header) {
    const std::size_t open = header.find('(');
    const std::size_t end = header.find(" Steps Elapsed)");
    return open == std::string::npos || end == std::string::npos || end < open
               ? "?"
               : header.substr(open + 1, end - open - 1);
}

// Line breaks become bars, because parseTrace() would take the rest of a broken message for an
// entry of its own.
std::string oneLine(std::string text) {
    for (char& c : text) {
        c = c == '\n' ? '|' : c;
    }
    return text;
}

std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(value));
    return text;
}

}  // namespace

std::vector<std::string> comparableLog(const std::string& logText) {
    std::vector<std::string> lines;
    for (const LogMessage& message : parseLog(logText)) {
        if (!aboutRecording(message.text)) {
            lines.push_back(stepOf(message.header) + ": " + oneLine(message.text));
        }
    }
    return lines;
}

std::uint32_t frameChecksum(const std::vector<ov::QueuedCell>& cells, float width, float height,
                            float cellWidth, float cellHeight) {
    std::uint32_t hash = 2166136261u;
    // Takes the value's four bytes lowest first by shifting, so the checksum does not depend on
    // the machine's byte order. The unsigned product wraps at 32 bits, as the hash requires.
    auto mix = [&hash](std::uint32_t value) {
        for (int byte = 0; byte < 4; ++byte) {
            hash = (hash ^ ((value >> (8 * byte)) & 0xffu)) * 16777619u;
        }
    };
    for (const ov::QueuedCell& cell : cells) {
        // A cell that only touches an edge is outside: at pixelX -8 with a width of 8 the sum is
        // 0, and the cell is skipped.
        if (cell.pixelX + cellWidth <= 0.0f || cell.pixelX >= width ||
            cell.pixelY + cellHeight <= 0.0f || cell.pixelY >= height) {
            continue;
        }
        // Positions count in sixteenths of a pixel, so 10.5 is mixed in as 168 and smaller
        // fractions are cut off. The step through int matters for cells partly left of or above
        // the window, since converting a negative float straight to unsigned is undefined.
        mix(static_cast<std::uint32_t>(static_cast<int>(cell.pixelX * 16.0f)));
        mix(static_cast<std::uint32_t>(static_cast<int>(cell.pixelY * 16.0f)));
        // Through unsigned char, a character above 127 gives the same value whether or not plain
        // char is signed.
        mix(static_cast<unsigned char>(cell.character));
        mix(static_cast<std::uint32_t>(cell.color));
    }
    return hash;
}

void sampleFrame(int step, ReplayTrace& trace) {
    if (step % SAMPLED_STEPS == 0) {
        const ov::DisplayManager& display = ov::DisplayManager::getInstance();
        trace.frames.emplace_back(step,
                                  frameChecksum(display.getPresentedCells(),
                                                static_cast<float>(display.getHorizontalPixels()),
                                                static_cast<float>(display.getVerticalPixels()),
                                                display.getCellWidth(), display.getCellHeight()));
    }
}

std::string traceText(const ReplayTrace& trace) {
    std::string text = "steps " + std::to_string(trace.steps) + "\n";
    for (const std::string& line : trace.log) {
        text += "log " + line + "\n";
    }
    for (const auto& frame : trace.frames) {
        text += "frame " + std::to_string(frame.first) + " " + hex(frame.second) + "\n";
    }
    return text;
}

// Entries are added to what `trace` already holds, so the caller passes an empty one. After a
// false return it keeps the entries read before the bad line.
bool parseTrace(const std::string& text, ReplayTrace& trace) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("log ", 0) == 0) {
            trace.log.push_back(line.substr(4));
            continue;
        }
        int step = 0;
        unsigned checksum = 0;
        if (std::sscanf(line.c_str(), "steps %d", &trace.steps) == 1) {
            continue;
        }
        // Whatever is neither a log nor a steps line must be a complete frame line; a blank line
        // is therefore refused too.
        if (std::sscanf(line.c_str(), "frame %d %x", &step, &checksum) != 2) {
            return false;
        }
        trace.frames.emplace_back(step, checksum);
    }
    return true;
}

std::string firstDifference(const ReplayTrace& expected, const ReplayTrace& actual) {
    std::string report;
    if (expected.steps != actual.steps) {
        report += "the game ran " + std::to_string(actual.steps) + " steps, not " +
                  std::to_string(expected.steps) + "\n";
    }
    // Runs to the end of the longer log, so a message that only one run has is reported against
    // "(nothing)". Only the first difference is told.
    for (std::size_t i = 0; i < expected.log.size() || i < actual.log.size(); ++i) {
        const std::string want = i < expected.log.size() ? expected.log[i] : "(nothing)";
        const std::string got = i < actual.log.size() ? actual.log[i] : "(nothing)";
        if (want != got) {
            report += "the log parts at message " + std::to_string(i) + ": expected \"" + want +
                      "\", got \"" + got + "\"\n";
            break;
        }
    }
    for (std::size_t i = 0; i < expected.frames.size() || i < actual.frames.size(); ++i) {
        // Reached only when all frames before this one agree, so a differing frame is reported
        // ahead of a difference in number.
        if (i >= expected.frames.size() || i >= actual.frames.size()) {
            report += "the runs sampled a different number of frames (" +
                      std::to_string(expected.frames.size()) + " expected, " +
                      std::to_string(actual.frames.size()) + " got)\n";
            break;
        }
        // The pairs compare step and checksum, so the same picture sampled at another step also
        // differs.
        if (expected.frames[i] != actual.frames[i]) {
            report += "the frame of step " + std::to_string(expected.frames[i].first) +
                      " differs (expected " + hex(expected.frames[i].second) + " at step " +
                      std::to_string(expected.frames[i].first) + ", got " +
                      hex(actual.frames[i].second) + " at step " +
                      std::to_string(actual.frames[i].first) + ")\n";
            break;
        }
    }
    return report;
}

}  // namespace ovtest
