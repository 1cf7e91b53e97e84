/*
 * Encodes each step against the one before it and sends the bytes through a single write helper,
 * which flushes them or, on failure, keeps the system's reason and closes the file. Steps must
 * therefore arrive in play order.
 */
#include "engine/loop/InputRecorder.h"

#include <cerrno>
#include <system_error>

namespace ov {

namespace {

// The C library's reason for the last failure; it sets errno on every system we build for.
std::string systemReason() {
    return errno != 0 ? std::generic_category().message(errno) : std::string();
}

}  // namespace

InputRecorder::InputRecorder(const std::string& path, const RecordingHeader& header)
    : m_path(path) {
    // Cleared first, so that systemReason() cannot report an error left by an earlier call.
    errno = 0;
    m_file.reset(std::fopen(path.c_str(), "wb"));
    if (m_file == nullptr) {
        m_failure = systemReason();
        return;
    }
    write(encodeHeader(header));
}

int InputRecorder::writeStep(const StepRecord& step) {
    if (m_file == nullptr) {
        return -1;
    }
    const int result = write(encodeStep(step, m_previous));
    m_previous = step;
    return result;
}

int InputRecorder::write(const std::string& bytes) {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file.get()) != bytes.size() ||
        std::fflush(m_file.get()) != 0) {
        m_failure = systemReason();
        m_file.reset();
        return -1;
    }
    return 0;
}

}  // namespace ov
