// libFuzzer target: any bytes read as a recording. The reader must never crash, leak or
// hang; every step it accepts must be one the input manager can send (known key codes and
// buttons, finite pointer positions, a window close only last), and the steps it accepts,
// written again, must read back whole and the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/loop/RecordingFormat.h"

namespace {

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

void checkStep(const ov::StepRecord& step) {
    for (std::size_t i = 0; i < step.events.size(); ++i) {
        const ov::InputEvent& event = step.events[i];
        check(event.kind != ov::InputEvent::CLOSE || i + 1 == step.events.size());
        check(std::isfinite(event.position.getX()) && std::isfinite(event.position.getY()) &&
              std::isfinite(event.delta));
        if (event.kind == ov::InputEvent::KEYBOARD) {
            check(event.code >= 0 && event.code < ov::KEY_CODE_COUNT);
        }
        if (event.kind == ov::InputEvent::MOUSE) {
            check(event.code >= -1 && event.code < ov::MOUSE_BUTTON_COUNT);
        }
    }
    check(step.heldButtons < (1u << ov::MOUSE_BUTTON_COUNT));
    check(std::isfinite(step.pointer.getX()) && std::isfinite(step.pointer.getY()));
}

bool sameStep(const ov::StepRecord& a, const ov::StepRecord& b) {
    if (a.events.size() != b.events.size() || a.heldKeys != b.heldKeys ||
        a.heldButtons != b.heldButtons || a.drawn != b.drawn || a.stopped != b.stopped ||
        a.focus != b.focus || a.switchScreen != b.switchScreen || a.pointerRead != b.pointerRead ||
        a.pointer.getX() != b.pointer.getX() || a.pointer.getY() != b.pointer.getY()) {
        return false;
    }
    for (std::size_t i = 0; i < a.events.size(); ++i) {
        const ov::InputEvent& x = a.events[i];
        const ov::InputEvent& y = b.events[i];
        if (x.kind != y.kind || x.action != y.action || x.code != y.code ||
            x.position.getX() != y.position.getX() || x.position.getY() != y.position.getY() ||
            x.delta != y.delta) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ov::Recording recording;
    std::string problem;
    const ov::RecordingRead read = ov::decodeRecording(bytes, recording, problem);
    check((read == ov::RecordingRead::WHOLE) == problem.empty());
    if (read == ov::RecordingRead::REFUSED) {
        check(recording.steps.size() == 0);
        return 0;
    }
    ov::headerMismatch(recording.header, ov::currentHeader(0, 120, 36, 1024, 768));

    // The steps checked while reading are the ones taken afterwards, one by one.
    const std::vector<ov::StepRecord> steps = ov::decodeSteps(recording.steps);
    check(steps.size() == recording.steps.size());
    std::string again = ov::encodeHeader(recording.header);
    ov::StepRecord previous;
    for (const ov::StepRecord& step : steps) {
        checkStep(step);
        again += ov::encodeStep(step, previous);
        previous = step;
    }
    ov::Recording reread;
    check(ov::decodeRecording(again, reread, problem) == ov::RecordingRead::WHOLE);
    const std::vector<ov::StepRecord> rereadSteps = ov::decodeSteps(reread.steps);
    check(rereadSteps.size() == steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        check(sameStep(rereadSteps[i], steps[i]));
    }
    return 0;
}
