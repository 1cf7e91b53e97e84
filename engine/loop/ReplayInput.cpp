#include "engine/loop/ReplayInput.h"

#include <fstream>
#include <iterator>

namespace ov {

RecordingRead ReplayInput::load(const std::string& path, Recording& recording,
                                std::string& problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        problem = "cannot be read";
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
    return decodeRecording(bytes, recording, problem);
}

bool ReplayInput::read(StepRecord& step) {
    if (viewerQuits() || m_next >= m_steps.size()) {
        return false;
    }
    step = std::move(m_steps[m_next++]);
    return true;
}

bool ReplayInput::viewerQuits() {
    if (m_window == nullptr) {
        return false;
    }
    sf::Event event;
    bool quits = false;
    // Everything else the viewer does is dropped with the queue.
    while (m_window->pollEvent(event)) {
        quits = quits || event.type == sf::Event::Closed ||
                (event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::Escape);
    }
    return quits;
}

}  // namespace ov
