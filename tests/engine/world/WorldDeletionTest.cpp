// Marking, deleting and querying objects, and walking the list while handlers and
// destructors make, mark and delete objects. Run under AddressSanitizer, these tests also
// prove that no walk touches an object after it was deleted.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "engine/core/Events.h"
#include "engine/core/LogManager.h"
#include "engine/world/WorldManager.h"
#include "tests/support/LogReader.h"
#include "tests/support/Probe.h"
#include "tests/support/TempDir.h"

namespace {

using ovtest::Journal;
using ovtest::Probe;

// The world is one shared instance, so each test sets its boundary and view again. The probes
// write what happens to them into the journal, their deletion included, so TearDown has to empty
// the world while the journal still exists.
class WorldDeletionTest : public testing::Test {
protected:
    void SetUp() override {
        world.setBoundary(ov::Box(ov::Vector(-100, -100), 1000, 1000));
        world.setView(ov::Box(ov::Vector(0, 0), 120, 36));
    }
    void TearDown() override { world.deleteAllObjects(); }

    // A probe's type is its name unless the other make sets one; that is why tests can delete by
    // type with a name such as "second".
    Probe* make(const std::string& name, ov::Solidness solidness = ov::HARD,
                ov::Vector at = ov::Vector(1, 1)) {
        auto* probe = new Probe(journal, name, solidness);
        probe->setPosition(at);
        return probe;
    }
    Probe* make(const std::string& name, const std::string& type) {
        Probe* probe = make(name);
        probe->setType(type);
        return probe;
    }
    // One turn of the game: the step event, then the update with its deletions and moves, then the
    // drawing. The expected journals depend on this order.
    void step(int count) {
        const ov::EventStep event(count);
        world.onEvent(&event);
        world.update();
        world.draw();
    }

    ov::WorldManager& world = ov::WorldManager::getInstance();
    Journal journal;
};

TEST_F(WorldDeletionTest, MarkingTwiceIsRefusedAndTheObjectIsDeletedOnce) {
    Probe* marked = make("marked");
    Probe* kept = make("kept");
    EXPECT_EQ(world.markForDelete(marked), 0);
    EXPECT_EQ(world.markForDelete(marked), -1);
    // Marking alone deletes nothing; that waits for the update.
    EXPECT_EQ(journal, Journal());

    world.update();
    // The second update shows that the mark went with the object. A mark left behind would lead to
    // an object that is already freed.
    world.update();
    EXPECT_EQ(journal, Journal{"marked deleted"});
    EXPECT_EQ(world.getAllObjects(), ov::ObjectList{kept});
}

TEST_F(WorldDeletionTest, MarkedInTheStepIsGoneBeforeMovingButMarkedByACollisionIsDrawnOnce) {
    Probe* ship = make("ship", ov::SOFT, ov::Vector(0, 0));
    ship->setVelocity(ov::Vector(1, 0));
    Probe* mine = make("mine", ov::HARD, ov::Vector(1, 0));
    make("rock", ov::HARD, ov::Vector(1, 0));
    // Marked during the step event, the mine is deleted by the update before anything moves, so
    // the ship never hits it although both would be at (1, 0).
    mine->on[ov::STEP_EVENT] = [this](Probe& self, const ov::Event&) {
        world.markForDelete(&self);
    };
    // This mark comes while objects move, after the deletions of that update, so the rock is still
    // drawn once and goes in the next update.
    ship->on[ov::COLLISION_EVENT] = [this](Probe&, const ov::Event& event) {
        world.markForDelete(static_cast<const ov::EventCollision&>(event).getObject2());
    };

    step(0);
    const Journal first = {"ship step",
                           "mine step",
                           "rock step",
                           "mine deleted",
                           "ship collision ship>rock",
                           "rock collision ship>rock",
                           "ship drawn",
                           "rock drawn"};
    EXPECT_EQ(journal, first);

    journal.clear();
    step(1);
    // The rock goes before the ship moves again, so there is no second collision.
    const Journal second = {"ship step", "rock step", "rock deleted", "ship drawn"};
    EXPECT_EQ(journal, second);
}

TEST_F(WorldDeletionTest, DeletingATypeDuringADispatchSkipsTheDeletedOnes) {
    make("enemy1", "Enemy");
    Probe* killer = make("killer", "Enemy");  // deletes its own kind, itself included
    Probe* enemy2 = make("enemy2", "Enemy");
    make("other", "Other");
    make("enemy3", "Enemy");
    // Marked first and then deleted by type, so that a mark left on the list would make the update
    // below delete it again.
    world.markForDelete(enemy2);
    killer->on[ov::STEP_EVENT] = [this](Probe&, const ov::Event&) {
        world.deleteObjectsOfType("Enemy");
        // Made after the copy was taken (and perhaps where a deleted enemy lived).
        make("newcomer", "Enemy");
    };

    const ov::EventStep event(0);
    // The result counts the five objects present when the event was sent, although only enemy1,
    // killer and other get to hear it. The newcomer is not among them.
    EXPECT_EQ(world.onEvent(&event), 5);
    const Journal expected = {"enemy1 step",    "killer step",    "enemy1 deleted",
                              "killer deleted", "enemy2 deleted", "enemy3 deleted",
                              "other step"};
    EXPECT_EQ(journal, expected);

    // The marked enemy was taken off the deletion list with the rest.
    journal.clear();
    world.update();
    EXPECT_EQ(journal, Journal());
    // What remains is other and the newcomer.
    ASSERT_EQ(world.getAllObjects().size(), 2u);
}

TEST_F(WorldDeletionTest, DeletingDuringCollisionsSkipsTheDeletedHits) {
    Probe* ship = make("ship", ov::SOFT, ov::Vector(0, 0));
    Probe* first = make("first", ov::HARD, ov::Vector(1, 0));
    make("second", ov::HARD, ov::Vector(1, 0));
    make("third", ov::HARD, ov::Vector(1, 0));
    // The second is deleted after the hits were found but before its turn, so neither it nor the
    // ship hears of that hit.
    first->on[ov::COLLISION_EVENT] = [this](Probe&, const ov::Event&) {
        world.deleteObjectsOfType("second");
    };
    // The ship is told of a hit before the object it ran into. Deleting the third in the ship's
    // handler therefore leaves a hit of which only the ship has heard.
    ship->on[ov::COLLISION_EVENT] = [this](Probe&, const ov::Event& event) {
        const auto& collision = static_cast<const ov::EventCollision&>(event);
        if (collision.getObject2()->getType() == "third") {
            world.deleteObjectsOfType("third");  // before the hit hears of it
        }
    };

    // Losing the objects it hit does not stop the mover: the move counts as done and the ship
    // stands at its goal.
    EXPECT_EQ(world.moveObject(ship, ov::Vector(1, 0)), 0);
    const Journal expected = {"ship collision ship>first", "first collision ship>first",
                              "second deleted", "ship collision ship>third", "third deleted"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(ship->getPosition(), ov::Vector(1, 0));
}

TEST_F(WorldDeletionTest, AMoverDeletedDuringItsCollisionsIsRefusedAndNobodyElseIsTold) {
    struct Case {
        const char* deleter;  // whose collision handler deletes the ship
        Journal expected;
    };
    // If the ship deletes itself, the first is not told at all; if the first does it, both have
    // been told by then. In neither case does the second hear anything.
    const Case cases[] = {
        {"ship", {"ship collision ship>first", "ship deleted"}},
        {"first", {"ship collision ship>first", "first collision ship>first", "ship deleted"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleter);
        Probe* ship = make("ship", ov::SOFT, ov::Vector(0, 0));
        Probe* first = make("first", ov::PASSIVE, ov::Vector(1, 0));
        make("second", ov::PASSIVE, ov::Vector(1, 0));
        (std::string(c.deleter) == "ship" ? ship : first)->on[ov::COLLISION_EVENT] =
            [this](Probe&, const ov::Event&) { world.deleteObjectsOfType("ship"); };

        // The ship is freed by now, so the test looks at the result and the journal and no longer
        // at the pointer.
        EXPECT_EQ(world.moveObject(ship, ov::Vector(1, 0)), -1);
        EXPECT_EQ(journal, c.expected);
        // The world is emptied before the journal is cleared, because the remaining probes write a
        // line each when they are deleted, which would end up in the next case.
        world.deleteAllObjects();
        journal.clear();
    }
}

TEST_F(WorldDeletionTest, TheMovementPassReachesObjectsMadeDuringIt) {
    Probe* ship = make("ship", ov::SOFT, ov::Vector(0, 0));
    ship->setVelocity(ov::Vector(1, 0));
    make("rock", ov::HARD, ov::Vector(1, 0));
    Probe* spark = nullptr;
    ship->on[ov::COLLISION_EVENT] = [&](Probe&, const ov::Event&) {
        spark = make("spark", ov::PASSIVE, ov::Vector(50, 5));
        spark->setVelocity(ov::Vector(0, 1));
    };
    world.update();
    ASSERT_NE(spark, nullptr);
    // The spark was made in the middle of the update and has already moved by its velocity once,
    // from (50, 5) to (50, 6).
    EXPECT_EQ(spark->getPosition(), ov::Vector(50, 6));
}

TEST_F(WorldDeletionTest, TheDeletionPassSkipsWhatDestructorsDeleteAndDropsTheirMarks) {
    Probe* first = make("first");
    make("second");
    Probe* third = make("third");
    Probe* bystander = make("bystander");
    Probe* child = nullptr;
    // Runs inside the deletion pass: it deletes an object that still waits on the list and marks
    // two others. The marks do not outlive the pass, so child and bystander stay.
    first->onDelete = [&] {
        world.deleteObjectsOfType("second");
        child = make("child");
        world.markForDelete(child);
        world.markForDelete(bystander);
    };
    // Sends an event from inside a destructor. It must reach only bystander and child, not the
    // third itself or those deleted before it.
    third->onDelete = [this] {
        const ov::EventStep event(0);
        world.onEvent(&event);
    };
    // One more mark made during the pass, this time from an event handler; it is dropped as well.
    bystander->on[ov::STEP_EVENT] = [this](Probe& self, const ov::Event&) {
        world.markForDelete(&self);
    };
    for (ov::Object* object : world.getAllObjects()) {
        if (object != bystander) {
            world.markForDelete(object);
        }
    }

    world.update();
    const Journal expected = {"first deleted", "second deleted", "third deleted", "bystander step",
                              "child step"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(world.getAllObjects(), (ov::ObjectList{bystander, child}));

    journal.clear();
    // A mark that had survived the first update would delete the child or the bystander here.
    world.update();
    EXPECT_EQ(journal, Journal());
    EXPECT_EQ(world.getAllObjects().size(), 2u);
}

TEST_F(WorldDeletionTest, ManyMarksInAnyOrderAreDeletedInMarkingOrderAndTheListKeepsItsOrder) {
    std::vector<Probe*> probes;
    for (int i = 0; i < 300; ++i) {
        probes.push_back(make("p" + std::to_string(i), i % 3 == 0 ? "Three" : "Other"));
    }
    std::vector<Probe*> doomed(probes.begin(), probes.end());
    // A fixed seed gives the same random numbers on every run, so a failure can be repeated.
    std::shuffle(doomed.begin(), doomed.end(), std::mt19937(7));
    doomed.resize(150);
    Journal marked;
    for (Probe* probe : doomed) {
        ASSERT_EQ(world.markForDelete(probe), 0);
        // The expected journal follows the order of marking, which after the shuffle is not the
        // order of the list.
        marked.push_back(probe->name() + " deleted");
    }
    for (Probe* probe : doomed) {
        EXPECT_EQ(world.markForDelete(probe), -1);
    }
    // What the list holds once the first `deleted` of the doomed are gone, in list order.
    auto survivors = [&](std::size_t deleted, const std::string& type) {
        // A set makes the lookup quick; the result keeps list order because the loop below goes
        // through `probes`, which is in the order of construction.
        const std::set<Probe*> gone(doomed.begin(), doomed.begin() + deleted);
        ov::ObjectList expected;
        for (Probe* probe : probes) {
            if (gone.count(probe) == 0 && (type.empty() || probe->getType() == type)) {
                expected.push_back(probe);
            }
        }
        return expected;
    };
    // All three lists are worked out before the update, since survivors() asks the probes for
    // their type and half of them are freed afterwards.
    const ov::ObjectList halfway = survivors(76, "");
    const ov::ObjectList halfwayThrees = survivors(76, "Three");
    const ov::ObjectList after = survivors(150, "");
    // Halfway through the pass, a destructor sees the list without those deleted so far.
    ov::ObjectList seenAll;
    ov::ObjectList seenThrees;
    // Index 75 is the 76th to go, and its destructor already sees the list without itself, hence
    // the 76 above.
    doomed[75]->onDelete = [&] {
        seenAll = world.getAllObjects();
        seenThrees = world.objectsOfType("Three");
    };

    world.update();
    EXPECT_EQ(journal, marked);
    EXPECT_EQ(seenAll, halfway);
    EXPECT_EQ(seenThrees, halfwayThrees);
    EXPECT_EQ(world.getAllObjects(), after);
    // Every mark went with the pass: the survivors can be marked, and the deleted are gone.
    journal.clear();
    EXPECT_EQ(world.markForDelete(world.getAllObjects().front()), 0);
    world.update();
    EXPECT_EQ(journal.size(), 1u);
    // 300 less the 150 of the first pass less this one.
    EXPECT_EQ(world.getAllObjects().size(), 149u);
}

TEST_F(WorldDeletionTest, DeleteAllObjectsAlsoDeletesWhatDestructorsMake) {
    Probe* rock = make("rock");
    Probe* ship = make("ship");
    Probe* marked = make("marked");
    world.markForDelete(marked);
    // A chain of destructors: the rock deletes the ship, the ship makes a wreck and a flash, and
    // the wreck makes a spark. Deleting only what was there at the start would leave some of these
    // alive.
    rock->onDelete = [this] { world.deleteObjectsOfType("ship"); };
    ship->onDelete = [this] {
        Probe* wreck = make("wreck");
        wreck->onDelete = [this] { make("spark"); };
        world.markForDelete(make("flash"));
    };

    world.deleteAllObjects();
    // The order is left open; what counts is that each of the six is deleted exactly once.
    EXPECT_THAT(journal,
                testing::UnorderedElementsAre("rock deleted", "ship deleted", "marked deleted",
                                              "wreck deleted", "flash deleted", "spark deleted"));
    EXPECT_TRUE(world.getAllObjects().empty());
    // Nothing is left marked either: a new object is not deleted by the next update.
    make("later");
    world.update();
    EXPECT_EQ(world.getAllObjects().size(), 1u);
}

TEST_F(WorldDeletionTest, ADestructorThatAlwaysMakesAnObjectCannotHangTheShutDown) {
    ovtest::TempDir dir;
    ASSERT_EQ(ov::LogManager::getInstance().startUp(), 0);
    int made = 0;
    Probe* last = nullptr;
    // A std::function, so that the lambda can refer to itself by name. It captures the test's
    // locals by reference, so no child that still carries it may be deleted after the test has
    // ended.
    std::function<void()> breed = [&] {
        ++made;
        last = make("child");
        last->onDelete = breed;
    };
    make("parent")->onDelete = breed;

    world.deleteAllObjects();
    EXPECT_TRUE(world.getAllObjects().empty());
    // Each round deletes one object, which makes the next: the first round turns the parent into
    // child 1, and round 100 deletes child 99 and leaves child 100.
    EXPECT_EQ(made, ov::MAX_DELETION_ROUNDS);
    // The world has forgotten the last child; the test frees it without its breeding.
    last->onDelete = nullptr;
    delete last;
    // The world has to be usable after giving up: it takes a new object, and no old mark deletes
    // it.
    make("later");
    world.update();
    EXPECT_EQ(world.getAllObjects().size(), 1u);
    // The log is closed before it is read, as this test does not turn flushing on.
    ov::LogManager::getInstance().shutDown();
    EXPECT_TRUE(ovtest::logHas(
        "ERROR: Objects were still being made after 100 rounds of deletion; 1 left undeleted."));
}

TEST_F(WorldDeletionTest, ViewFollowingIsClearedWhenItsObjectIsDeleted) {
    // The world comes in as a parameter because a lambda that captures something does not convert
    // to a plain function pointer.
    const std::vector<std::pair<const char*, void (*)(ov::WorldManager&, ov::Object*)>> ways = {
        {"marked",
         [](ov::WorldManager& w, ov::Object* o) {
             w.markForDelete(o);
             w.update();
         }},
        {"by type", [](ov::WorldManager& w, ov::Object*) { w.deleteObjectsOfType("shaker"); }},
        {"all", [](ov::WorldManager& w, ov::Object*) { w.deleteAllObjects(); }},
    };
    for (const auto& [how, remove] : ways) {
        SCOPED_TRACE(how);
        world.setView(ov::Box(ov::Vector(0, 0), 120, 36));
        Probe* shaker = make("shaker", ov::PASSIVE);
        world.setViewFollowing(shaker);
        remove(world, shaker);
        // The pointer has to be cleared by each way of deleting, or it would go on pointing to a
        // freed object.
        EXPECT_EQ(world.getViewFollowing(), nullptr);

        // A newcomer, perhaps where the old one lived, does not drag the view along.
        Probe* newcomer = make("newcomer", ov::PASSIVE);
        world.moveObject(newcomer, ov::Vector(100, 30));
        EXPECT_EQ(world.getView().getCorner(), ov::Vector(0, 0));
        world.deleteAllObjects();
    }
}

TEST_F(WorldDeletionTest, RegistrationAndMarkingStopAtFiveThousand) {
    std::vector<ov::Object*> fillers;
    for (int i = 0; i < ov::MAX_OBJECTS; ++i) {
        fillers.push_back(new ov::Object);
    }
    Probe* extra = make("extra", ov::HARD, ov::Vector(1, 1));
    // Ids are given out on construction, whether or not the world has room for the object.
    EXPECT_EQ(extra->getId(), fillers.back()->getId() + 1);
    EXPECT_EQ(world.getAllObjects().size(), 5000u);
    EXPECT_EQ(world.getAllObjects().back(), fillers.back());

    // Left out of the world: no events, no drawing, no following, not found.
    const ov::EventStep event(0);
    // The 5000 told are the fillers. The empty journal further down shows that the extra probe
    // neither heard the event nor was drawn.
    EXPECT_EQ(world.onEvent(&event), 5000);
    world.draw();
    world.setViewFollowing(extra);
    EXPECT_EQ(world.getViewFollowing(), nullptr);
    EXPECT_TRUE(world.objectsOfType("extra").empty());
    EXPECT_EQ(journal, Journal());

    for (ov::Object* filler : fillers) {
        ASSERT_EQ(world.markForDelete(filler), 0);
    }
    // The list of marks is as long as the world's and the fillers have used it up, so this is
    // refused for lack of room. After the update the same call succeeds.
    EXPECT_EQ(world.markForDelete(extra), -1);
    world.update();
    EXPECT_TRUE(world.getAllObjects().empty());
    EXPECT_EQ(journal, Journal());

    // Marking does not ask for registration: the update deletes it all the same.
    EXPECT_EQ(world.markForDelete(extra), 0);
    world.update();
    EXPECT_EQ(journal, Journal{"extra deleted"});
}

TEST_F(WorldDeletionTest, TypesAreMatchedExactlyInListOrder) {
    Probe* a = make("a", "Enemy");
    Probe* hero = make("hero", "Hero");
    Probe* b = make("b", "Enemy");
    Probe* lower = make("lower", "enemy");
    // Differs from "Enemy" by a trailing blank, as the one above does by a small letter; neither
    // may match.
    Probe* blank = make("blank", "Enemy ");
    Probe* c = make("c", "Enemy");
    EXPECT_EQ(world.objectsOfType("Enemy"), (ov::ObjectList{a, b, c}));
    EXPECT_TRUE(world.objectsOfType("Nothing").empty());

    world.markForDelete(a);
    world.update();
    EXPECT_EQ(world.objectsOfType("Enemy"), (ov::ObjectList{b, c}));

    // c is now both marked and of the type deleted next, so two ways lead to its deletion and only
    // one may take effect.
    world.markForDelete(c);
    world.deleteObjectsOfType("Enemy");
    EXPECT_EQ(journal, (Journal{"a deleted", "b deleted", "c deleted"}));
    EXPECT_EQ(world.getAllObjects(), (ov::ObjectList{hero, lower, blank}));
    world.update();  // c was taken off the deletion list: not deleted twice
    EXPECT_EQ(journal.size(), 3u);
}

}  // namespace
