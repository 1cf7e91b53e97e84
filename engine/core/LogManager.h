// The log: "orvane.log" in the working directory, truncated at start-up. Each message gets
// a header line with the time of day and the game loop's step count, and is dropped when
// its level is above the verbosity level.
#pragma once

#include <cstdarg>
#include <cstdio>

#include "engine/core/Manager.h"

#if defined(__GNUC__)
#define OV_PRINTF_FORMAT(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define OV_PRINTF_FORMAT(fmt, args)
#endif

namespace ov {

constexpr const char* LOGFILE_NAME = "orvane.log";

/// How much a message matters; a message is written when its level is at most the log's.
enum LogLevel {
    LOG_ALWAYS = 0,  // written whatever the verbosity
    LOG_ERROR = 1,   // errors and warnings: texts begin "ERROR: " or "WARNING: "
    LOG_INFO = 2,    // the life cycle and the settings; the game runs at this level
    LOG_TIMING = 3,  // the game loop's timing, every step
    LOG_DETAIL = 4,  // every object drawn, every frame
};

class LogManager : public Manager {
public:
    static LogManager& getInstance();
    ~LogManager() override;

    /// Opens (truncates) the log file. -1 when it cannot be opened.
    int startUp() override;
    /// Logs the shut-down and closes the file.
    void shutDown() override;

    /// Writes one message at `level` (a LogLevel). Returns the characters written, 0 when the level
    /// is filtered, -1 when the log is not started or the stream reports an error.
    int writeLog(int level, const char* format, ...) OV_PRINTF_FORMAT(3, 4);
    /// The same at level 0: always written while the log is started.
    int writeLog(const char* format, ...) OV_PRINTF_FORMAT(2, 3);

    void setLogLevel(int level);
    int getLogLevel() const { return m_logLevel; }
    void setFlush(bool flush);
    bool getFlush() const { return m_flush; }
    void setLogTime(bool logTime) { m_logTime = logTime; }
    void setLogStepCount(bool logStepCount) { m_logStepCount = logStepCount; }

private:
    LogManager();
    int writeMessage(int level, const char* format, va_list args);
    int writeHeader();

    std::FILE* m_logFile = nullptr;
    bool m_flush = false;
    bool m_logTime = true;
    bool m_logStepCount = true;
    int m_logLevel = LOG_INFO;
};

}  // namespace ov
