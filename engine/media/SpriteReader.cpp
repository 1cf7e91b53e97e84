#include "engine/media/SpriteReader.h"

#include <climits>

#include "engine/core/LogManager.h"
#include "engine/core/Utility.h"

namespace ov {

namespace {

// One line up to its line feed, without the line feed and without one carriage return
// before it. A last line that has no line feed counts as missing: false, like the end.
bool readLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line) || in.eof()) {
        return false;
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

// The lines between "<tag>" and "</tag>", the tags not kept. False when the first line is
// not the opening tag, or an empty line or the end of the file comes before the closing one.
bool readSection(std::istream& in, const std::string& tag, std::vector<std::string>& lines) {
    std::string line;
    if (!readLine(in, line) || line != "<" + tag + ">") {
        return false;
    }
    const std::string closing = "</" + tag + ">";
    while (readLine(in, line) && !line.empty()) {
        if (line == closing) {
            return true;
        }
        lines.push_back(line);
    }
    return false;
}

// The value of the last line that starts with `key`: what follows the key and one separator
// character. A line holding the key alone reads as an empty value (so a number 0), the same
// as the key followed by its separator only. False when no line starts with the key.
bool findValue(const std::vector<std::string>& lines, const std::string& key, std::string& value) {
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (line->compare(0, key.size(), key) == 0) {
            value = line->size() > key.size() ? line->substr(key.size() + 1) : std::string();
            return true;
        }
    }
    return false;
}

// A number key: its value, or -1 when the line is missing (the keys that use this reject
// negative values the same way).
int findNumber(const std::vector<std::string>& lines, const std::string& key) {
    std::string value;
    return findValue(lines, key, value) ? SpriteReader::parseNumber(value) : -1;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A length as the messages print it.
int lengthForLog(std::size_t length) {
    return length > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(length);
}

}  // namespace

SpriteReader::SpriteReader(const std::string& filename) : m_filename(filename) {}

int SpriteReader::parseNumber(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && isBlank(text[at])) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // The magnitude stops growing just past int's range, so long runs of digits cannot
    // overflow; the result is then clamped to INT_MAX or INT_MIN.
    const long long limit = static_cast<long long>(INT_MAX) + 1;
    long long magnitude = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        magnitude = magnitude * 10 + (text[at] - '0');
        if (magnitude > limit) {
            magnitude = limit;
        }
    }
    if (negative) {
        return magnitude >= limit ? INT_MIN : -static_cast<int>(magnitude);
    }
    return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

int SpriteReader::read(std::istream& in, const std::string& label,
                       std::unique_ptr<Sprite>& sprite) {
    LogManager& log = LogManager::getInstance();
    const char* name = m_filename.c_str();

    Header header;
    if (readHeader(in, header) != 0) {
        return -1;
    }
    Lines body;
    if (!readSection(in, "BODY", body) || body.empty()) {
        log.writeLog(LOG_ERROR, "ERROR: Unable to parse body of sprite \"%s\"", name);
        return -1;
    }
    auto made = std::make_unique<Sprite>(header.frames);
    made->setLabel(label);
    made->setWidth(header.width);
    made->setHeight(header.height);
    made->setColor(header.color);
    made->setSlowdown(header.slowdown);
    made->setTransparency(header.transparency);
    if (readFrames(body, header, *made) != 0) {
        return -1;
    }
    int version = 0;
    if (readFooter(in, version) != 0) {
        return -1;
    }
    m_version = version;
    sprite = std::move(made);
    return 0;
}

int SpriteReader::readHeader(std::istream& in, Header& header) const {
    LogManager& log = LogManager::getInstance();
    const char* name = m_filename.c_str();

    Lines lines;
    if (!readSection(in, "HEADER", lines) || lines.empty()) {
        log.writeLog(LOG_ERROR, "ERROR: Unable to parse header of sprite \"%s\"", name);
        return -1;
    }
    header.frames = findNumber(lines, "frames");
    if (header.frames < 0) {
        log.writeLog(LOG_ERROR, "ERROR: No valid frame count found in header of sprite \"%s\"",
                     name);
        return -1;
    }
    header.width = findNumber(lines, "width");
    if (header.width < 0) {
        log.writeLog(LOG_ERROR, "ERROR: No valid width found in header of sprite \"%s\"", name);
        return -1;
    }
    header.height = findNumber(lines, "height");
    if (header.height < 0) {
        log.writeLog(LOG_ERROR, "ERROR: No valid height found in header of sprite \"%s\"", name);
        return -1;
    }
    if (readColor(lines, header.color) != 0) {
        return -1;
    }
    header.slowdown = findNumber(lines, "slowdown");
    if (header.slowdown < 0) {
        log.writeLog(
            LOG_ERROR,
            "WARNING: No valid slowdown value found in header of sprite \"%s\". Used 1 instead.",
            name);
        header.slowdown = 1;
    }
    std::string transparency;
    header.transparency = findValue(lines, "transparency", transparency) && !transparency.empty()
                              ? transparency[0]
                              : 0;
    return 0;
}

int SpriteReader::readColor(const Lines& lines, Color& color) const {
    LogManager& log = LogManager::getInstance();
    std::string value;
    if (!findValue(lines, "color", value) || value.empty()) {
        log.writeLog(LOG_ERROR,
                     "WARNING: No color value found in header of sprite \"%s\". Default used",
                     m_filename.c_str());
        color = COLOR_DEFAULT;
        return 0;
    }
    color = colorFromName(value);
    if (color == UNDEFINED_COLOR) {
        log.writeLog(LOG_ERROR, "ERROR: Color value \"%s\" in header of sprite \"%s\" is invalid",
                     printable(value).c_str(), m_filename.c_str());
        return -1;
    }
    return 0;
}

int SpriteReader::readFrames(const Lines& body, const Header& header, Sprite& sprite) const {
    // Every frame takes at least its "end" line, so a huge frame count ends with the body.
    std::size_t cursor = 0;
    for (int index = 0; index < header.frames; ++index) {
        Frame frame;
        if (readFrame(body, cursor, index, header, frame) != 0) {
            return -1;
        }
        sprite.pushFrame(frame);
    }
    return 0;
}

int SpriteReader::readFrame(const Lines& body, std::size_t& cursor, int index, const Header& header,
                            Frame& frame) const {
    LogManager& log = LogManager::getInstance();
    const char* name = m_filename.c_str();

    std::string cells;
    for (int row = 0; row < header.height; ++row) {
        if (cursor >= body.size()) {
            log.writeLog(LOG_ERROR, "ERROR: Frame data of sprite \"%s\" ended too early", name);
            return -1;
        }
        const std::string& line = body[cursor];
        if (line == "end") {
            log.writeLog(LOG_ERROR,
                         "ERROR: Frame %d of sprite \"%s\" has invalid height %d. Should be %d",
                         index, name, row, header.height);
            return -1;
        }
        if (line.size() != static_cast<std::size_t>(header.width)) {
            log.writeLog(LOG_ERROR,
                         "ERROR: Row %d of frame %d of sprite \"%s\" has invalid width %d. "
                         "Should be %d",
                         row, index, name, lengthForLog(line.size()), header.width);
            return -1;
        }
        cells += line;
        ++cursor;
    }
    // All rows present but the body closes where "end" is due: the frame data stopped
    // short of the frame's end, so it is reported like any other body that ran out.
    if (cursor >= body.size()) {
        log.writeLog(LOG_ERROR, "ERROR: Frame data of sprite \"%s\" ended too early", name);
        return -1;
    }
    if (body[cursor] != "end") {
        log.writeLog(LOG_ERROR,
                     "ERROR: Frame %d of sprite \"%s\" has too many rows. Height should be %d",
                     index, name, header.height);
        return -1;
    }
    ++cursor;
    frame = Frame(header.width, header.height, cells);
    return 0;
}

int SpriteReader::readFooter(std::istream& in, int& version) const {
    LogManager& log = LogManager::getInstance();
    const char* name = m_filename.c_str();

    Lines lines;
    if (!readSection(in, "FOOTER", lines) || lines.empty()) {
        log.writeLog(LOG_ERROR, "ERROR: Unable to parse footer of sprite \"%s\"", name);
        return -1;
    }
    version = findNumber(lines, "version");
    if (version < 0) {
        log.writeLog(LOG_ERROR, "ERROR: No valid version value found in footer of sprite \"%s\"",
                     name);
        return -1;
    }
    return 0;
}

}  // namespace ov
