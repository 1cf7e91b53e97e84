/*
 * Checks the free helper functions for box overlap, rotation, number and byte text, colour words,
 * collision sides and text wrapping. The larger tests walk a table of inputs and expected results,
 * and a trace or message names the row that failed. The collision tests rest on the overlap rule
 * of the first test, under which boxes that only share an edge do not overlap. One test also needs
 * the log: it starts the log manager after making a temporary folder and shuts it down before
 * reading the file back.
 */
#include "engine/core/Utility.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/LogManager.h"
#include "tests/support/TempDir.h"

namespace {

// The corner is the one with the smallest coordinates: the box reaches w to the right of x and h
// down from y.
ov::Box box(float x, float y, float w, float h) {
    return ov::Box(ov::Vector(x, y), w, h);
}

}  // namespace

TEST(BoxIntersectsBox, HalfOpenIntervalsOnBothAxes) {
    struct Case {
        ov::Box a;
        ov::Box b;
        bool overlap;
    };
    // The rows fit one strict test on both axes: a starts before b ends, and b starts before a
    // ends. A zero-size box at 1 overlaps the span 0 to 2 because 1 < 2 and 0 < 1, but at 2 it
    // fails because 2 < 2 is false.
    const Case cases[] = {
        {box(0, 0, 2, 2), box(2, 0, 2, 2), false},       // shared vertical edge
        {box(0, 0, 2, 2), box(0, 2, 2, 2), false},       // shared horizontal edge
        {box(0, 0, 2, 2), box(1.9f, 1.9f, 2, 2), true},  // corner overlap
        {box(0, 0, 10, 10), box(3, 3, 1, 1), true},      // contains
        {box(0, 0, 2, 2), box(0, 5, 2, 2), false},       // x overlaps only
        {box(1, 1, 0, 0), box(0, 0, 2, 2), true},        // zero-size box inside
        {box(2, 1, 0, 1), box(0, 0, 2, 2), false},       // zero-width box on the far edge
        {box(1, 0, 0, 2), box(1, 0, 0, 2), false},       // two zero-width boxes at one x
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.a.getCorner().getX() << "," << c.a.getCorner().getY() << " vs "
                     << c.b.getCorner().getX() << "," << c.b.getCorner().getY());
        EXPECT_EQ(ov::boxIntersectsBox(c.a, c.b), c.overlap);
        // The answer must not depend on the order of the arguments.
        EXPECT_EQ(ov::boxIntersectsBox(c.b, c.a), c.overlap);
    }
}

TEST(RotateVector, TurnsClockwiseOnScreenWithPiAsWritten) {
    // The y axis points down the screen, so turning (1, 0) into (0, 1) is a clockwise quarter
    // turn.
    const ov::Vector down = ov::rotateVector(ov::Vector(1, 0), 90);
    EXPECT_NEAR(down.getX(), 0.0f, 1e-5f);
    EXPECT_NEAR(down.getY(), 1.0f, 1e-6f);
    // pi is 3.14159, so the turn falls short of a right angle by a few millionths.
    EXPECT_NE(down.getX(), 0.0f);
    // The sign tells the short pi from a full float pi: the nearest float lies slightly above pi,
    // so its cosine at 90 degrees would come out just below zero.
    EXPECT_GT(down.getX(), 0.0f);

    const ov::Vector turned = ov::rotateVector(ov::Vector(3, 4), -45);
    EXPECT_NEAR(turned.getMagnitude(), 5.0f, 1e-5f);
}

TEST(RotateVector, ZeroVectorIsLoggedAndReturnedUnchanged) {
    ovtest::TempDir dir;
    ASSERT_EQ(ov::LogManager::getInstance().startUp(), 0);
    const ov::Vector result = ov::rotateVector(ov::Vector(0, 0), 30);
    // Shutting down first closes the log, so the file is complete when it is read below.
    ov::LogManager::getInstance().shutDown();

    EXPECT_EQ(result, ov::Vector(0, 0));
    // The leading line feed in the search text requires the message to start a line of its own.
    EXPECT_NE(dir.read("orvane.log").find("\nERROR: Tried to get direction of 0-vector!\n"),
              std::string::npos);
}

TEST(ToString, DecimalTextWithSign) {
    EXPECT_EQ(ov::toString(-7), "-7");
    EXPECT_EQ(ov::toString(0), "0");
    EXPECT_EQ(ov::toString(1234567), "1234567");
}

TEST(Printable, WritesEveryByteButPrintableAsciiInHex) {
    EXPECT_EQ(ov::printable("linux-glibc 1.0.0 ~{}"), "linux-glibc 1.0.0 ~{}");
    // The explicit length of 10 keeps the closing zero byte, at which a plain literal would end.
    EXPECT_EQ(ov::printable(std::string("a\nb\r\x1b[2J\t\0", 10)),
              "a\\x0ab\\x0d\\x1b[2J\\x09\\x00");
    // Bytes from 0x7f up are written one by one, so a two-byte UTF-8 letter becomes two escapes.
    // Where char is signed these bytes are negative, and the two expected digits rule out a
    // sign-extended form.
    EXPECT_EQ(ov::printable("\x7f\x80\xc3\xa9\xff"), "\\x7f\\x80\\xc3\\xa9\\xff");
    EXPECT_EQ(ov::printable(""), "");
}

TEST(ColorFromName, ExactWordsOnly) {
    struct Case {
        const char* word;
        ov::Color code;
    };
    // A word without a match gives -1, since 0 is already black. Case and surrounding spaces count
    // as part of the word.
    const Case cases[] = {
        {"black", 0},  {"red", 1},     {"yellow", 4},    {"white", 7},   {"gray", 9},
        {"grey", 9},   {"ltgray", 11}, {"ltgrey", 11},   {"dkgray", 12}, {"dkgrey", 12},
        {"slate", 14}, {"orange", 18}, {"burgundy", 21}, {"violet", 26}, {"seametal", 36},
        {"Red", -1},   {"red ", -1},   {" red", -1},     {"", -1},       {"purple", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(ov::colorFromName(c.word), c.code);
    }
}

// A 2 x 2 box moving onto the 2 x 2 box at (10, 10).
TEST(CollisionSide, TheAxisThatClosedLastNamesTheSideMet) {
    struct Case {
        const char* approach;
        ov::Vector from;
        ov::Vector to;
        ov::CollisionSide side;
    };
    // A worked row: from (14, 13) to (11, 11), x has a gap of 2 to close in a move of 3 and y a
    // gap of 1 in a move of 2. That is 0.67 against 0.5, so x closes last and the right side is
    // met. Equal shares go to the y axis, and a box that already overlapped has no side.
    const Case cases[] = {
        {"from the left", {7, 10}, {8.5f, 10}, ov::SIDE_LEFT},
        {"from the right", {13, 10.5f}, {11, 10.5f}, ov::SIDE_RIGHT},
        {"from above", {10, 7}, {10.5f, 9}, ov::SIDE_TOP},
        {"from below", {9, 12}, {9, 11}, ov::SIDE_BOTTOM},
        {"edge to edge from the left", {8, 10}, {9, 10}, ov::SIDE_LEFT},
        // Diagonal: x had 1 of 3 to close, y 2 of 3, so y closed last.
        {"down and right, y last", {7, 6}, {10, 9}, ov::SIDE_TOP},
        {"up and left, x last", {14, 13}, {11, 11}, ov::SIDE_RIGHT},
        {"a corner met square on", {7, 7}, {9, 9}, ov::SIDE_TOP},
        {"overlapping before the move", {9.5f, 9.5f}, {10, 10}, ov::SIDE_NONE},
        {"standing on it", {10, 10}, {10, 10}, ov::SIDE_NONE},
    };
    const ov::Box other = box(10, 10, 2, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.approach);
        const ov::Box from(c.from, 2, 2);
        const ov::Box to(c.to, 2, 2);
        // A side is asked for only when the move ends in an overlap, so a wrong row stops the test
        // here.
        ASSERT_TRUE(ov::boxIntersectsBox(to, other));
        EXPECT_EQ(ov::collisionSide(from, to, other), c.side);
    }
}

TEST(CollisionSide, TheNormalPointsOutOfTheSideMet) {
    const std::pair<ov::CollisionSide, ov::Vector> normals[] = {
        {ov::SIDE_LEFT, {-1, 0}},  {ov::SIDE_RIGHT, {1, 0}}, {ov::SIDE_TOP, {0, -1}},
        {ov::SIDE_BOTTOM, {0, 1}}, {ov::SIDE_NONE, {0, 0}},
    };
    // The side and the normal need no objects, so null pointers do. One collision is reused for
    // the whole table, so the normal has to follow the latest side.
    ov::EventCollision collision(nullptr, nullptr, ov::Vector());
    EXPECT_EQ(collision.getSide(), ov::SIDE_NONE);
    for (const auto& [side, normal] : normals) {
        collision.setSide(side);
        EXPECT_EQ(collision.getNormal(), normal) << side;
    }
}

TEST(WrapText, BreaksAtSpacesCutsLongWordsAndKeepsLineFeeds) {
    using Lines = std::vector<std::string>;
    // In "a abcdefgh" at width 4 the long word starts on a fresh line instead of filling the room
    // beside "a", and only then is it cut. Spaces dropped before a line feed leave no empty line
    // behind.
    const struct {
        const char* name;
        std::string text;
        int width;
        Lines lines;
    } cases[] = {
        {"fits", "one two", 10, {"one two"}},
        {"at the last space that fits", "the quick brown fox", 10, {"the quick", "brown fox"}},
        {"exactly the width", "abcd efgh", 4, {"abcd", "efgh"}},
        {"spaces at a break go", "ab    cd", 3, {"ab", "cd"}},
        {"spaces inside a line stay", "a  b  c", 7, {"a  b  c"}},
        {"a long word is cut", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"a long word after a short one", "a abcdefgh", 4, {"a", "abcd", "efgh"}},
        {"line feeds end lines", "ab\ncd\n\nef", 10, {"ab", "cd", "", "ef"}},
        {"a closing line feed adds nothing", "ab\n", 10, {"ab"}},
        {"a line feed after a full line", "abcd\nef", 4, {"abcd", "ef"}},
        {"spaces before a line feed", "ab   \ncd", 2, {"ab", "cd"}},
        {"a paragraph's opening spaces stay", "  ab\n  cd ef", 5, {"  ab", "  cd", "ef"}},
        {"no spaces at a line's end", "ab  ", 10, {"ab"}},
        {"empty", "", 5, {}},
        {"only a line feed", "\n", 5, {""}},
        {"no width", "text", 0, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ov::wrapText(c.text, c.width), c.lines) << c.name;
    }
    // The third argument caps the number of lines: the text past the cap is dropped without a
    // mark.
    EXPECT_EQ(ov::wrapText("a b c d e", 1, 3), (Lines{"a", "b", "c"}));
    EXPECT_EQ(ov::wrapText("a b c", 1, 0), Lines{});
}
