#include "engine/loop/ReplayInput.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace ov {

namespace {

// "cannot be read", with the system's reason when it gives one.
std::string unreadable(const std::error_condition& reason) {
    return reason ? "cannot be read (" + reason.message() + ")" : "cannot be read";
}

}  // namespace

RecordingRead ReplayInput::load(const std::string& path, Recording& recording,
                                std::string& problem) {
    // Looked at before it is opened: opening a FIFO without a writer would wait for ever,
    // and a folder or a device is no recording.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || status.type() == std::filesystem::file_type::not_found) {
        problem =
            unreadable(error ? error.default_error_condition()
                             : std::make_error_condition(std::errc::no_such_file_or_directory));
        return RecordingRead::REFUSED;
    }
    if (!std::filesystem::is_regular_file(status)) {
        problem = "is not a file";
        return RecordingRead::REFUSED;
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        problem = unreadable(std::generic_category().default_error_condition(errno));
        return RecordingRead::REFUSED;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0 || static_cast<std::uint64_t>(size) > MAX_RECORDING_BYTES) {
        problem = size < 0 ? "cannot be read" : "is too large for a recording";
        return RecordingRead::REFUSED;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(&bytes[0], size)) {
        problem = "cannot be read";
        return RecordingRead::REFUSED;
    }
    return decodeRecording(std::move(bytes), recording, problem);
}

bool ReplayInput::read(StepRecord& step) {
    // Every record was checked when the recording was read; the count stops at the last good one.
    if (viewerQuits() || m_next >= m_steps.count ||
        decodeStepRecord(m_steps.bytes, m_at, m_previous, step) != nullptr) {
        return false;
    }
    m_previous = step;
    ++m_next;
    return true;
}

bool ReplayInput::viewerQuits() {
    if (m_viewer == nullptr) {
        return false;
    }
    // Everything else the viewer does is dropped with the step.
    StepRecord viewer;
    m_viewer->read(viewer);
    for (const InputEvent& event : viewer.events) {
        if (event.kind == InputEvent::CLOSE ||
            (event.kind == InputEvent::KEYBOARD && event.code == ESCAPE &&
             event.action == KEY_PRESSED)) {
            return true;
        }
    }
    return false;
}

}  // namespace ov
