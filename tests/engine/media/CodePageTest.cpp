// The code page: what each byte draws, the way back from a character to its byte, and UTF-8
// text turned into the bytes that draw it.
#include "engine/media/CodePage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Checks the code page in both directions: a byte to its character, a character back to its byte,
// and whole UTF-8 text to bytes. The first test takes all 256 bytes through both single-character
// conversions and expects each to return unchanged. The other two cover what the page lacks, which
// is refused for a single character but replaced by a question mark in text.
char byteOf(int value) {
    return static_cast<char>(value);
}

TEST(CodePage, AsciiDrawsItselfAndTheUpperHalfIsCodePage437) {
    for (int value = 0; value < 128; ++value) {
        // The control codes are included: byte 1 gives U+0001 and not a picture such as ☺, which
        // is why ☺ turns into a question mark in the UTF-8 test.
        EXPECT_EQ(ov::CodePage::toUnicode(byteOf(value)), static_cast<char32_t>(value));
    }
    const std::pair<int, char32_t> samples[] = {
        {128, U'Ç'}, {155, U'¢'}, {158, U'₧'}, {176, U'░'},      {178, U'▓'}, {179, U'│'},
        {186, U'║'}, {191, U'┐'}, {192, U'└'}, {196, U'─'},      {197, U'┼'}, {201, U'╔'},
        {205, U'═'}, {206, U'╬'}, {217, U'┘'}, {218, U'┌'},      {219, U'█'}, {220, U'▄'},
        {221, U'▌'}, {222, U'▐'}, {223, U'▀'}, {224, U'α'},      {227, U'π'}, {236, U'∞'},
        {248, U'°'}, {251, U'√'}, {254, U'■'}, {255, U'\u00A0'},
    };
    for (const auto& [value, character] : samples) {
        EXPECT_EQ(ov::CodePage::toUnicode(byteOf(value)), character) << value;
    }
    // 256 different characters, and each leads back to its byte.
    std::set<char32_t> characters;
    for (int value = 0; value < 256; ++value) {
        const char32_t character = ov::CodePage::toUnicode(byteOf(value));
        characters.insert(character);
        char back = 0;
        ASSERT_EQ(ov::CodePage::fromUnicode(character, back), 0) << value;
        EXPECT_EQ(back, byteOf(value));
    }
    EXPECT_EQ(characters.size(), 256u);
}

TEST(CodePage, ACharacterNoByteDrawsIsRefused) {
    // U+2501 is the heavy horizontal line; byte 196 draws the light one, U+2500, and a look-alike
    // is not accepted in its place.
    for (const char32_t character : {U'€', U'ý', U'\u2501', char32_t{0x10FFFF}}) {
        char byte = 'x';
        EXPECT_EQ(ov::CodePage::fromUnicode(character, byte), -1);
        // A refusal must leave the caller's byte as it was, which the starting value 'x' makes
        // visible.
        EXPECT_EQ(byte, 'x');
    }
}

TEST(CodePage, Utf8TextBecomesTheBytesThatDrawIt) {
    // A valid character outside the page becomes one question mark however many bytes it has,
    // while broken input gives one for each byte: F0 9F 98 80 gives one, the cut E2 94 gives two,
    // the surrogate ED A0 80 three. Some literals are split because a hex escape would take a
    // following a or b as another digit.
    const struct {
        const char* name;
        std::string utf8;
        std::string bytes;
    } cases[] = {
        {"ascii", "Score 10", "Score 10"},
        {"a box", "╔═╗\n║ ║\n╚═╝", "\xC9\xCD\xBB\n\xBA \xBA\n\xC8\xCD\xBC"},
        {"blocks and shades", "█▀▄░", "\xDB\xDF\xDC\xB0"},
        {"accents", "Ça été",
         "\x80"
         "a \x82t\x82"},
        {"not in the page", "5 €, ☺", "5 ?, ?"},
        {"a four-byte character",
         "a\xF0\x9F\x98\x80"
         "b",
         "a?b"},
        {"a lone continuation byte",
         "a\x80"
         "b",
         "a?b"},
        {"a cut sequence", "a\xE2\x94", "a??"},
        {"an overlong slash", "\xC0\xAF", "??"},
        {"a surrogate", "\xED\xA0\x80", "???"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ov::CodePage::fromUtf8(c.utf8), c.bytes) << c.name;
    }
}

}  // namespace
