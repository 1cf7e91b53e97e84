// A recording as the input source: each step gets the recorded input and the recorded
// decisions of the loop. The viewer's own keyboard and mouse, read from the display's input
// source, are ignored, except Escape and the window's close button, which end the replay.
#pragma once

#include <string>
#include <utility>

#include "engine/loop/InputSource.h"
#include "engine/loop/RecordingFormat.h"

namespace ov {

/// Recordings larger than this are refused unread (ten minutes take well under 1 MB).
constexpr std::size_t MAX_RECORDING_BYTES = 64u * 1024u * 1024u;

class ReplayInput : public InputSource {
public:
    explicit ReplayInput(RecordedSteps steps) : m_steps(std::move(steps)), m_at(m_steps.begin) {}

    /// Reads the recording at `path`, which must be a plain file (anything else is refused
    /// unopened: "is not a file"). Anything but WHOLE sets `problem` ("cannot be read (No
    /// such file or directory)", "step 12 is damaged (checksum)"); after DAMAGED the good
    /// steps are in `recording`.
    static RecordingRead load(const std::string& path, Recording& recording, std::string& problem);

    /// The viewer's input (the window's or the terminal's, not owned), watched for Escape and
    /// the close button; null watches nothing.
    void setViewer(InputSource* viewer) { m_viewer = viewer; }
    /// The next recorded step; false once the recording is over or the viewer ended it.
    bool read(StepRecord& step) override;
    /// Nothing: the recorded step already holds the answer, if the game asked then.
    void readPointer(StepInput&) override {}
    /// How many recorded steps have been given out.
    std::size_t getStepsPlayed() const { return m_next; }

private:
    bool viewerQuits();

    RecordedSteps m_steps;
    std::size_t m_at;  // the next step's record
    std::size_t m_next = 0;
    StepRecord m_previous;  // a record keeps the held keys and buttons only when they change
    InputSource* m_viewer = nullptr;
};

}  // namespace ov
