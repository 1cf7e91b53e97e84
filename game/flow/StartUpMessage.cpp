/*
 * Builds the text for a failed start in one of two forms, each from its own switch over the
 * failure kind. Both forms weave in the working folder, and the system's reason where the case
 * uses it. The entry point at the end picks the form, and only the standard error form passes
 * through the control character filter.
 */
#include "game/flow/StartUpMessage.h"

#include "game/common/Field.h"

namespace {

using ov::StartUpFailure;

// " (reason)", or nothing when the system gave none.
std::string inBrackets(const std::string& reason) {
    return reason.empty() ? "" : " (" + reason + ")";
}

std::string forMessageBox(const ov::StartUpProblem& problem, const std::string& folder) {
    // Starts with a colon and ends with a blank line, so the text before it carries no full stop
    // and the advice after it starts a new paragraph. Folder "D:\Z" with reason "denied" gives
    // ":", then "D:\Z (denied)", then an empty line.
    const std::string where = ":\n" + folder + inBrackets(problem.reason) + "\n\n";
    switch (problem.failure) {
        case StartUpFailure::LOG_FILE:
            return "ZAVRONIS cannot write its log, orvane.log, in its folder" + where +
                   "This folder is read-only: move the ZAVRONIS folder to one you can write, such "
                   "as Documents, and start zavronis.exe there.";
        case StartUpFailure::FONT:
            return "ZAVRONIS cannot find its font, ov-font.ttf, in the folder it was started in" +
                   where + "Unpack the whole zip and start zavronis.exe from its folder.";
        // The folder comes last here, as the place of the log rather than the place of the fault,
        // so `where` does not fit.
        case StartUpFailure::NO_DISPLAY:
        case StartUpFailure::WINDOW:
            return "ZAVRONIS cannot open its window" + inBrackets(problem.reason) +
                   ".\n\norvane.log in its folder says more:\n" + folder;
        case StartUpFailure::NO_TERMINAL:
            return "ZAVRONIS cannot draw in a terminal" + inBrackets(problem.reason) +
                   ".\n\nStart it without ORVANE_DISPLAY=terminal: it opens its window.";
        default:
            return "ZAVRONIS cannot start its engine.\n\norvane.log in its folder says why:\n" +
                   folder;
    }
}

// The line goes to a terminal: control characters in a folder's name are not passed on.
std::string printable(std::string text) {
    for (char& c : text) {
        // Without the cast, a platform with signed char would see bytes from 0x80 up as negative,
        // hence below 0x20, and turn every UTF-8 letter into question marks: 0xC3 would compare as
        // -61.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = '?';
        }
    }
    return text;
}

std::string forStandardError(const ov::StartUpProblem& problem, const std::string& folder) {
    const std::string where = " in " + folder + inBrackets(problem.reason);
    switch (problem.failure) {
        case StartUpFailure::LOG_FILE:
            return "zavronis: cannot write the log orvane.log" + where +
                   ": start the game in a folder you can write";
        case StartUpFailure::FONT:
            return "zavronis: cannot read the font ov-font.ttf" + where +
                   ": start the game from its run directory, where its font, sprites and sounds "
                   "are";
        case StartUpFailure::NO_DISPLAY:
            return "zavronis: cannot open the window: " + problem.reason +
                   "; start the game in a graphical session";
        // Kept apart from NO_DISPLAY, unlike in the message box: this text omits the reason and
        // points to the log.
        case StartUpFailure::WINDOW:
            return "zavronis: cannot open the window; orvane.log in " + folder + " says more";
        case StartUpFailure::NO_TERMINAL:
            return "zavronis: cannot draw in the terminal: " + problem.reason +
                   "; start it in a terminal of " + std::to_string(FIELD_COLUMNS) + " x " +
                   std::to_string(FIELD_ROWS) +
                   " or more, or without ORVANE_DISPLAY=terminal for its window";
        default:
            return "zavronis: cannot start; orvane.log in " + folder + " says why";
    }
}

}  // namespace

std::string startUpMessage(const ov::StartUpProblem& problem, const std::string& folder,
                           bool forWindows) {
    // The box text must skip printable(), which would turn its line breaks into question marks.
    return forWindows ? forMessageBox(problem, folder)
                      : printable(forStandardError(problem, folder));
}
