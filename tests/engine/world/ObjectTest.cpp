/*
 * Checks the state of a single object without opening a window: its defaults, how velocity, speed
 * and direction hang together, and the box it covers in the world. The tests make objects with new
 * and do not delete them, because construction puts an object in the world's list and the
 * fixture's TearDown empties the world. That clean-up also lets the first test expect exactly one
 * object in the list.
 */
#include "engine/world/Object.h"

#include <gtest/gtest.h>

#include "engine/world/WorldManager.h"

namespace {

class ObjectTest : public testing::Test {
protected:
    void TearDown() override { ov::WorldManager::getInstance().deleteAllObjects(); }
};

}  // namespace

TEST_F(ObjectTest, StartsHardAtTheOriginWithAUnitBoxOnLayerZero) {
    const auto* object = new ov::Object;
    EXPECT_EQ(object->getType(), "");
    EXPECT_EQ(object->getPosition(), ov::Vector(0, 0));
    EXPECT_EQ(object->getDirection(), ov::Vector(0, 0));
    EXPECT_EQ(object->getSpeed(), 0.0f);
    EXPECT_EQ(object->getAltitude(), 0);
    EXPECT_EQ(object->getSolidness(), ov::HARD);
    EXPECT_TRUE(object->isSolid());
    EXPECT_FALSE(object->getCollideWhenStill());
    const ov::Box box = object->getBox();
    EXPECT_EQ(box.getCorner(), ov::Vector(-0.5f, -0.5f));
    EXPECT_EQ(box.getHorizontal(), 1.0f);
    EXPECT_EQ(box.getVertical(), 1.0f);
    EXPECT_EQ(object->getAnimation().getSprite(), nullptr);
    EXPECT_EQ(object->getAnimation().getIndex(), 0);
    EXPECT_EQ(object->getAnimation().getSlowdownCount(), 0);

    const auto& objects = ov::WorldManager::getInstance().getAllObjects();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0], object);
}

TEST_F(ObjectTest, VelocitySplitsIntoSpeedAndUnitDirection) {
    struct Case {
        ov::Vector velocity;
        float speed;
        ov::Vector direction;
    };
    // (3, 4) has length 5, so the direction is (3 / 5, 4 / 5). The zero vector has no direction
    // and must give (0, 0), not a division by zero; it follows a moving case on the same object,
    // so a direction left over from before would show.
    const Case cases[] = {
        {ov::Vector(3, 4), 5.0f, ov::Vector(0.6f, 0.8f)},
        {ov::Vector(0, 0), 0.0f, ov::Vector(0, 0)},
        {ov::Vector(0, -2), 2.0f, ov::Vector(0, -1)},
    };
    auto* object = new ov::Object;
    object->setPosition(ov::Vector(10, 20));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.velocity.getX() << "," << c.velocity.getY());
        object->setVelocity(c.velocity);
        EXPECT_FLOAT_EQ(object->getSpeed(), c.speed);
        EXPECT_FLOAT_EQ(object->getDirection().getX(), c.direction.getX());
        EXPECT_FLOAT_EQ(object->getDirection().getY(), c.direction.getY());
        EXPECT_FLOAT_EQ(object->getVelocity().getX(), c.velocity.getX());
        EXPECT_FLOAT_EQ(object->getVelocity().getY(), c.velocity.getY());
        // The prediction is position plus velocity: (10, 20) and (3, 4) give (13, 24).
        EXPECT_FLOAT_EQ(object->predictPosition().getX(), 10 + c.velocity.getX());
        EXPECT_FLOAT_EQ(object->predictPosition().getY(), 20 + c.velocity.getY());
    }
    // Direction and speed set apart make the same velocity.
    object->setDirection(ov::Vector(0, 1));
    object->setSpeed(0.5f);
    EXPECT_EQ(object->getVelocity(), ov::Vector(0, 0.5f));
    EXPECT_EQ(object->predictPosition(), ov::Vector(10, 20.5f));
    EXPECT_EQ(object->getPosition(), ov::Vector(10, 20));  // predicting does not move
}

TEST_F(ObjectTest, WorldBoxIsTheBoxMovedToThePositionOrToWhere) {
    auto* object = new ov::Object;  // owned by the world, like every object
    object->setPosition(ov::Vector(10, 5));
    object->setBox(ov::Box(ov::Vector(-2, -1), 4, 2));

    const ov::Box here = ov::getWorldBox(object);
    // The box's corner is relative to the object: (10, 5) plus (-2, -1) is (8, 4), and the size
    // stays.
    EXPECT_EQ(here.getCorner(), ov::Vector(8, 4));
    EXPECT_FLOAT_EQ(here.getHorizontal(), 4);
    EXPECT_FLOAT_EQ(here.getVertical(), 2);

    // The second argument takes the place of the object's own position, so at the origin the
    // corner is the box's own.
    const ov::Box there = ov::getWorldBox(object, ov::Vector(0, 0));
    EXPECT_EQ(there.getCorner(), ov::Vector(-2, -1));
    EXPECT_FLOAT_EQ(there.getHorizontal(), 4);
}
