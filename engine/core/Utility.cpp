#include "engine/core/Utility.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "engine/core/LogManager.h"

namespace ov {

namespace {

// One axis of a box moving from `from` to `to` towards [other, other + otherSize): whether
// the two overlap already, whether the mover comes from the low side, the gap it must
// close and how far it travels.
struct AxisApproach {
    bool overlapping;
    bool fromLow;
    float gap;
    float travel;
};

AxisApproach approach(float from, float to, float size, float other, float otherSize) {
    AxisApproach axis{};
    axis.overlapping =
        (inHalfOpen(from, other, other + otherSize) | inHalfOpen(other, from, from + size)) != 0;
    axis.fromLow = from < other;
    axis.gap = axis.fromLow ? other - (from + size) : from - (other + otherSize);
    axis.travel = std::fabs(to - from);
    return axis;
}

}  // namespace

CollisionSide collisionSide(const Box& from, const Box& to, const Box& other) {
    const AxisApproach x =
        approach(from.getCorner().getX(), to.getCorner().getX(), from.getHorizontal(),
                 other.getCorner().getX(), other.getHorizontal());
    const AxisApproach y =
        approach(from.getCorner().getY(), to.getCorner().getY(), from.getVertical(),
                 other.getCorner().getY(), other.getVertical());
    if (x.overlapping && y.overlapping) {
        return SIDE_NONE;
    }
    const CollisionSide horizontal = x.fromLow ? SIDE_LEFT : SIDE_RIGHT;
    const CollisionSide vertical = y.fromLow ? SIDE_TOP : SIDE_BOTTOM;
    if (x.overlapping || y.overlapping) {
        return x.overlapping ? vertical : horizontal;
    }
    // Both gaps closed during the move: the one that took the larger share of it closed
    // last, and that is the side met (the shares compared without dividing by a zero travel).
    return x.gap * y.travel > y.gap * x.travel ? horizontal : vertical;
}

Vector rotateVector(Vector v, float degrees) {
    const float x = v.getX();
    const float y = v.getY();
    if (x == 0.0f && y == 0.0f) {
        LogManager::getInstance().writeLog(LOG_ERROR, "ERROR: Tried to get direction of 0-vector!");
        return v;
    }
    // The angle is kept in double once the turn is added; pi is taken as 3.14159 on purpose,
    // so every caller turns by exactly the same amount.
    const double angle = static_cast<double>(std::atan2(y, x)) + degrees * 3.14159 / 180.0;
    const double length =
        static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
    return {static_cast<float>(std::cos(angle) * length),
            static_cast<float>(std::sin(angle) * length)};
}

float clampOr(float value, float low, float high, float otherwise) {
    if (std::isnan(value)) {
        return otherwise;
    }
    return std::min(std::max(value, low), high);
}

namespace {

// The line of up to `width` columns that starts at text[at]: where it ends, and where the
// next line starts. Only the line's own columns and the spaces after it are read, so a
// long text costs what its drawn lines cost.
std::pair<std::size_t, std::size_t> nextLine(const std::string& text, std::size_t at,
                                             std::size_t width) {
    const std::size_t limit = at + std::min(width, text.size() - at);
    std::size_t cut = limit;
    for (std::size_t i = at; i < limit; ++i) {
        if (text[i] == '\n') {
            cut = i;
            break;
        }
    }
    if (cut == limit && limit < text.size() && text[limit] != '\n' && text[limit] != ' ') {
        // A word runs on past the width: break at the last space after the line's first
        // word, or else cut the word.
        std::size_t word = at;
        while (word < limit && text[word] == ' ') {
            ++word;
        }
        for (std::size_t i = limit - 1; i > word; --i) {
            if (text[i] == ' ') {
                cut = i;
                break;
            }
        }
    }
    std::size_t next = cut;
    // The spaces at the break go, and so does the line feed that ends the paragraph.
    while (next < text.size() && text[next] == ' ') {
        ++next;
    }
    if (next < text.size() && text[next] == '\n') {
        ++next;
    }
    while (cut > at && text[cut - 1] == ' ') {
        --cut;
    }
    return {cut, next};
}

}  // namespace

std::vector<std::string> wrapText(const std::string& text, int width, int maxLines) {
    std::vector<std::string> lines;
    if (width < 1) {
        return lines;
    }
    const auto columns = static_cast<std::size_t>(width);
    for (std::size_t at = 0; at < text.size() && static_cast<int>(lines.size()) < maxLines;) {
        const std::pair<std::size_t, std::size_t> line = nextLine(text, at, columns);
        lines.emplace_back(text, at, line.first - at);
        at = line.second;
    }
    return lines;
}

std::string toString(int number) {
    std::ostringstream text;
    text << number;
    return text.str();
}

std::string printable(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            shown += c;
        } else {
            shown += "\\x";
            shown += digits[byte >> 4];
            shown += digits[byte & 0xf];
        }
    }
    return shown;
}

Color colorFromName(const std::string& name) {
    static const std::pair<const char*, Color> words[] = {
        {"black", BLACK},         {"red", RED},
        {"green", GREEN},         {"blue", BLUE},
        {"yellow", YELLOW},       {"cyan", CYAN},
        {"magenta", MAGENTA},     {"white", WHITE},
        {"ltgray", LTGREY},       {"ltgrey", LTGREY},
        {"gray", GREY},           {"grey", GREY},
        {"dkgray", DKGRAY},       {"dkgrey", DKGRAY},
        {"slate", SLATE},         {"midred", MIDRED},
        {"midgreen", MIDGREEN},   {"midblue", MIDBLUE},
        {"orange", ORANGE},       {"teal", TEAL},
        {"purple", PURPLE},       {"burgundy", BURGUNDY},
        {"dkgreen", DKGREEN},     {"dkblue", DKBLUE},
        {"brown", BROWN},         {"navy", NAVY},
        {"violet", VIOLET},       {"pink", PINK},
        {"lime", LIME},           {"skyblue", SKYBLUE},
        {"ivory", IVORY},         {"seafoam", SEAFOAM},
        {"indigo", INDIGO},       {"tan", TAN},
        {"chocolate", CHOCOLATE}, {"coral", CORAL},
        {"seametal", SEAMETAL},
    };
    for (const auto& word : words) {
        if (name == word.first) {
            return word.second;
        }
    }
    return UNDEFINED_COLOR;
}

}  // namespace ov
