// Checks of a text drawn with drawString, read back from a frame: the characters where
// drawString puts them when it centres the text on a column, and their colour.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Color.h"
#include "tests/support/FrameText.h"

namespace ovtest {

/// The column of the first character of `text` centred on column `x`, as drawString does.
int centredColumn(float x, const std::string& text);

/// Whether `text`, centred on column `x` of `row`, is in the frame, every character in
/// `color`; the message tells what is there instead.
testing::AssertionResult hasCentredText(const FrameText& frame, const std::string& text, float x,
                                        int row, ov::Color color);

/// The `length` characters of `row` from `column` on.
std::string textAt(const FrameText& frame, int column, int row, int length);

}  // namespace ovtest
