/*
 * Collects whole PNG files in memory and writes them out as one icon: a header, a directory entry
 * for each picture, then the PNG bytes unchanged. Entries and bytes follow the order of adding,
 * which is what makes the running offsets right.
 */
#include "tools/icon/IcoFile.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

namespace ov {

namespace {

// Low byte first, as the icon format requires whatever machine builds it: 0x0120 becomes 20 01.
void putU16(std::string& out, unsigned value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>((value >> 8) & 0xff));
}

void putU32(std::string& out, std::uint32_t value) {
    putU16(out, value & 0xffff);
    putU16(out, value >> 16);
}

constexpr unsigned HEADER_BYTES = 6;
constexpr unsigned ENTRY_BYTES = 16;

}  // namespace

int IcoFile::addPng(const std::string& path, unsigned size) {
    // The directory has one byte for each side, so 256 is the largest size it can express.
    if (size == 0 || size > 256) {
        return -1;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return -1;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    m_pictures.push_back({size, bytes.str()});
    return 0;
}

int IcoFile::write(const std::string& path) const {
    std::string out;
    putU16(out, 0);  // reserved
    putU16(out, 1);  // an icon, not a cursor
    putU16(out, static_cast<unsigned>(m_pictures.size()));
    // Offsets count from the start of the file, so the first picture follows the whole directory:
    // with two pictures, 6 + 2 * 16 = 38.
    std::uint32_t offset =
        HEADER_BYTES + ENTRY_BYTES * static_cast<std::uint32_t>(m_pictures.size());
    for (const Picture& picture : m_pictures) {
        // A width and height of 256 are written as 0.
        out.push_back(static_cast<char>(picture.size & 0xff));
        out.push_back(static_cast<char>(picture.size & 0xff));
        out.push_back(0);  // no palette
        out.push_back(0);  // reserved
        putU16(out, 1);    // colour planes
        putU16(out, 32);   // bits per pixel
        putU32(out, static_cast<std::uint32_t>(picture.png.size()));
        putU32(out, offset);
        offset += static_cast<std::uint32_t>(picture.png.size());
    }
    for (const Picture& picture : m_pictures) {
        out += picture.png;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return file ? 0 : -1;
}

}  // namespace ov
