// The sprite file format, one small fixture file per case, loaded through the resource
// manager from a temporary sprites/ folder; the exact messages are read back from the log.
#include "engine/media/SpriteReader.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/LogManager.h"
#include "engine/media/ResourceManager.h"
#include "tests/support/LogReader.h"
#include "tests/support/TempDir.h"

namespace {

// Checks the sprite loader against two tables of fixture texts: files that must load, with the
// fields and warnings they give, and files that must fail, with their exact messages. The builders
// at the top assemble a good file and change a detail of it, and the tables are made from their
// results. For each row, the fixture starts the log and then the resource manager, loads the text
// as a sprite and compares what was stored and logged. The two tests at the end call the reader
// directly, without either manager. The strings and tables are initialised from top to bottom, so
// a constant must stand above the rows that use it.
const std::string kName = "case.txt";
// Green and 4 differ from the white and 1 that the cases expect as fallbacks, so a value that got
// lost would show. Every line ends in a line feed, which lets cases append further lines or cut
// out a whole one.
const std::string kHeader = "frames 2\nwidth 3\nheight 2\ncolor green\nslowdown 4\n";
// Two frames of two rows, three characters wide, as kHeader announces. All rows differ, so swapped
// or repeated rows would show in the joined frames.
const std::string kBody = "abc\ndef\nend\nghi\njkl\nend\n";
const std::string kFooter = "version 1\n";

// Each part must bring its own last line feed, because the closing tag is put directly behind it.
// An empty part leaves the two tags on adjoining lines, which is how the empty header, body and
// footer cases are made.
std::string spriteFile(const std::string& header, const std::string& body = kBody,
                       const std::string& footer = kFooter) {
    return "<HEADER>\n" + header + "</HEADER>\n<BODY>\n" + body + "</BODY>\n<FOOTER>\n" + footer +
           "</FOOTER>\n";
}

// `text` with its first `from` replaced by `to`. The fixtures are built before any test
// runs, so a fixture that lacks `from` stops the program at once.
std::string with(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) {
        std::abort();
    }
    // Later matches stay as they are: replacing "end\n" in kBody changes the end of frame 0 and
    // leaves that of frame 1. An empty `to` deletes the match.
    return text.replace(at, from.size(), to);
}

// Adds a carriage return before every line feed, those of the tag lines included. The text should
// hold plain line feeds, since an existing "\r\n" would become "\r\r\n".
std::string allCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

// The expected messages spell out the file name instead of using kName, so the two must be changed
// together.
const std::string kColorWarning =
    "WARNING: No color value found in header of sprite \"case.txt\". Default used";
// Expected for a missing slowdown and for -1, but not for 0, which loads as a valid value without
// a warning.
const std::string kSlowdownWarning =
    "WARNING: No valid slowdown value found in header of sprite \"case.txt\". Used 1 instead.";

// GoogleTest builds a new fixture object for each test, so every case gets its own folder and its
// own start and stop of both managers.
class SpriteFileTest : public testing::Test {
protected:
    void SetUp() override {
        // The log has to run first, because loadMessages() looks for the line that the resource
        // manager writes at its start-up. A failed assertion here skips the test body, but
        // TearDown still runs.
        ASSERT_EQ(ov::LogManager::getInstance().startUp(), 0);
        // The tests read the log back while it is still open, so messages must not wait in a
        // buffer.
        ov::LogManager::getInstance().setFlush(true);
        ASSERT_EQ(ov::ResourceManager::getInstance().startUp(), 0);
    }
    void TearDown() override {
        // Reverse order of SetUp: the resource manager stops while the log is still up.
        ov::ResourceManager::getInstance().shutDown();
        ov::LogManager::getInstance().shutDown();
    }

    // Writes the text under sprites/ but loads it by its bare name. Returns loadSprite's result, 0
    // for the accepted files and -1 for the rejected ones; the label is the one the tests look up
    // afterwards.
    int load(const std::string& content) {
        dir.write("sprites/" + kName, content);
        return ov::ResourceManager::getInstance().loadSprite(kName, "label");
    }

    // The messages that the load wrote: everything after the resource manager's start-up.
    static std::vector<std::string> loadMessages() {
        const std::vector<std::string> texts = ovtest::logTexts();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (texts[i] == "ResourceManager started up!") {
                // With the start-up line at index 1 of three texts, the copy begins at index 2 and
                // holds one message. If that line is the last one, the result is empty.
                return std::vector<std::string>(texts.begin() + static_cast<long>(i) + 1,
                                                texts.end());
            }
        }
        // Without the start-up line the whole log is returned, so the comparison fails and prints
        // everything that was logged.
        return texts;
    }

    // As a member it is destroyed after TearDown, so the folder outlasts both managers.
    ovtest::TempDir dir;
};

struct LoadCase {
    // Also becomes the last part of the test's name, so it must be unique in its table and hold
    // nothing but letters, digits and underscores.
    const char* name;
    std::string content;
    // In the order they are logged, without the success message, which the test appends itself.
    std::vector<std::string> warnings;
    int width;
    int height;
    // One string per frame, its rows joined without a separator. The size of this list is also the
    // expected frame count.
    std::vector<std::string> frames;
    ov::Color color;
    int slowdown;
    char transparency;
    int version;
};

const std::vector<std::string> kFrames = {"abcdef", "ghijkl"};
const std::string kNoColor = with(kHeader, "color green\n", "");

// Some rows turn on how numbers are read. "frames two" gives 0, so the sprite loads without frames
// and the body lines left over are ignored. "width \t+3px" gives 3 and "height 02 rows" gives 2.
// In RowsHoldAnyCharacters the width is 4, so "end " with its trailing blank is a row and not the
// end of the frame; joined with " #\t#" it gives the eight characters expected.
const LoadCase kLoadCases[] = {
    {"NoColorLine", spriteFile(kNoColor), {kColorWarning}, 3, 2, kFrames, ov::WHITE, 4, 0, 1},
    {"EqualsSignAsSeparator",
     spriteFile(with(kHeader, "frames 2", "frames=2")),
     {},
     3,
     2,
     kFrames,
     ov::GREEN,
     4,
     0,
     1},
    {"CarriageReturnLineFeeds",
     allCrLf(spriteFile(kHeader)),
     {},
     3,
     2,
     kFrames,
     ov::GREEN,
     4,
     0,
     1},
    {"SlowdownMinusOne",
     spriteFile(with(kHeader, "slowdown 4", "slowdown -1")),
     {kSlowdownWarning},
     3,
     2,
     kFrames,
     ov::GREEN,
     1,
     0,
     1},
    {"NoSlowdownLine",
     spriteFile(with(kHeader, "slowdown 4\n", "")),
     {kSlowdownWarning},
     3,
     2,
     kFrames,
     ov::GREEN,
     1,
     0,
     1},
    {"SlowdownZero",
     spriteFile(with(kHeader, "slowdown 4", "slowdown 0")),
     {},
     3,
     2,
     kFrames,
     ov::GREEN,
     0,
     0,
     1},
    {"FrameCountInLetters",
     spriteFile(with(kHeader, "frames 2", "frames two")),
     {},
     3,
     2,
     {},
     ov::GREEN,
     4,
     0,
     1},
    {"ColorSpaceOnly",
     spriteFile(with(kHeader, "color green", "color ")),
     {kColorWarning},
     3,
     2,
     kFrames,
     ov::WHITE,
     4,
     0,
     1},
    // "framesx" and "widths" begin with a key, so they are lines of it; the last one wins.
    {"KeysMatchByPrefixLastWins",
     spriteFile(with(kHeader, "frames 2\nwidth 3\n", "frames 9\nframesx 2\nwidth 1\nwidths 3\n")),
     {},
     3,
     2,
     kFrames,
     ov::GREEN,
     4,
     0,
     1},
    {"NumbersReadLikeAtoi",
     spriteFile(with(kHeader, "width 3\nheight 2\n", "width \t+3px\nheight 02 rows\n")),
     {},
     3,
     2,
     kFrames,
     ov::GREEN,
     4,
     0,
     1},
    {"KeysAloneReadAsEmptyValues",
     spriteFile(with(kHeader, "frames 2\n", "frames\ntransparency\n"), kBody, "version\n"),
     {},
     3,
     2,
     {},
     ov::GREEN,
     4,
     0,
     0},
    {"TransparencyIsTheFirstCharacter",
     spriteFile(kHeader + "transparency #x\n"),
     {},
     3,
     2,
     kFrames,
     ov::GREEN,
     4,
     '#',
     1},
    {"HeaderLinesInAnyOrderOthersIgnored",
     spriteFile("# drawn by hand\nslowdown 4\nheight 2\ncolor blue\nwidth 3\nframes 2\n"),
     {},
     3,
     2,
     kFrames,
     ov::BLUE,
     4,
     0,
     1},
    {"LinesAfterTheFramesIgnored",
     spriteFile(with(kHeader, "frames 2", "frames 1"), kBody + "not a frame\n"),
     {},
     3,
     2,
     {"abcdef"},
     ov::GREEN,
     4,
     0,
     1},
    {"LinesAfterTheFooterIgnored",
     spriteFile(kHeader) + "<HEADER>\nno line feed",
     {},
     3,
     2,
     kFrames,
     ov::GREEN,
     4,
     0,
     1},
    {"RowsHoldAnyCharacters",
     spriteFile(with(with(kHeader, "width 3", "width 4"), "frames 2", "frames 1"),
                "end \n #\t#\nend\n"),
     {},
     4,
     2,
     {"end  #\t#"},
     ov::GREEN,
     4,
     0,
     1},
    {"ZeroHeightFrames",
     spriteFile(with(kHeader, "height 2", "height 0"), "end\nend\n"),
     {},
     3,
     0,
     {"", ""},
     ov::GREEN,
     4,
     0,
     1},
};

// Test names show the case's name rather than its bytes.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

// The shared fixture derives from plain testing::Test, so the parameter comes in through the
// separate interface class.
class SpriteLoads : public SpriteFileTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(SpriteLoads, WithItsFieldsAndMessages) {
    const LoadCase& c = GetParam();
    ASSERT_EQ(load(c.content), 0);

    const ov::Sprite* sprite = ov::ResourceManager::getInstance().getSprite("label");
    // Must stop the test on failure, since the lines below dereference the pointer.
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getLabel(), "label");
    EXPECT_EQ(sprite->getWidth(), c.width);
    EXPECT_EQ(sprite->getHeight(), c.height);
    EXPECT_EQ(sprite->getColor(), c.color);
    EXPECT_EQ(sprite->getSlowdown(), c.slowdown);
    EXPECT_EQ(sprite->getTransparency(), c.transparency);
    // Stops the test on a mismatch, which keeps the index into c.frames within range in the loop
    // below.
    ASSERT_EQ(sprite->getFrameCount(), static_cast<int>(c.frames.size()));
    for (int i = 0; i < sprite->getFrameCount(); ++i) {
        const ov::Frame frame = sprite->getFrame(i);
        EXPECT_EQ(frame.getString(), c.frames[static_cast<std::size_t>(i)]) << "frame " << i;
        EXPECT_EQ(frame.getWidth(), c.width);
        EXPECT_EQ(frame.getHeight(), c.height);
    }

    // Warnings come first and the success line last. The whole list is compared, so an extra,
    // missing or reordered message fails the case.
    std::vector<std::string> expected = c.warnings;
    expected.push_back("Successfully loaded sprite \"case.txt\" as label. File version: " +
                       std::to_string(c.version));
    EXPECT_EQ(loadMessages(), expected);
}

INSTANTIATE_TEST_SUITE_P(SpriteFile, SpriteLoads, testing::ValuesIn(kLoadCases),
                         [](const testing::TestParamInfo<LoadCase>& info) {
                             return std::string(info.param.name);
                         });

struct RejectCase {
    const char* name;
    std::string content;
    // The full log of the load in order: one error, preceded by any warnings given before it.
    std::vector<std::string> messages;
};

const std::string kHeaderError = "ERROR: Unable to parse header of sprite \"case.txt\"";
const std::string kBodyError = "ERROR: Unable to parse body of sprite \"case.txt\"";
const std::string kFooterError = "ERROR: Unable to parse footer of sprite \"case.txt\"";
// Expected when the body closes while a row or an "end" line is still due, as with "frames 3" over
// a body of two frames.
const std::string kTooEarly = "ERROR: Frame data of sprite \"case.txt\" ended too early";
// This and the width, height and version messages cover a missing line as well as a negative
// number. Zero is not among these faults: frame count, height and version of 0 all load in the
// table above.
const std::string kNoFrames = "ERROR: No valid frame count found in header of sprite \"case.txt\"";
const std::string kNoWidth = "ERROR: No valid width found in header of sprite \"case.txt\"";
const std::string kNoHeight = "ERROR: No valid height found in header of sprite \"case.txt\"";
const std::string kNoVersion =
    "ERROR: No valid version value found in footer of sprite \"case.txt\"";
// For cases that alter the tags or the space between sections, which the arguments of spriteFile()
// cannot reach.
const std::string kFull = spriteFile(kHeader);

// HugeWidth uses 4294967299, which is 2^32 + 3. Cut down to 32 bits it would be 3 and the file
// would load, so the expected INT_MAX proves the clamping. The last row holds a short row and an
// empty footer; reading stops at the short row, so no footer error follows.
const RejectCase kRejectCases[] = {
    {"EmptyFile", "", {kHeaderError}},
    {"TagsAreCaseSensitive", with(kFull, "<HEADER>", "<header>"), {kHeaderError}},
    {"EmptyHeader", spriteFile(""), {kHeaderError}},
    {"BlankLineInHeader", spriteFile(with(kHeader, "width 3\n", "width 3\n\n")), {kHeaderError}},
    {"HeaderNeverClosed", "<HEADER>\n" + kHeader, {kHeaderError}},
    {"NoFrameCount", spriteFile(with(kHeader, "frames 2\n", "")), {kNoFrames}},
    {"NegativeFrameCount", spriteFile(with(kHeader, "frames 2", "frames -1")), {kNoFrames}},
    {"NoWidth", spriteFile(with(kHeader, "width 3\n", "")), {kNoWidth}},
    {"NegativeWidth", spriteFile(with(kHeader, "width 3", "width -3")), {kNoWidth}},
    {"NoHeight", spriteFile(with(kHeader, "height 2\n", "")), {kNoHeight}},
    {"NegativeHeight", spriteFile(with(kHeader, "height 2", "height -2")), {kNoHeight}},
    {"ColorWithCapital",
     spriteFile(with(kHeader, "color green", "color Green")),
     {"ERROR: Color value \"Green\" in header of sprite \"case.txt\" is invalid"}},
    {"ColorIsNotTrimmed",
     spriteFile(with(kHeader, "color green", "color  green")),
     {"ERROR: Color value \" green\" in header of sprite \"case.txt\" is invalid"}},
    {"OnlyOneCarriageReturnDropped",
     spriteFile(with(kHeader, "color green\n", "color green\r\r\n")),
     {"ERROR: Color value \"green\\x0d\" in header of sprite \"case.txt\" is invalid"}},
    // The file's bytes reach the log escaped: no terminal sequence, no bell, no forged line.
    {"ColorOfControlBytesIsEscaped",
     spriteFile(with(kHeader, "color green", "color red\x1b[2J\x07\r\xff")),
     {"ERROR: Color value \"red\\x1b[2J\\x07\\x0d\\xff\" in header of sprite \"case.txt\" is "
      "invalid"}},
    {"BlankLineBeforeBody", with(kFull, "</HEADER>\n", "</HEADER>\n\n"), {kBodyError}},
    {"EmptyBody", spriteFile(kHeader, ""), {kBodyError}},
    {"BlankLineInBody", spriteFile(kHeader, with(kBody, "end\n", "end\n\n")), {kBodyError}},
    {"OneRowTooFew",
     spriteFile(kHeader, with(kBody, "abc\ndef\n", "abc\n")),
     {"ERROR: Frame 0 of sprite \"case.txt\" has invalid height 1. Should be 2"}},
    {"OneRowTooMany",
     spriteFile(kHeader, with(kBody, "def\n", "def\nxyz\n")),
     {"ERROR: Frame 0 of sprite \"case.txt\" has too many rows. Height should be 2"}},
    {"RowTooShort",
     spriteFile(kHeader, with(kBody, "jkl", "jk")),
     {"ERROR: Row 1 of frame 1 of sprite \"case.txt\" has invalid width 2. Should be 3"}},
    // "end" has the width's three characters, yet it ends the frame.
    {"EndRowOfFullWidthIsAHeightError",
     spriteFile(kHeader, with(kBody, "ghi\n", "end\n")),
     {"ERROR: Frame 1 of sprite \"case.txt\" has invalid height 0. Should be 2"}},
    {"BodyEndsInsideAFrame", spriteFile(with(kHeader, "frames 2", "frames 3")), {kTooEarly}},
    {"BodyEndsWhereEndIsDue", spriteFile(kHeader, "abc\ndef\nend\nghi\njkl\n"), {kTooEarly}},
    // Numbers past int's range are clamped: billions of frames run out with the body,
    // and a width beyond reach fails on the first row.
    {"HugeFrameCount",
     spriteFile(with(kHeader, "frames 2", "frames 99999999999999999999")),
     {kTooEarly}},
    {"HugeWidth",
     spriteFile(with(kHeader, "width 3", "width 4294967299")),
     {"ERROR: Row 0 of frame 0 of sprite \"case.txt\" has invalid width 3. Should be " +
      std::to_string(INT_MAX)}},
    {"HugeNegativeHeight",
     spriteFile(with(kHeader, "height 2", "height -4294967298")),
     {kNoHeight}},
    {"FooterTagWithoutLineFeed", kFull.substr(0, kFull.size() - 1), {kFooterError}},
    {"NoFooter", with(kFull, "<FOOTER>\nversion 1\n</FOOTER>\n", ""), {kFooterError}},
    {"EmptyFooter", spriteFile(kHeader, kBody, ""), {kFooterError}},
    {"NoVersion", spriteFile(kHeader, kBody, "revision 1\n"), {kNoVersion}},
    {"NegativeVersion", spriteFile(kHeader, kBody, "version -1\n"), {kNoVersion}},
    {"OnlyTheFirstFaultAfterWarnings",
     spriteFile(with(kNoColor, "slowdown 4", "slowdown -1"), with(kBody, "jkl", "jk"), ""),
     {kColorWarning, kSlowdownWarning,
      "ERROR: Row 1 of frame 1 of sprite \"case.txt\" has invalid width 2. Should be 3"}},
};

void PrintTo(const RejectCase& c, std::ostream* os) {
    *os << c.name;
}

class SpriteRejected : public SpriteFileTest, public testing::WithParamInterface<RejectCase> {};

TEST_P(SpriteRejected, WithOneMessageAndNothingStored) {
    const RejectCase& c = GetParam();
    // Does not stop the test on failure, so the log comparison below still shows what the load
    // reported.
    EXPECT_EQ(load(c.content), -1);
    EXPECT_EQ(ov::ResourceManager::getInstance().getSprite("label"), nullptr);
    EXPECT_EQ(loadMessages(), c.messages);
}

INSTANTIATE_TEST_SUITE_P(SpriteFile, SpriteRejected, testing::ValuesIn(kRejectCases),
                         [](const testing::TestParamInfo<RejectCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(SpriteReaderNumbers, ReadLikeAtoiAndClampBeyondInt) {
    // The pairs around INT_MAX and INT_MIN differ by one, to pin the exact point where clamping
    // starts. The value 1 behind twenty zeros shows that the number of digits alone must not count
    // as overflow. In "- 4" the blank after the sign ends the number before any digit, which gives
    // 0.
    const std::pair<const char*, int> cases[] = {
        {"42", 42},
        {"  \t7", 7},
        {"+5", 5},
        {"-12x", -12},
        {"3.9", 3},
        {"", 0},
        {"abc", 0},
        {"- 4", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"000000000000000000001", 1},
        {"99999999999999999999999999", INT_MAX},
    };
    for (const auto& c : cases) {
        // The input is printed in quotes so that empty text and leading blanks can be seen in a
        // failure.
        EXPECT_EQ(ov::SpriteReader::parseNumber(c.first), c.second) << '"' << c.first << '"';
    }
}

// The reader works on any stream, without a file or a started log.
TEST(SpriteReaderStream, ReadsFromMemoryAndKeepsTheSpriteOnlyOnSuccess) {
    std::unique_ptr<ov::Sprite> sprite;
    ov::SpriteReader reader("memory");
    std::istringstream good(spriteFile(kHeader));
    ASSERT_EQ(reader.read(good, "mem", sprite), 0);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getFrameCount(), 2);
    EXPECT_EQ(reader.getVersion(), 1);

    // Not an owner; it serves to compare addresses after the failed read.
    const ov::Sprite* kept = sprite.get();
    // The fault sits in the footer, the last section, so a complete header and body have gone by
    // before the read fails.
    std::istringstream bad(spriteFile(kHeader, kBody, ""));
    EXPECT_EQ(reader.read(bad, "mem", sprite), -1);
    // The same address means that the failed read neither replaced nor cleared the caller's
    // sprite.
    EXPECT_EQ(sprite.get(), kept);
}

}  // namespace
