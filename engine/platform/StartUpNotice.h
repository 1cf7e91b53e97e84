// How a program tells its player that it cannot start, the way each system shows it. The one
// part of the platform layer a game calls itself.
#pragma once

#include <string>

namespace ov {
namespace platform {

/// Tells the player why the program cannot start: a message box with `title` on Windows,
/// where a GUI program has no console; elsewhere `message` as one line on standard error.
void showStartUpFailure(const std::string& title, const std::string& message);

}  // namespace platform
}  // namespace ov
