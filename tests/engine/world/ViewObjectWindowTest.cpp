// What a view object puts on screen, read from the display's queued cells of the frame.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/LogManager.h"
#include "engine/media/DisplayManager.h"
#include "engine/world/ViewObject.h"
#include "engine/world/WorldManager.h"
#include "tests/support/TempDir.h"

namespace {

// The display, the view and the expected text all use this one grid size.
constexpr int COLUMNS = 120;
constexpr int ROWS = 36;

// Starts just the log and the display, without the rest of the engine. TearDown empties the world
// while the display is still up and then stops the two in reverse order.
class ViewObjectWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ovtest::copyFile(OV_RUN_DIR "/ov-font.ttf", dir.path() + "/ov-font.ttf"));
        display.setHorizontalPixels(1024);
        display.setVerticalPixels(768);
        display.setHorizontal(COLUMNS);
        display.setVertical(ROWS);
        ASSERT_EQ(ov::LogManager::getInstance().startUp(), 0);
        ASSERT_EQ(display.startUp(), 0);
    }
    void TearDown() override {
        ov::WorldManager::getInstance().deleteAllObjects();
        display.shutDown();
        ov::LogManager::getInstance().shutDown();
    }

    // The queued frame as rows of text; every cell must land on the grid exactly once.
    std::vector<std::string> frameText() const {
        std::vector<std::string> rows(ROWS, std::string(COLUMNS, ' '));
        for (const ov::QueuedCell& cell : display.getQueuedCells()) {
            const float column = cell.pixelX / display.getCellWidth();
            const float row = cell.pixelY / display.getCellHeight();
            // Rounding picks the cell, and the checks below then ask for a position within a
            // thousandth of it, so text that is half a cell off fails instead of being rounded
            // into place.
            const long c = std::lround(column);
            const long r = std::lround(row);
            EXPECT_NEAR(column, static_cast<float>(c), 1e-3f);
            EXPECT_NEAR(row, static_cast<float>(r), 1e-3f);
            // The indices are signed so that a negative one is caught here; cast to size_t it
            // would become a huge index.
            if (c < 0 || c >= COLUMNS || r < 0 || r >= ROWS) {
                // Reported without ending the helper, as gtest's fatal assertions need a function
                // that returns void.
                ADD_FAILURE() << "cell off the grid at " << column << "," << row;
                continue;
            }
            char& slot = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            EXPECT_EQ(slot, ' ') << "cell drawn twice at " << c << "," << r;
            slot = cell.character;
        }
        return rows;
    }

    ovtest::TempDir dir;
    ov::DisplayManager& display = ov::DisplayManager::getInstance();
};

struct Text {
    int row;
    int column;
    std::string text;
};

// Builds the screen a test expects: blank but for the given texts. Each text replaces as many
// characters as it has, so a row stays 120 wide as long as the text fits.
std::vector<std::string> grid(const std::vector<Text>& texts) {
    std::vector<std::string> rows(ROWS, std::string(COLUMNS, ' '));
    for (const Text& t : texts) {
        rows[static_cast<std::size_t>(t.row)].replace(static_cast<std::size_t>(t.column),
                                                      t.text.size(), t.text);
    }
    return rows;
}

}  // namespace

TEST_F(ViewObjectWindowTest, DrawsTheLabelAndValueFramedAtItsSpotOfTheWindow) {
    struct Case {
        bool drawValue;
        bool border;
        std::vector<Text> texts;
    };
    const std::string line10(10, '=');
    const std::string line7(7, '=');
    // The text starts at column 60 less half its length, rounded down: 10 characters start at 55,
    // 7 at 57, 8 at 56 and 5 at 58. A frame adds a blank on both sides and a line of the same
    // length above and below.
    const Case cases[] = {
        {true, true, {{17, 55, line10}, {18, 55, " Score 12 "}, {19, 55, line10}}},
        {false, true, {{17, 57, line7}, {18, 57, " Score "}, {19, 57, line7}}},
        {true, false, {{18, 56, "Score 12"}}},
        {false, false, {{18, 58, "Score"}}},
    };
    // The view is off the world's origin: a view object stays on its spot of the window.
    ov::WorldManager::getInstance().setView(ov::Box(ov::Vector(5, 3), COLUMNS, ROWS));
    auto* score = new ov::ViewObject;
    score->setViewString("Score");
    score->setValue(12);
    score->setColor(ov::YELLOW);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.drawValue << " border " << c.border);
        score->setDrawValue(c.drawValue);
        score->setBorder(c.border);
        score->setLocation(ov::CENTER_CENTER);
        EXPECT_EQ(score->draw(), 0);
        EXPECT_EQ(frameText(), grid(c.texts));
        for (const ov::QueuedCell& cell : display.getQueuedCells()) {
            EXPECT_EQ(cell.color, ov::YELLOW);
        }
        // Ends the frame, so that the next case does not find this one's cells in the queue.
        ASSERT_EQ(display.swapBuffers(), 0);
    }
}

TEST_F(ViewObjectWindowTest, TheWorldDrawsAViewObjectEvenWhenItsPositionIsOutsideTheView) {
    // Position (100, 34) is far outside a view whose corner is (500, 500), yet the label is
    // shown at the bottom right of the window.
    ov::WorldManager::getInstance().setView(ov::Box(ov::Vector(500, 500), COLUMNS, ROWS));
    auto* lives = new ov::ViewObject;
    lives->setViewString("Lives");
    lives->setValue(-3);
    lives->setLocation(ov::BOTTOM_RIGHT);
    // Drawn through the world and not directly, because it is the world that chooses which objects
    // to draw.
    ov::WorldManager::getInstance().draw();
    const std::string line(10, '=');
    // " Lives -3 " has 10 characters, so it starts at 100 - 5 = 95. The anchor row 34 leaves the
    // last row, 35, for the lower line.
    EXPECT_EQ(frameText(), grid({{33, 95, line}, {34, 95, " Lives -3 "}, {35, 95, line}}));
}
