// The Windows icon file the build makes from the ship's PNG pictures: a directory entry per
// picture that says its size and where its bytes are, then the pictures as they were.
#include "tools/icon/IcoFile.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/TempDir.h"

namespace {

unsigned u16(const std::string& bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) |
           static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

std::uint32_t u32(const std::string& bytes, std::size_t at) {
    return u16(bytes, at) | static_cast<std::uint32_t>(u16(bytes, at + 2)) << 16;
}

TEST(IcoFile, EachPictureIsListedWithItsSizeAndFoundWhereItsEntrySays) {
    ovtest::TempDir dir;
    // Not real PNG files: the icon file takes the bytes as they are.
    const std::string small = "small-picture";
    const std::string large(300, 'L');
    dir.write("16.png", small);
    dir.write("256.png", large);
    ov::IcoFile ico;
    ASSERT_EQ(ico.addPng(dir.path() + "/16.png", 16), 0);
    ASSERT_EQ(ico.addPng(dir.path() + "/256.png", 256), 0);
    ASSERT_EQ(ico.write(dir.path() + "/out.ico"), 0);

    const std::string bytes = dir.read("out.ico");
    ASSERT_EQ(bytes.size(), 6u + 2 * 16 + small.size() + large.size());
    EXPECT_EQ(u16(bytes, 0), 0u);
    EXPECT_EQ(u16(bytes, 2), 1u);  // an icon
    EXPECT_EQ(u16(bytes, 4), 2u);
    const struct {
        unsigned stored;  // 256 is written as 0
        std::string picture;
    } expected[] = {{16, small}, {0, large}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const std::size_t entry = 6 + 16 * i;
        EXPECT_EQ(static_cast<unsigned char>(bytes[entry]), expected[i].stored);
        EXPECT_EQ(static_cast<unsigned char>(bytes[entry + 1]), expected[i].stored);
        EXPECT_EQ(u16(bytes, entry + 6), 32u);  // bits per pixel
        const std::uint32_t size = u32(bytes, entry + 8);
        const std::uint32_t offset = u32(bytes, entry + 12);
        ASSERT_LE(offset + size, bytes.size());
        EXPECT_EQ(bytes.substr(offset, size), expected[i].picture);
    }
}

TEST(IcoFile, RefusesAMissingPictureAndSizesItCannotWrite) {
    ovtest::TempDir dir;
    dir.write("a.png", "x");
    ov::IcoFile ico;
    EXPECT_EQ(ico.addPng(dir.path() + "/missing.png", 16), -1);
    EXPECT_EQ(ico.addPng(dir.path() + "/a.png", 0), -1);
    EXPECT_EQ(ico.addPng(dir.path() + "/a.png", 257), -1);
}

}  // namespace
