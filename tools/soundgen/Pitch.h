// Note names as a musician writes them ("A4", "C#5", "Bb3"), in equal temperament at A4 = 440.
#pragma once

#include <string>

namespace soundgen {

/// The frequency of `name` in hertz, or -1 when it is not a note name.
float noteHz(const std::string& name);

/// `hz` moved by `semitones`.
float transpose(float hz, int semitones);

}  // namespace soundgen
