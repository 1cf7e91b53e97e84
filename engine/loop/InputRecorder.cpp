#include "engine/loop/InputRecorder.h"

namespace ov {

InputRecorder::InputRecorder(const std::string& path, const RecordingHeader& header)
    : m_file(std::fopen(path.c_str(), "wb")), m_path(path) {
    if (m_file != nullptr) {
        write(encodeHeader(header));
    }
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
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file.get()) != bytes.size() ||
        std::fflush(m_file.get()) != 0) {
        m_file.reset();
        return -1;
    }
    return 0;
}

}  // namespace ov
