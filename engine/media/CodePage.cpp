#include "engine/media/CodePage.h"

#include <array>
#include <cstddef>

namespace ov {

namespace {

// clang-format off
// Code page 437 from byte 128 on, sixteen to a line.
constexpr std::array<char32_t, 128> UPPER_HALF = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128 Ç ü é â ä à å ç
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136 ê ë è ï î ì Ä Å
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144 É æ Æ ô ö ò û ù
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 152 ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160 á í ó ú ñ Ñ ª º
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 168 ¿ ⌐ ¬ ½ ¼ ¡ « »
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176 ░ ▒ ▓ │ ┤ ╡ ╢ ╖
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184 ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192 └ ┴ ┬ ├ ─ ┼ ╞ ╟
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200 ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208 ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216 ╪ ┘ ┌ █ ▄ ▌ ▐ ▀
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224 α ß Γ π Σ σ µ τ
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 232 Φ Θ Ω δ ∞ φ ε ∩
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240 ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 248 ° ∙ · √ ⁿ ² ■ nbsp
};
// clang-format on

constexpr char32_t NO_CHARACTER = 0xFFFFFFFF;

// The character of the UTF-8 sequence at `at` and its length; NO_CHARACTER with a length
// of 1 for a malformed sequence, so that reading goes on with the next byte.
char32_t decodeAt(const std::string& text, std::size_t at, std::size_t& length) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    length = 1;
    std::size_t tail = 0;
    char32_t character = lead;
    if (lead < 0x80) {
        return character;
    }
    if (lead >= 0xC2 && lead < 0xE0) {
        tail = 1;
        character = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        tail = 2;
        character = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        tail = 3;
        character = lead & 0x07u;
    } else {
        return NO_CHARACTER;
    }
    if (at + tail >= text.size()) {
        return NO_CHARACTER;
    }
    for (std::size_t i = 1; i <= tail; ++i) {
        if ((byte(at + i) & 0xC0u) != 0x80u) {
            return NO_CHARACTER;
        }
        character = (character << 6) | (byte(at + i) & 0x3Fu);
    }
    // Overlong forms, surrogates and values beyond Unicode are not characters.
    const char32_t lowest[] = {0, 0x80, 0x800, 0x10000};
    if (character < lowest[tail] || (character >= 0xD800 && character < 0xE000) ||
        character > 0x10FFFF) {
        return NO_CHARACTER;
    }
    length = tail + 1;
    return character;
}

}  // namespace

char32_t CodePage::toUnicode(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return value < 128 ? value : UPPER_HALF[value - 128u];
}

int CodePage::fromUnicode(char32_t character, char& byte) {
    if (character < 128) {
        byte = static_cast<char>(character);
        return 0;
    }
    for (std::size_t i = 0; i < UPPER_HALF.size(); ++i) {
        if (UPPER_HALF[i] == character) {
            byte = static_cast<char>(128 + i);
            return 0;
        }
    }
    return -1;
}

std::string CodePage::fromUtf8(const std::string& text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        const char32_t character = decodeAt(text, at, length);
        char byte = '?';
        if (character != NO_CHARACTER) {
            fromUnicode(character, byte);
        }
        bytes.push_back(byte);
        at += length;
    }
    return bytes;
}

}  // namespace ov
