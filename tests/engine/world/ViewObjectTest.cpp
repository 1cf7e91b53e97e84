/*
 * Checks the state of view objects without a window: their defaults, the anchor positions and the
 * numbers they take from view events. Anchors are worked out from the size of the world's view, so
 * the fixture sets the view before a test makes its first label. Setting a location or switching
 * the border moves the label, and the tests read the result back as its position. Events go
 * straight to handleEvent at first and then through the world, which passes them on to the labels
 * it holds.
 */
#include "engine/world/ViewObject.h"

#include <gtest/gtest.h>

#include "engine/core/Events.h"
#include "engine/world/WorldManager.h"

namespace {

class ViewObjectTest : public testing::Test {
protected:
    // The corner is off the origin on purpose: an anchor that wrongly added it would put the
    // default label at (63, 5) instead of (60, 1).
    void SetUp() override { world.setView(ov::Box(ov::Vector(3, 4), 120, 36)); }
    void TearDown() override { world.deleteAllObjects(); }

    ov::WorldManager& world = ov::WorldManager::getInstance();
};

// With delta the value is added to the label's number, without it the value replaces the number.
ov::EventView viewEvent(const std::string& tag, int value, bool delta) {
    ov::EventView event;
    event.setTag(tag);
    event.setValue(value);
    event.setDelta(delta);
    return event;
}

}  // namespace

TEST_F(ViewObjectTest, StartsAsAnIntangibleTopLayerLabelAtTheTopCentre) {
    const auto* label = new ov::ViewObject;
    EXPECT_EQ(label->getType(), "ViewObject");
    EXPECT_EQ(label->getSolidness(), ov::INTANGIBLE);
    EXPECT_EQ(label->getAltitude(), 5);
    EXPECT_EQ(label->getPosition(), ov::Vector(60, 1));  // relative to the view's corner
    EXPECT_EQ(label->getLocation(), ov::TOP_CENTER);
    EXPECT_EQ(label->getViewString(), "");
    EXPECT_EQ(label->getValue(), 0);
    EXPECT_TRUE(label->getDrawValue());
    EXPECT_TRUE(label->getBorder());
    EXPECT_EQ(label->getColor(), ov::WHITE);
}

TEST_F(ViewObjectTest, AnchorsSitOnSixthsAndTheBorderKeepsARowFromTheEdge) {
    struct Case {
        int location;
        ov::Vector withBorder;
        ov::Vector without;
    };
    // Columns are 1, 3 and 5 sixths of 120: 20, 60 and 100. Without a border the rows are 0, 18
    // and 35, the last of 36; a border moves the top one to 1 and the bottom one to 34, and leaves
    // the middle alone.
    const Case cases[] = {
        {ov::TOP_LEFT, ov::Vector(20, 1), ov::Vector(20, 0)},
        {ov::TOP_CENTER, ov::Vector(60, 1), ov::Vector(60, 0)},
        {ov::TOP_RIGHT, ov::Vector(100, 1), ov::Vector(100, 0)},
        {ov::CENTER_LEFT, ov::Vector(20, 18), ov::Vector(20, 18)},
        {ov::CENTER_CENTER, ov::Vector(60, 18), ov::Vector(60, 18)},
        {ov::CENTER_RIGHT, ov::Vector(100, 18), ov::Vector(100, 18)},
        {ov::BOTTOM_LEFT, ov::Vector(20, 34), ov::Vector(20, 35)},
        {ov::BOTTOM_CENTER, ov::Vector(60, 34), ov::Vector(60, 35)},
        {ov::BOTTOM_RIGHT, ov::Vector(100, 34), ov::Vector(100, 35)},
    };
    auto* framed = new ov::ViewObject;
    auto* bare = new ov::ViewObject;
    bare->setBorder(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        framed->setLocation(c.location);
        bare->setLocation(c.location);
        EXPECT_EQ(framed->getLocation(), c.location);
        EXPECT_EQ(framed->getPosition(), c.withBorder);
        EXPECT_EQ(bare->getPosition(), c.without);

        // Switching the border moves the text between the two rows, both ways.
        framed->setBorder(false);
        EXPECT_EQ(framed->getPosition(), c.without);
        framed->setBorder(true);
        EXPECT_EQ(framed->getPosition(), c.withBorder);
    }
}

TEST_F(ViewObjectTest, AnchorArithmeticIsDoneInFloatAsWritten) {
    // With a width of 50 a sixth is not exact: 50 x 1 / 6 and 50 x (1 / 6) differ in the
    // last bit (so do the fifths), and the anchor is the former.
    world.setView(ov::Box(ov::Vector(0, 0), 50, 25));
    auto* label = new ov::ViewObject;
    const float h = 50.0f;
    label->setLocation(ov::TOP_LEFT);
    // The comparison is exact on purpose: EXPECT_FLOAT_EQ accepts neighbouring floats and would
    // not tell the two orders of calculation apart.
    EXPECT_EQ(label->getPosition().getX(), h * 1.0f / 6.0f);
    label->setLocation(ov::BOTTOM_RIGHT);
    EXPECT_EQ(label->getPosition().getX(), h * 5.0f / 6.0f);
    // Of 25 rows the last is 24, and the border takes one more. The middle below is 25 / 2 = 12.5,
    // not rounded to a whole row.
    EXPECT_EQ(label->getPosition().getY(), 23.0f);
    label->setLocation(ov::CENTER_LEFT);
    EXPECT_EQ(label->getPosition().getY(), 12.5f);
}

TEST_F(ViewObjectTest, UnknownLocationsAndUnchangedBordersMoveNothing) {
    auto* label = new ov::ViewObject;
    label->setLocation(ov::BOTTOM_RIGHT);
    // (7, 7) is no anchor of this view, so any anchoring afterwards would show.
    label->setPosition(ov::Vector(7, 7));  // placed by hand after the anchor
    for (int location : {9, -1, 100}) {
        label->setLocation(location);
        EXPECT_EQ(label->getPosition(), ov::Vector(7, 7)) << location;
        EXPECT_EQ(label->getLocation(), ov::BOTTOM_RIGHT) << location;
    }
    label->setBorder(true);  // already framed: not re-anchored
    EXPECT_EQ(label->getPosition(), ov::Vector(7, 7));
}

TEST_F(ViewObjectTest, TakesTheNumberOfViewEventsWithItsTag) {
    struct Case {
        ov::EventView event;
        int value;  // afterwards, starting from 5
    };
    // From 5, adding 3 gives 8, replacing gives 3 and adding -9 gives -4. Another tag, other
    // letter case or an empty tag leaves the 5.
    const Case cases[] = {
        {viewEvent("Score", 3, true), 8},   {viewEvent("Score", 3, false), 3},
        {viewEvent("Score", -9, true), -4}, {viewEvent("Lives", 3, true), 5},
        {viewEvent("score", 3, false), 5},  {viewEvent("", 3, false), 5},
    };
    auto* score = new ov::ViewObject;
    score->setViewString("Score");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event.getTag() + (c.event.getDelta() ? " +" : " =") +
                     std::to_string(c.event.getValue()));
        score->setValue(5);
        EXPECT_EQ(score->handleEvent(&c.event), 1);  // every view event, matching or not
        EXPECT_EQ(score->getValue(), c.value);
    }
    const ov::EventStep step(1);
    EXPECT_EQ(score->handleEvent(&step), 0);

    // Through the world, every view object with the tag takes it.
    auto* other = new ov::ViewObject;
    other->setViewString("Score");
    // The two labels start from different numbers, 1 and 0, so the added 10 has to reach each
    // one's own value.
    score->setValue(1);
    const ov::EventView add = viewEvent("Score", 10, true);
    world.onEvent(&add);
    EXPECT_EQ(score->getValue(), 11);
    EXPECT_EQ(other->getValue(), 10);
}
