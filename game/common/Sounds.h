// Sound effects by label, skipped when the label is unknown or its file did not load.
#pragma once

#include <string>

/// Plays the sound stored under `label` once, if there is one.
void playSound(const std::string& label);
