// Ids count from the first object of the process, so this file holds nothing else: any
// other test run before it in the same process would have taken the first ids.
#include <gtest/gtest.h>

#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"

TEST(ObjectId, CountsFromZeroInOrderOfConstructionAndIsNeverReused) {
    ov::WorldManager& world = ov::WorldManager::getInstance();
    auto* first = new ov::Object;
    auto* second = new ov::Object;
    auto* third = new ov::Object;
    EXPECT_EQ(first->getId(), 0);
    EXPECT_EQ(second->getId(), 1);
    EXPECT_EQ(third->getId(), 2);

    ASSERT_EQ(world.markForDelete(third), 0);
    world.update();
    world.deleteObjectsOfType("");  // the other two
    ASSERT_TRUE(world.getAllObjects().empty());

    auto* fourth = new ov::Object;
    EXPECT_EQ(fourth->getId(), 3);
    world.deleteAllObjects();
}
