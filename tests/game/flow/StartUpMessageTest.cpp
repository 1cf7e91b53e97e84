// What the player reads when the game cannot start: for every failure, the message box's
// text on Windows (the folder, the system's reason, what to do) and the one line elsewhere.
#include "game/flow/StartUpMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ov::StartUpFailure;

// One failure with the reason handed in and the fragments that must turn up in each form of the
// message. Fragments rather than whole texts, so wording between them can change without breaking
// a row.
struct Case {
    StartUpFailure failure;
    std::string reason;
    std::vector<std::string> onWindows;  // each in the message box
    std::vector<std::string> elsewhere;  // each in the line
};

const std::string FOLDER = "C:\\Games\\zavronis-1.0.0";

// Looks for each part on its own, in no particular order. EXPECT lets the loop go on, so one run
// reports every missing part along with the full message.
void expectHolds(const std::string& message, const std::vector<std::string>& parts) {
    for (const std::string& part : parts) {
        EXPECT_NE(message.find(part), std::string::npos) << "'" << part << "' in:\n" << message;
    }
}

}  // namespace

TEST(StartUpMessage, SaysWhyAndWhatToDoForEveryFailure) {
    // Nothing walks the enum itself, so a new failure is tested only once it has a row here. The
    // rows with an empty reason expect the sentence to close without brackets: "cannot open its
    // window." against "cannot open its window (DISPLAY is not set)".
    const std::vector<Case> cases = {
        {StartUpFailure::LOG_FILE,
         "Permission denied",
         {"orvane.log", FOLDER + " (Permission denied)",
          "This folder is read-only: move the ZAVRONIS folder to one you can write, such as "
          "Documents"},
         {"zavronis: cannot write the log orvane.log in " + FOLDER + " (Permission denied)",
          "a folder you can write"}},
        {StartUpFailure::FONT,
         "No such file or directory",
         {"ov-font.ttf", FOLDER + " (No such file or directory)",
          "Unpack the whole zip and start zavronis.exe from its folder."},
         {"zavronis: cannot read the font ov-font.ttf in " + FOLDER, "its run directory"}},
        {StartUpFailure::NO_DISPLAY,
         "DISPLAY is not set",
         {"cannot open its window (DISPLAY is not set)"},
         {"zavronis: cannot open the window: DISPLAY is not set", "a graphical session"}},
        {StartUpFailure::WINDOW,
         "",
         {"cannot open its window.", "orvane.log", FOLDER},
         {"zavronis: cannot open the window; orvane.log in " + FOLDER}},
        {StartUpFailure::NO_TERMINAL,
         "standard output is not a terminal",
         {"cannot draw in a terminal (standard output is not a terminal)",
          "without ORVANE_DISPLAY=terminal"},
         {"zavronis: cannot draw in the terminal: standard output is not a terminal",
          "a terminal of 120 x 36 or more"}},
        {StartUpFailure::OTHER,
         "",
         {"cannot start its engine", "orvane.log", FOLDER},
         {"zavronis: cannot start; orvane.log in " + FOLDER + " says why"}},
    };
    for (const Case& test : cases) {
        // All rows share the expectations below; the trace adds the failure's number to tell which
        // row broke.
        SCOPED_TRACE(static_cast<int>(test.failure));
        const ov::StartUpProblem problem{test.failure, test.reason};
        // The last argument picks the form: true for the message box, false for the single line.
        expectHolds(startUpMessage(problem, FOLDER, true), test.onWindows);
        const std::string line = startUpMessage(problem, FOLDER, false);
        expectHolds(line, test.elsewhere);
        // The fragment search would pass over a line break, even a trailing one, so it is checked
        // separately.
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
}

TEST(StartUpMessage, TheLineStaysOneLineWhateverTheFolderIsCalled) {
    const ov::StartUpProblem problem{StartUpFailure::FONT, "No such file or directory"};
    const std::string line = startUpMessage(problem, "/tmp/two\nlines\x1b[2J", false);
    // The line break and the escape byte each become one question mark, while the printable "[2J"
    // after the escape stays.
    EXPECT_NE(line.find("/tmp/two?lines?[2J"), std::string::npos) << line;
}
