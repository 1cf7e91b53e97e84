/*
 * Reads drawn text back from a frame and compares it with what a test expects. hasCentredText()
 * works out the starting column, checks the characters first and then the colour of each one, so a
 * colour failure means that the text itself was right.
 */
#include "tests/support/ScreenText.h"

#include <cmath>

namespace ovtest {

// Half the length is rounded down before it is subtracted: on column 60, texts of four and of five
// characters both start at 58. A start that falls between two columns is rounded to the nearest.
int centredColumn(float x, const std::string& text) {
    return static_cast<int>(std::lround(x - std::floor(static_cast<float>(text.size()) / 2.0f)));
}

std::string textAt(const FrameText& frame, int column, int row, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) {
        text += frame.at(column + i, row);
    }
    return text;
}

testing::AssertionResult hasCentredText(const FrameText& frame, const std::string& text, float x,
                                        int row, ov::Color color) {
    const int column = centredColumn(x, text);
    const int length = static_cast<int>(text.size());
    const std::string found = textAt(frame, column, row, length);
    if (found != text) {
        return testing::AssertionFailure()
               << "row " << row << " from column " << column << " reads \"" << found << "\", not \""
               << text << "\"; the row is \"" << frame.line(row) << "\"";
    }
    for (int i = 0; i < length; ++i) {
        if (frame.colorAt(column + i, row) != color) {
            return testing::AssertionFailure() << "\"" << text << "\" at row " << row
                                               << " has colour " << frame.colorAt(column + i, row)
                                               << " at column " << column + i << ", not " << color;
        }
    }
    return testing::AssertionSuccess();
}

}  // namespace ovtest
