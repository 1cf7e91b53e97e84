// A handle finds its object while the object is in the world, marked for deletion included,
// and nothing from the moment the world deletes it or drops it, whichever way that happens;
// never another object, also one made at the old one's address.
#include "engine/world/ObjectHandle.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"

namespace {

class Thing : public ov::Object {};

ov::WorldManager& world() {
    return ov::WorldManager::getInstance();
}

}  // namespace

TEST(ObjectHandle, AnEmptyHandleFindsNothing) {
    const ov::ObjectHandle<Thing> empty;
    EXPECT_EQ(empty.get(), nullptr);
    EXPECT_FALSE(empty);
    EXPECT_EQ(ov::ObjectHandle<Thing>(nullptr).get(), nullptr);

    auto* thing = new Thing;
    ov::ObjectHandle<Thing> handle(thing);
    handle.reset();
    EXPECT_EQ(handle.get(), nullptr);
    world().deleteAllObjects();
}

TEST(ObjectHandle, FindsItsObjectUntilTheWorldDeletesItWhicheverWay) {
    struct Case {
        const char* name;
        std::function<void(Thing*)> remove;
    };
    const Case cases[] = {
        {"the deletion pass",
         [](Thing* thing) {
             world().markForDelete(thing);
             world().update();
         }},
        {"its type deleted at once", [](Thing*) { world().deleteObjectsOfType("Thing"); }},
        {"the world emptied", [](Thing*) { world().deleteAllObjects(); }},
    };
    for (const Case& c : cases) {
        auto* thing = new Thing;
        thing->setType("Thing");
        auto* other = new ov::Object;
        const ov::ObjectHandle<Thing> handle(thing);
        const ov::ObjectHandle<> otherHandle(other);
        EXPECT_EQ(handle.get(), thing) << c.name;
        c.remove(thing);
        EXPECT_EQ(handle.get(), nullptr) << c.name;
        EXPECT_FALSE(handle) << c.name;
        world().deleteAllObjects();
        EXPECT_EQ(otherHandle.get(), nullptr) << c.name;
    }
}

TEST(ObjectHandle, AMarkedObjectIsFoundUntilTheDeletionPass) {
    auto* thing = new Thing;
    const ov::ObjectHandle<Thing> handle(thing);
    world().markForDelete(thing);
    EXPECT_EQ(handle.get(), thing);
    world().update();
    EXPECT_EQ(handle.get(), nullptr);
}

TEST(ObjectHandle, NeverFindsANewObjectInTheOldOnesPlace) {
    // The allocator may well give the new object the freed address: the id tells them apart.
    auto* first = new Thing;
    const ov::ObjectHandle<Thing> handle(first);
    world().deleteAllObjects();
    auto* second = new Thing;
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(ov::ObjectHandle<Thing>(second).get(), second);
    world().deleteAllObjects();
}

TEST(ObjectHandle, AnObjectDroppedAtStartUpIsGone) {
    auto* early = new Thing;
    const ov::ObjectHandle<Thing> handle(early);
    ASSERT_EQ(handle.get(), early);
    ASSERT_EQ(world().startUp(), 0);
    EXPECT_EQ(handle.get(), nullptr);
    auto* late = new Thing;
    EXPECT_EQ(ov::ObjectHandle<Thing>(late).get(), late);
    world().shutDown();
}
