/*
 * Writes levelled messages to one log file owned by a single instance. Both writeLog overloads
 * hand their arguments to writeMessage, which filters by level and then writes header, text and a
 * blank line. Messages get through only between startUp and shutDown; outside that span the result
 * is -1.
 */
#include "engine/core/LogManager.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "engine/core/StepCount.h"
#include "engine/platform/Platform.h"

namespace ov {

LogManager& LogManager::getInstance() {
    static LogManager instance;
    return instance;
}

LogManager::LogManager() {
    setType("LogManager");
}

LogManager::~LogManager() {
    if (m_logFile != nullptr) {
        std::fclose(m_logFile);
    }
}

int LogManager::startUp() {
    if (m_logFile == nullptr) {
        // Binary: the same "\n" line ends on every system, so a log reads the same anywhere.
        m_logFile = std::fopen(LOGFILE_NAME, "wb");
    }
    if (m_logFile == nullptr) {
        // Read errno before any other library call can overwrite the reason fopen left there.
        setStartUpProblem(StartUpFailure::LOG_FILE, std::strerror(errno));
        return -1;
    }
    // The started flag must be set first, since writeMessage refuses messages without it.
    Manager::startUp();
    writeLog(LOG_INFO, "LogManager started up!");
    return 0;
}

void LogManager::shutDown() {
    // Logged before the file closes and the flag drops, or the message would be refused.
    writeLog(LOG_INFO, "Shutting down LogManager...");
    if (m_logFile != nullptr) {
        std::fclose(m_logFile);
        // Null lets a later startUp reopen the file and keeps the destructor from closing it
        // twice.
        m_logFile = nullptr;
    }
    Manager::shutDown();
}

int LogManager::writeLog(int level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int written = writeMessage(level, format, args);
    va_end(args);
    return written;
}

int LogManager::writeLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int written = writeMessage(LOG_ALWAYS, format, args);
    va_end(args);
    return written;
}

void LogManager::setLogLevel(int level) {
    m_logLevel = level;
    // The new level already applies here: after setLogLevel(1) this message, at level 2, is itself
    // dropped.
    writeLog(LOG_INFO, "Set log verbosity level to %d.", level);
}

void LogManager::setFlush(bool flush) {
    m_flush = flush;
    writeLog(LOG_INFO, "Set log flushing state to %s.", flush ? "True" : "False");
}

int LogManager::writeHeader() {
    int written = std::fprintf(m_logFile, "[ ");
    if (m_logTime) {
        const std::tm local = platform::localTime(std::time(nullptr));
        written +=
            std::fprintf(m_logFile, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    }
    // Brackets go round the steps only when a time precedes them: "[ 09:05:07 (12 Steps Elapsed) -
    // LOGGED MESSAGE ]".
    if (m_logTime && m_logStepCount) {
        written += std::fprintf(m_logFile, " (");
    }
    if (m_logStepCount) {
        const long steps = elapsedSteps();
        written += std::fprintf(m_logFile, "%ld Steps Elapsed", steps);
    }
    if (m_logTime && m_logStepCount) {
        written += std::fprintf(m_logFile, ")");
    }
    if (m_logTime || m_logStepCount) {
        written += std::fprintf(m_logFile, " - ");
    }
    written += std::fprintf(m_logFile, "LOGGED MESSAGE ]\n");
    return written;
}

int LogManager::writeMessage(int level, const char* format, va_list args) {
    if (!isStarted() || m_logFile == nullptr) {
        return -1;
    }
    // Filtered messages cost nothing: the level is checked before anything is formatted.
    if (level > m_logLevel) {
        return 0;
    }
    int written = writeHeader();
    written += std::vfprintf(m_logFile, format, args);
    written += std::fprintf(m_logFile, "\n\n");
    if (m_flush) {
        std::fflush(m_logFile);
    }
    // Without flushing, buffered text may fail to reach the file only during a later call, so -1
    // can concern an earlier message.
    if (std::ferror(m_logFile)) {
        // Reported once: the indicator is cleared so that a later message that does get
        // through is not reported as failed too.
        std::clearerr(m_logFile);
        return -1;
    }
    return written;
}

}  // namespace ov
