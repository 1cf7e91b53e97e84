// Stars: the order of their random choices (one seed, one field), a field that lies wholly
// inside the world, and the wrap from the top back to below the world.
#include "game/flow/Star.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/core/Events.h"
#include "engine/core/Utility.h"
#include "engine/world/WorldManager.h"
#include "tests/support/GameSession.h"

namespace {

class StarTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.ready()); }

    ovtest::GameSession session{false};
    ov::WorldManager& world = ov::WorldManager::getInstance();
};

class StarSeedTest : public StarTest, public testing::WithParamInterface<unsigned> {};

// Sprite, speed, row, column and first frame, each from the next rand call, the column
// counted from the boundary's left edge (-2).
TEST_P(StarSeedTest, TakesItsChoicesInOrder) {
    std::srand(GetParam());
    const int sprite = std::rand() % 3;
    const int speed = std::rand() % 3;
    const int row = std::rand() % 40;
    const int column = std::rand() % 124;
    const int frame = std::rand() % 3;

    std::srand(GetParam());
    const Star* star = new Star;
    EXPECT_EQ(star->getAnimation().getName(), "star" + ov::toString(sprite));
    EXPECT_EQ(star->getVelocity(), ov::Vector(0.0f, static_cast<float>(-(speed + 1)) / 200.0f));
    EXPECT_EQ(star->getPosition(), ov::Vector(static_cast<float>(column - 2), row));
    EXPECT_EQ(star->getAnimation().getIndex(), frame);
    EXPECT_EQ(star->getType(), "Star");
    EXPECT_EQ(star->getSolidness(), ov::INTANGIBLE);
    EXPECT_EQ(star->getAltitude(), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, StarSeedTest, testing::Values(1u, 2u, 77u, 4096u, 123456789u));

TEST_F(StarTest, FieldFillsEveryColumnOfTheWorldAndNoMore) {
    std::srand(5);
    std::set<float> columns;
    std::set<float> rows;
    std::set<float> speeds;
    for (int i = 0; i < 3000; ++i) {
        const Star* star = new Star;
        const ov::Vector at = star->getPosition();
        ASSERT_EQ(at.getX(), std::floor(at.getX()));
        // Rows 38 and 39 lie below the world, from where a star drifts in as after a wrap;
        // a column must overlap the world's, or the star never comes in.
        const ov::Box column(ov::Vector(ov::getWorldBox(star).getCorner().getX(), 0.0f), 1.0f,
                             1.0f);
        ASSERT_TRUE(ov::boxIntersectsBox(column, world.getBoundary()))
            << "star at column " << at.getX() << " lies beside the world";
        columns.insert(at.getX());
        rows.insert(at.getY());
        speeds.insert(star->getVelocity().getY());
    }
    EXPECT_EQ(columns.size(), 124u);
    EXPECT_EQ(*columns.begin(), -2.0f);
    EXPECT_EQ(*columns.rbegin(), 121.0f);
    EXPECT_EQ(rows.size(), 40u);
    EXPECT_EQ(*rows.begin(), 0.0f);
    EXPECT_EQ(*rows.rbegin(), 39.0f);
    EXPECT_EQ(speeds, (std::set<float>{-0.015f, -0.01f, -0.005f}));
}

// A star just inside the top edge leaves in the next update and comes back two rows below
// the world at a new column, with its sprite and speed; it drifts back in without another
// out event.
TEST_F(StarTest, WrapsFromTheTopToBelowTheWorld) {
    Star* star = new Star;
    star->setVelocity(ov::Vector(0.0f, -0.015f));
    star->setPosition(ov::Vector(10.0f, -2.49f));
    const std::string sprite = star->getAnimation().getName();

    for (unsigned seed : {3u, 8u, 21u}) {
        std::srand(seed);
        const int column = std::rand() % 124;
        std::srand(seed);
        world.update();
        EXPECT_EQ(star->getPosition(), ov::Vector(static_cast<float>(column - 2), 40.0f));
        EXPECT_EQ(star->getAnimation().getName(), sprite);
        EXPECT_EQ(star->getVelocity(), ov::Vector(0.0f, -0.015f));

        world.update();
        EXPECT_FLOAT_EQ(star->getPosition().getY(), 40.0f - 0.015f);
        star->setPosition(ov::Vector(star->getPosition().getX(), -2.49f));
    }
}

TEST_F(StarTest, AnswersOnlyOutEvents) {
    Star* star = new Star;
    const ov::EventOut out;
    const ov::EventStep step;
    EXPECT_EQ(star->handleEvent(&out), 1);
    EXPECT_EQ(star->getPosition().getY(), 40.0f);
    EXPECT_EQ(star->handleEvent(&step), 0);
}

}  // namespace
