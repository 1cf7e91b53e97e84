// Writes a recording as the game goes: the header when it opens, then one record per step,
// flushed at once, so that a crash, Ctrl-C or SIGTERM leaves a file that replays up to its
// last whole step.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "engine/loop/RecordingFormat.h"
#include "engine/loop/StepRecord.h"

namespace ov {

class InputRecorder {
public:
    /// Creates (or truncates) the file at `path` and writes `header`. Check isOpen().
    InputRecorder(const std::string& path, const RecordingHeader& header);

    /// Whether the file was created and the header written.
    bool isOpen() const { return m_file != nullptr; }
    /// Why the last open or write failed, as the system says it ("No space left on
    /// device"); empty when nothing failed or the system gave no reason.
    const std::string& getFailure() const { return m_failure; }
    /// Appends one step and flushes it. -1 when the write fails (the file is then closed and
    /// the recording keeps the steps before).
    int writeStep(const StepRecord& step);
    const std::string& getPath() const { return m_path; }

private:
    int write(const std::string& bytes);

    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, FileCloser> m_file;
    std::string m_path;
    std::string m_failure;
    StepRecord m_previous;
};

}  // namespace ov
