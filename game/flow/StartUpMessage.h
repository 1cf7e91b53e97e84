// What the player reads when ZAVRONIS cannot start: why, and what to do about it, in the
// words of the way the game reaches them: the unpacked zip's folder on Windows, the run
// directory of a build (or the installed command's data folder) elsewhere.
#pragma once

#include <string>

#include "engine/core/StartUpProblem.h"

/// The title of the message box that shows it on Windows.
constexpr const char* START_UP_FAILURE_TITLE = "ZAVRONIS cannot start";

/// The message for `problem`, met in the working folder `folder`: a few lines for Windows'
/// message box when `forWindows`, else one line for the standard error.
std::string startUpMessage(const ov::StartUpProblem& problem, const std::string& folder,
                           bool forWindows);
