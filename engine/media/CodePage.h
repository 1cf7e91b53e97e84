// What each byte of a cell draws. The bytes below 128 draw the ASCII characters they are
// (for 0 to 31 and 127, the control characters, whatever the font has for them); the bytes
// 128 to 255 draw code page 437, the PC's text-mode set that text-mode games are drawn in: accented
// letters, then shades, the single and double box-drawing lines and the block characters
// (176 to 223), then Greek letters and mathematical signs. Every one of them is in the
// engine's font. The glyph table and every display read this one table.
#pragma once

#include <string>

namespace ov {

class CodePage {
public:
    /// The Unicode character the byte draws.
    static char32_t toUnicode(char byte);
    /// The byte that draws `character`: 0, or -1 (and `byte` unchanged) when no byte does.
    static int fromUnicode(char32_t character, char& byte);
    /// The bytes that draw a UTF-8 text ("╔═╗" becomes three box-drawing bytes); '?' for a
    /// character that no byte draws and for each byte of a malformed sequence.
    static std::string fromUtf8(const std::string& text);
};

}  // namespace ov
