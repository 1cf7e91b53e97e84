// Objects with sprites: setSprite, the base draw with its animation, and the sprite's
// frame drawing, read from the display's queued cells of the frame (in a real window).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LogManager.h"
#include "engine/loop/GameManager.h"
#include "engine/media/DisplayManager.h"
#include "engine/media/ResourceManager.h"
#include "engine/world/Object.h"
#include "tests/support/LogReader.h"
#include "tests/support/TempDir.h"

namespace {

// A sprite file of `frames` (each a list of rows) with the given extra header lines.
std::string spriteFile(const std::vector<std::vector<std::string>>& frames,
                       const std::string& extraHeader = "") {
    // The size is read from the first row of the first frame, so all the frames passed in have to
    // share it. A list without frames, or a first frame without rows, gives 0 by 0 instead of
    // reading an element that is not there. {{"abcde", "fghij"}} gives frames 1, width 5, height
    // 2.
    const std::size_t height = frames.empty() ? 0 : frames[0].size();
    const std::size_t width = height == 0 ? 0 : frames[0][0].size();
    std::string body;
    for (const auto& frame : frames) {
        for (const std::string& row : frame) {
            body += row + "\n";
        }
        // One closing line per frame, also for a frame without rows: {{"aa"}, {"bb"}} becomes aa,
        // end, bb, end.
        body += "end\n";
    }
    // The extra lines go in just before the header's closing tag, so each has to bring its own
    // line break, as "slowdown 1\n" does.
    return "<HEADER>\nframes " + std::to_string(frames.size()) + "\nwidth " +
           std::to_string(width) + "\nheight " + std::to_string(height) + "\ncolor red\n" +
           extraHeader + "</HEADER>\n<BODY>\n" + body + "</BODY>\n<FOOTER>\nversion 1\n</FOOTER>\n";
}

// A queued cell measured in cells instead of pixels, so that expected positions do not depend on
// the size of the window's cells.
struct Cell {
    float x;  // world position, in cells
    float y;
    char character;
    ov::Color color;
};

// Starts the whole engine anew for each test on a grid of 120 by 36. A fatal failure in SetUp
// skips the test body, but TearDown still runs.
class ObjectSpriteTest : public testing::Test {
protected:
    void SetUp() override {
        // The font file and the grid size are in place before startUp, which brings up the display
        // that uses them.
        ASSERT_TRUE(ovtest::copyFile(OV_RUN_DIR "/ov-font.ttf", dir.path() + "/ov-font.ttf"));
        display.setHorizontal(120);
        display.setVertical(36);
        ASSERT_EQ(ov::GameManager::getInstance().startUp(), 0);
        // UnknownSpriteIsLoggedAndChangesNothing reads the log while the engine is still running,
        // so messages must not wait in a buffer.
        ov::LogManager::getInstance().setFlush(true);
    }
    void TearDown() override { ov::GameManager::getInstance().shutDown(); }

    // The label doubles as the file name. The assertion ends only this helper when it fails; the
    // calling test goes on.
    void addSprite(const std::string& label, const std::string& content) {
        dir.write("sprites/" + label + ".txt", content);
        ASSERT_EQ(ov::ResourceManager::getInstance().loadSprite(label + ".txt", label), 0);
    }

    // The cells queued after the first `from`, turned back into world positions (the view's
    // corner is at the origin).
    std::vector<Cell> cellsSince(std::size_t from) const {
        // `from` is a queued() count taken before the draw under test. The queue keeps growing
        // over a test, as no test here swaps the buffers, so without that mark the cells of
        // earlier draws would come back too.
        std::vector<Cell> cells;
        const auto& queue = display.getQueuedCells();
        for (std::size_t i = from; i < queue.size(); ++i) {
            // The division keeps fractions: with cells 8 pixels wide, pixel 60 is 7.5. Rounding
            // here would hide the half cells that centring produces.
            cells.push_back({queue[i].pixelX / display.getCellWidth(),
                             queue[i].pixelY / display.getCellHeight(), queue[i].character,
                             queue[i].color});
        }
        return cells;
    }

    std::size_t queued() const { return display.getQueuedCells().size(); }

    ovtest::TempDir dir;
    ov::DisplayManager& display = ov::DisplayManager::getInstance();
};

TEST_F(ObjectSpriteTest, FrameIsCentredWithExactHalfCells) {
    addSprite("bar", spriteFile({{"abcde", "fghij"}}));
    const ov::Sprite* bar = ov::ResourceManager::getInstance().getSprite("bar");
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->drawFrame(0, ov::Vector(10, 4)), 0);

    const std::vector<Cell> cells = cellsSince(0);
    ASSERT_EQ(cells.size(), 10u);
    const std::string letters = "abcdefghij";
    for (std::size_t k = 0; k < cells.size(); ++k) {
        SCOPED_TRACE(letters[k]);
        // Width 5 at x = 10 covers 7.5 .. 11.5; height 2 at y = 4 covers rows 3 and 4.
        EXPECT_NEAR(cells[k].x, 7.5f + static_cast<float>(k % 5), 1e-4f);
        // k / 5 divides integers before the cast, so it is the row: k = 7 is 'h', column 2 of row
        // 1, expected at x = 9.5 and y = 4.
        EXPECT_NEAR(cells[k].y, 3.0f + static_cast<float>(k / 5), 1e-4f);
        EXPECT_EQ(cells[k].character, letters[k]);
        EXPECT_EQ(cells[k].color, ov::RED);
    }
}

// The transparency character is left out; without one, every character is a cell, blanks
// included (each drawn as a background block with a blank glyph).
TEST_F(ObjectSpriteTest, TransparencyLeavesCellsOut) {
    addSprite("clear", spriteFile({{"#a", " #"}}, "transparency #\n"));
    addSprite("solid", spriteFile({{"#a", " #"}}));
    const struct {
        const char* label;
        std::string characters;
    } cases[] = {{"clear", "a "}, {"solid", "#a #"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh mark for each case keeps the cells of the first sprite out of the second one's
        // string.
        const std::size_t from = queued();
        EXPECT_EQ(ov::ResourceManager::getInstance().getSprite(c.label)->drawFrame(0, {1, 1}), 0);
        std::string drawn;
        for (const Cell& cell : cellsSince(from)) {
            drawn += cell.character;
        }
        EXPECT_EQ(drawn, c.characters);
    }
}

TEST_F(ObjectSpriteTest, MissingOrEmptyFramesDrawNothing) {
    addSprite("one", spriteFile({{"xy"}}));
    // Written by hand because spriteFile gives width 0 whenever the height is 0. This sprite is 2
    // wide and has one frame, so index 0 is in range and it is the lack of rows that makes
    // drawFrame refuse.
    addSprite("flat",
              "<HEADER>\nframes 1\nwidth 2\nheight 0\ncolor red\n</HEADER>\n"
              "<BODY>\nend\n</BODY>\n<FOOTER>\nversion 1\n</FOOTER>\n");
    const ov::Sprite* one = ov::ResourceManager::getInstance().getSprite("one");
    const ov::Sprite* flat = ov::ResourceManager::getInstance().getSprite("flat");
    // With one frame, 0 is the single valid index; -1 and 1 are its neighbours on both sides.
    EXPECT_EQ(one->drawFrame(-1, {5, 5}), -1);
    EXPECT_EQ(one->drawFrame(1, {5, 5}), -1);
    EXPECT_EQ(flat->drawFrame(0, {5, 5}), -1);

    ov::Object* bare = new ov::Object;
    EXPECT_EQ(bare->draw(), -1);
    // One count at the end covers all four refused draws, since a cell queued by one of them would
    // still be there.
    EXPECT_EQ(queued(), 0u);
}

// Each frame stays for `slowdown` draws; 0 and 1 both advance on every draw.
TEST_F(ObjectSpriteTest, AnimationAdvancesEverySlowdownDraws) {
    const struct {
        int slowdown;
        std::string frames;  // the frame shown by each of seven draws
    } cases[] = {{0, "abcabca"}, {1, "abcabca"}, {2, "aabbcca"}, {3, "aaabbbc"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("slowdown " + std::to_string(c.slowdown));
        const std::string label = "anim" + std::to_string(c.slowdown);
        addSprite(label, spriteFile({{"aa"}, {"bb"}, {"cc"}},
                                    "slowdown " + std::to_string(c.slowdown) + "\n"));
        ov::Object* object = new ov::Object;
        object->setPosition(ov::Vector(20, 10));
        ASSERT_EQ(object->setSprite(label), 0);
        std::string shown;
        // Seven draws are one more than three frames take at slowdown 2, so the wrap shows: a, a,
        // b, b, c, c, then a again. At slowdown 3 they end on the first draw of c.
        for (int step = 0; step < 7; ++step) {
            const std::size_t from = queued();
            EXPECT_EQ(object->draw(), 0);
            const std::vector<Cell> cells = cellsSince(from);
            // Guards the indexing below: a draw that queued nothing ends the test here.
            ASSERT_EQ(cells.size(), 2u);
            // A frame of 2 by 1 centred on (20, 10) starts at 20 - 1 = 19 and 10 - 0.5 = 9.5.
            EXPECT_NEAR(cells[0].x, 19.0f, 1e-4f);
            EXPECT_NEAR(cells[0].y, 9.5f, 1e-4f);
            shown += cells[0].character;
        }
        EXPECT_EQ(shown, c.frames);
    }
}

TEST_F(ObjectSpriteTest, NegativeSlowdownCountFreezesTheFrame) {
    addSprite("three", spriteFile({{"a"}, {"b"}, {"c"}}, "slowdown 1\n"));
    addSprite("other", spriteFile({{"x"}, {"y"}}, "slowdown 1\n"));
    ov::Object* object = new ov::Object;
    ASSERT_EQ(object->setSprite("three"), 0);
    // The animation is changed in a local copy and reaches the object only through setAnimation.
    ov::Animation frozen = object->getAnimation();
    frozen.setIndex(1);
    frozen.setSlowdownCount(-1);
    object->setAnimation(frozen);

    std::string shown;
    for (int step = 0; step < 4; ++step) {
        const std::size_t from = queued();
        EXPECT_EQ(object->draw(), 0);
        // at() throws on an empty result, where [] would read past its end.
        shown += cellsSince(from).at(0).character;
    }
    // The sprite has slowdown 1, so an animation that was not frozen would show "bcab" from index
    // 1.
    EXPECT_EQ(shown, "bbbb");
    EXPECT_EQ(object->getAnimation().getSlowdownCount(), -1);
    EXPECT_EQ(object->getAnimation().getIndex(), 1);

    // A new sprite starts at its first frame but stays frozen.
    ASSERT_EQ(object->setSprite("other"), 0);
    EXPECT_EQ(object->getAnimation().getIndex(), 0);
    EXPECT_EQ(object->getAnimation().getSlowdownCount(), -1);
    const std::size_t from = queued();
    object->draw();
    object->draw();
    const std::vector<Cell> cells = cellsSince(from);
    ASSERT_EQ(cells.size(), 2u);
    // The empty string comes first so that the characters are appended; two chars added to each
    // other would make an int. A running animation would give "xy".
    EXPECT_EQ(std::string() + cells[0].character + cells[1].character, "xx");
}

TEST_F(ObjectSpriteTest, SetSpriteSizesTheBoxAndRestartsTheAnimation) {
    // One frame of four equal rows, 10 by 4.
    addSprite("wide", spriteFile({std::vector<std::string>(4, "0123456789")}, "slowdown 5\n"));
    addSprite("odd", spriteFile({{"abc"}, {"def"}}));
    ov::Object* object = new ov::Object;
    ASSERT_EQ(object->setSprite("odd"), 0);
    // "odd" has two frames of 3 by 1, so index 1 is a valid one to leave behind. Both values
    // differ from a fresh animation's zeros, which shows that setSprite resets the index but keeps
    // the count.
    ov::Animation moved = object->getAnimation();
    moved.setIndex(1);
    moved.setSlowdownCount(2);
    object->setAnimation(moved);

    ASSERT_EQ(object->setSprite("wide"), 0);
    const ov::Box box = object->getBox();
    // The box is centred on the object: half of 10 by 4 to the left and up gives (-5, -2).
    EXPECT_EQ(box.getCorner(), ov::Vector(-5, -2));
    EXPECT_FLOAT_EQ(box.getHorizontal(), 10);
    EXPECT_FLOAT_EQ(box.getVertical(), 4);
    const ov::Animation animation = object->getAnimation();
    EXPECT_EQ(animation.getSprite(), ov::ResourceManager::getInstance().getSprite("wide"));
    EXPECT_EQ(animation.getName(), "wide");
    EXPECT_EQ(animation.getIndex(), 0);
    EXPECT_EQ(animation.getSlowdownCount(), 2);  // not touched

    // Odd sizes give exact halves, matching where the frame is drawn.
    ASSERT_EQ(object->setSprite("odd"), 0);
    EXPECT_EQ(object->getBox().getCorner(), ov::Vector(-1.5f, -0.5f));
}

TEST_F(ObjectSpriteTest, UnknownSpriteIsLoggedAndChangesNothing) {
    addSprite("wide", spriteFile({std::vector<std::string>(4, "0123456789")}));
    ov::Object* object = new ov::Object;
    object->setType("Ship");
    ASSERT_EQ(object->setSprite("wide"), 0);
    ov::Animation before = object->getAnimation();
    before.setIndex(0);
    // A count of 3 is not the starting value, so a refused setSprite that touched the animation
    // all the same would show.
    before.setSlowdownCount(3);
    object->setAnimation(before);

    EXPECT_EQ(object->setSprite("nothing"), -1);
    // The message names the object by type and id, which is why the type was set above.
    EXPECT_TRUE(ovtest::logHas("ERROR: Attempted to set Ship object " +
                               std::to_string(object->getId()) +
                               "'s sprite to invald sprite nothing"));
    EXPECT_EQ(object->getBox().getCorner(), ov::Vector(-5, -2));
    EXPECT_FLOAT_EQ(object->getBox().getHorizontal(), 10);
    EXPECT_EQ(object->getAnimation().getName(), "wide");
    EXPECT_EQ(object->getAnimation().getSlowdownCount(), 3);

    ov::Object* plain = new ov::Object;
    // An empty name is refused like an unknown one, and an object that never had a sprite keeps
    // its unit box.
    EXPECT_EQ(plain->setSprite(""), -1);
    EXPECT_EQ(plain->getAnimation().getSprite(), nullptr);
    EXPECT_EQ(plain->getBox().getCorner(), ov::Vector(-0.5f, -0.5f));
}

}  // namespace
