// Movement, collisions, the out-of-world event and view following.
#include "engine/world/WorldManager.h"

#include <gtest/gtest.h>

#include "engine/core/Events.h"
#include "engine/core/LogManager.h"
#include "engine/media/DisplayManager.h"
#include "tests/support/LogReader.h"
#include "tests/support/Probe.h"
#include "tests/support/TempDir.h"

namespace {

using ovtest::Journal;
using ovtest::Probe;

ov::Box box(float x, float y, float w, float h) {
    return ov::Box(ov::Vector(x, y), w, h);
}

class WorldManagerTest : public testing::Test {
protected:
    void SetUp() override {
        world.setBoundary(box(-100, -100, 1000, 1000));
        world.setView(box(0, 0, 120, 36));
    }
    void TearDown() override { world.deleteAllObjects(); }

    Probe* make(const std::string& name, ov::Solidness solidness, ov::Vector at,
                ov::Vector velocity = ov::Vector()) {
        auto* probe = new Probe(journal, name, solidness);
        probe->setPosition(at);
        probe->setVelocity(velocity);
        return probe;
    }

    ov::WorldManager& world = ov::WorldManager::getInstance();
    Journal journal;
};

const char* const shipHitsRock[] = {"ship collision ship>rock", "rock collision ship>rock"};

TEST_F(WorldManagerTest, SolidnessDecidesWhoLooksWhoIsFoundAndWhoBlocks) {
    struct Case {
        ov::Solidness mover;
        ov::Solidness other;
        bool events;
        bool moves;
    };
    const Case cases[] = {
        {ov::HARD, ov::HARD, true, false},       {ov::SOFT, ov::HARD, true, true},
        {ov::HARD, ov::SOFT, true, true},        {ov::SOFT, ov::SOFT, true, true},
        {ov::HARD, ov::PASSIVE, true, true},     {ov::SOFT, ov::PASSIVE, true, true},
        {ov::PASSIVE, ov::SOFT, false, true},    {ov::PASSIVE, ov::HARD, false, true},
        {ov::INTANGIBLE, ov::HARD, false, true}, {ov::HARD, ov::INTANGIBLE, false, true},
        {ov::PASSIVE, ov::PASSIVE, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mover " << c.mover << " other " << c.other);
        Probe* ship = make("ship", c.mover, ov::Vector(0, 0), ov::Vector(1, 0));
        make("rock", c.other, ov::Vector(1, 0));
        world.update();
        const Journal expected =
            c.events ? Journal(std::begin(shipHitsRock), std::end(shipHitsRock)) : Journal();
        EXPECT_EQ(journal, expected);
        EXPECT_EQ(ship->getPosition(), c.moves ? ov::Vector(1, 0) : ov::Vector(0, 0));
        world.deleteAllObjects();
        journal.clear();
    }
}

TEST_F(WorldManagerTest, HardMoverIsRefusedByOneHardHitButEveryHitIsTold) {
    Probe* ship = make("ship", ov::HARD, ov::Vector(0, 0), ov::Vector(1, 0));
    Probe* wall = make("wall", ov::HARD, ov::Vector(1, 0));
    Probe* cloud = make("cloud", ov::SOFT, ov::Vector(1.5f, 0));
    make("ghost", ov::INTANGIBLE, ov::Vector(1, 0));
    make("far", ov::HARD, ov::Vector(2, 0));  // touches the target box only along an edge

    EXPECT_EQ(world.getCollisions(ship, ov::Vector(1, 0)), (ov::ObjectList{wall, cloud}));
    EXPECT_EQ(world.moveObject(ship, ov::Vector(1, 0)), -1);
    EXPECT_EQ(ship->getPosition(), ov::Vector(0, 0));
    const Journal once = {"ship collision ship>wall", "wall collision ship>wall",
                          "ship collision ship>cloud", "cloud collision ship>cloud"};
    EXPECT_EQ(journal, once);

    // Every attempt tells both sides again, and the ship stays put.
    journal.clear();
    world.update();
    world.update();
    Journal twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(journal, twice);
    EXPECT_EQ(ship->getPosition(), ov::Vector(0, 0));
}

TEST_F(WorldManagerTest, BlockingIsDecidedBySolidnessAfterTheHandlersRan) {
    struct Case {
        const char* changes;  // which object's own handler changes its solidness
        ov::Solidness rock;
        ov::Solidness becomes;
        int result;
    };
    const Case cases[] = {
        {"rock", ov::HARD, ov::SOFT, 0},   // a wall that gives way lets the ship through
        {"rock", ov::SOFT, ov::HARD, -1},  // a cloud that hardens stops it
        {"ship", ov::HARD, ov::SOFT, 0},   // so does a ship that softens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.changes);
        Probe* ship = make("ship", ov::HARD, ov::Vector(0, 0));
        Probe* rock = make("rock", c.rock, ov::Vector(1, 0));
        const ov::Solidness becomes = c.becomes;
        (std::string(c.changes) == "ship" ? ship : rock)->on[ov::COLLISION_EVENT] =
            [becomes](Probe& self, const ov::Event&) { self.setSolidness(becomes); };
        EXPECT_EQ(world.moveObject(ship, ov::Vector(1, 0)), c.result);
        EXPECT_EQ(journal, Journal(std::begin(shipHitsRock), std::end(shipHitsRock)));
        world.deleteAllObjects();
        journal.clear();
    }
}

TEST_F(WorldManagerTest, BothSidesGetTheSameCollisionEventEvenWhenTheFirstHandlerMovesThings) {
    Probe* ship = make("ship", ov::SOFT, ov::Vector(0, 0), ov::Vector(1, 0));
    Probe* rock = make("rock", ov::HARD, ov::Vector(1, 0));
    struct Seen {
        const ov::Event* event;
        ov::Object* object1;
        ov::Object* object2;
        ov::Vector position;
    };
    std::vector<Seen> seen;
    auto record = [&seen](Probe&, const ov::Event& event) {
        const auto& collision = static_cast<const ov::EventCollision&>(event);
        seen.push_back(
            {&event, collision.getObject1(), collision.getObject2(), collision.getPosition()});
    };
    ship->on[ov::COLLISION_EVENT] = [&](Probe& self, const ov::Event& event) {
        record(self, event);
        self.setPosition(ov::Vector(50, 50));
        rock->setPosition(ov::Vector(60, 60));
        world.markForDelete(rock);
    };
    rock->on[ov::COLLISION_EVENT] = record;

    world.update();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].event, seen[0].event);
    for (const Seen& s : seen) {
        EXPECT_EQ(s.object1, ship);
        EXPECT_EQ(s.object2, rock);
        EXPECT_EQ(s.position, ov::Vector(1, 0));
    }
    // The move still goes where it was going.
    EXPECT_EQ(ship->getPosition(), ov::Vector(1, 0));
}

// The one event of a move is told the side of each object hit before both handlers run;
// a ball that bounces reads it off the normal.
TEST_F(WorldManagerTest, EachCollisionSaysWhichSideOfTheObjectHitWasMet) {
    std::vector<std::string> seen;
    const auto note = [&seen](Probe& self, const ov::Event& event) {
        const auto& collision = static_cast<const ov::EventCollision&>(event);
        const ov::Vector normal = collision.getNormal();
        seen.push_back(self.name() + " " + std::to_string(collision.getSide()) + " " +
                       std::to_string(static_cast<int>(normal.getX())) + "," +
                       std::to_string(static_cast<int>(normal.getY())));
    };
    // The ball's box goes from (-0.5, -0.5) to (0.5, 0.5): the wall's left side is met
    // with 0.8 of the move to close across, the floor's top with 0.8 down.
    Probe* ball = make("ball", ov::HARD, ov::Vector(0, 0), ov::Vector(1, 1));
    Probe* wall = make("wall", ov::HARD, ov::Vector(1.8f, 1));
    Probe* floor = make("floor", ov::SOFT, ov::Vector(1, 1.8f));
    for (Probe* probe : {ball, wall, floor}) {
        probe->on[ov::COLLISION_EVENT] = note;
    }
    EXPECT_EQ(world.moveObject(ball, ov::Vector(1, 1)), -1);
    EXPECT_EQ(seen, (std::vector<std::string>{"ball 1 -1,0", "wall 1 -1,0", "ball 3 0,-1",
                                              "floor 3 0,-1"}));
    world.deleteAllObjects();

    // A shot through a target: its left side on the way in, no side while inside.
    seen.clear();
    Probe* shot = make("shot", ov::SOFT, ov::Vector(0, 0), ov::Vector(0.75f, 0));
    Probe* target = make("target", ov::PASSIVE, ov::Vector(2, 0));
    target->setBox(box(-1, -0.5f, 2, 1));
    shot->on[ov::COLLISION_EVENT] = note;
    world.update();
    world.update();
    EXPECT_EQ(seen, (std::vector<std::string>{"shot 1 -1,0", "shot 0 0,0"}));
}

TEST_F(WorldManagerTest, StillObjectsAreTestedOnlyWhenTheyCollideWhenStill) {
    Probe* sitter = make("sitter", ov::HARD, ov::Vector(5, 5));
    make("visitor", ov::HARD, ov::Vector(5.5f, 5));  // placed on top of it, never moved there
    world.update();
    world.update();
    EXPECT_EQ(journal, Journal());

    sitter->setCollideWhenStill(true);
    world.update();
    world.update();
    const Journal expected = {"sitter collision sitter>visitor", "visitor collision sitter>visitor",
                              "sitter collision sitter>visitor",
                              "visitor collision sitter>visitor"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(sitter->getPosition(), ov::Vector(5, 5));
}

TEST_F(WorldManagerTest, OutOfWorldIsToldWhenTheBoxStopsOverlappingTheBoundary) {
    world.setBoundary(box(0, 0, 10, 10));
    struct Case {
        ov::Vector from;
        ov::Vector to;
        bool out;
    };
    const Case cases[] = {
        {ov::Vector(9.5f, 5), ov::Vector(10.5f, 5), true},   // touching the right edge is out
        {ov::Vector(5, 0.5f), ov::Vector(5, -0.5f), true},   // so is touching the top edge
        {ov::Vector(9.5f, 5), ov::Vector(10.4f, 5), false},  // still overlapping by 0.1
        {ov::Vector(5, 5), ov::Vector(-3, -3), true},        // a jump far outside
        {ov::Vector(20, 5), ov::Vector(21, 5), false},       // already outside
        {ov::Vector(20, 5), ov::Vector(5, 5), false},        // coming in
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.getX() << "," << c.from.getY() << " to "
                                        << c.to.getX() << "," << c.to.getY());
        Probe* mover = make("mover", ov::PASSIVE, c.from);
        make("bystander", ov::PASSIVE, ov::Vector(5, 5));
        EXPECT_EQ(world.moveObject(mover, c.to), 0);
        EXPECT_EQ(journal, c.out ? Journal{"mover out"} : Journal());
        world.deleteAllObjects();
        journal.clear();
    }
}

TEST_F(WorldManagerTest, OutOfWorldComesOncePerExit) {
    world.setBoundary(box(0, 0, 10, 10));
    Probe* mover = make("mover", ov::PASSIVE, ov::Vector(9, 5));
    struct Step {
        float dx;
        int outs;  // out events so far
    };
    const Step steps[] = {
        {0.5f, 0},   // 9.5: inside
        {0.5f, 0},   // 10: still overlapping
        {0.5f, 1},   // 10.5: touching the edge from outside
        {0.5f, 1},   // 11: further out
        {-0.5f, 1},  // 10.5: still out
        {-0.5f, 1},  // 10: back in
        {0.5f, 2},   // 10.5: out again
    };
    for (const Step& step : steps) {
        mover->setVelocity(ov::Vector(step.dx, 0));
        world.update();
        EXPECT_EQ(static_cast<int>(journal.size()), step.outs)
            << "at x " << mover->getPosition().getX();
    }
    EXPECT_EQ(journal, Journal(2, "mover out"));
}

TEST_F(WorldManagerTest, ViewFollowsItsObjectClampedToTheBoundarysExtent) {
    const ov::DisplayManager& display = ov::DisplayManager::getInstance();
    world.setBoundary(box(-2, -2, 124, 40));
    world.setView(box(7, 7, 120, 36));
    Probe* shaker = make("shaker", ov::PASSIVE, ov::Vector(60, 18));
    Probe* other = make("other", ov::PASSIVE, ov::Vector(60, 18));
    world.setViewFollowing(shaker);
    EXPECT_EQ(world.getViewFollowing(), shaker);
    EXPECT_EQ(world.getView().getCorner(), ov::Vector(7, 7));  // not until it moves
    EXPECT_EQ(display.getViewCorner(), ov::Vector(7, 7));

    struct Case {
        ov::Vector where;
        ov::Vector corner;
    };
    const Case cases[] = {
        {ov::Vector(62, 18), ov::Vector(2, 0)}, {ov::Vector(59, 18), ov::Vector(0, 0)},
        {ov::Vector(70, 18), ov::Vector(4, 0)}, {ov::Vector(60, 20), ov::Vector(0, 2)},
        {ov::Vector(60, 30), ov::Vector(0, 4)}, {ov::Vector(-5, -5), ov::Vector(0, 0)},
        {ov::Vector(63, 19), ov::Vector(3, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.where.getX() << "," << c.where.getY());
        ASSERT_EQ(world.moveObject(shaker, c.where), 0);
        EXPECT_EQ(world.getView().getCorner(), c.corner);
        EXPECT_EQ(display.getViewCorner(), c.corner);  // where the display draws from
        EXPECT_EQ(world.getView().getHorizontal(), 120);
        EXPECT_EQ(world.getView().getVertical(), 36);
    }

    // Only a move by the world moves the view, and only the followed object's move.
    shaker->setPosition(ov::Vector(70, 18));
    other->setVelocity(ov::Vector(5, 0));
    world.update();
    EXPECT_EQ(world.getView().getCorner(), ov::Vector(3, 1));
    shaker->setVelocity(ov::Vector(-8, 0));  // from 70 to 62
    world.update();
    EXPECT_EQ(world.getView().getCorner(), ov::Vector(2, 0));
    EXPECT_EQ(display.getViewCorner(), ov::Vector(2, 0));

    world.setViewFollowing(nullptr);
    EXPECT_EQ(world.getViewFollowing(), shaker);
}

// Objects made before start-up are dropped with one warning: no events, never drawn, but
// alive until shut-down deletes them with the rest, so a pointer the game kept stays good.
TEST_F(WorldManagerTest, StartUpDropsEarlierObjectsWithAWarningAndShutDownDeletesThem) {
    ovtest::TempDir dir;
    ov::LogManager& log = ov::LogManager::getInstance();
    ASSERT_EQ(log.startUp(), 0);
    Probe* early = make("early", ov::HARD, ov::Vector(1, 1));
    make("earlier", ov::HARD, ov::Vector(2, 2));
    world.markForDelete(early);
    world.setViewFollowing(early);

    EXPECT_EQ(world.startUp(), 0);
    EXPECT_TRUE(world.isStarted());
    EXPECT_TRUE(world.getAllObjects().empty());
    EXPECT_EQ(world.getViewFollowing(), nullptr);
    early->setVelocity(ov::Vector(1, 0));  // still alive, and still unknown to the world
    world.update();                        // its mark went with the lists
    world.draw();
    make("late", ov::HARD, ov::Vector(1, 1));

    world.shutDown();
    EXPECT_FALSE(world.isStarted());
    EXPECT_TRUE(world.getAllObjects().empty());
    EXPECT_EQ(journal, (Journal{"early deleted", "earlier deleted", "late deleted"}));
    log.shutDown();
    const std::vector<std::string> expected = {
        "LogManager started up!",
        "WARNING: WorldManager dropped 2 object(s) made before its start-up; they get no events "
        "and are never drawn.",
        "WorldManager started up!", "Shutting down WorldManager...", "Shutting down LogManager..."};
    EXPECT_EQ(ovtest::logTexts(), expected);
}

// A dropped object that the game marks for deletion after all goes at the next update, and
// only then: shut-down does not delete it a second time (AddressSanitizer would see that).
TEST_F(WorldManagerTest, ADroppedObjectMarkedAfterStartUpIsDeletedOnce) {
    ovtest::TempDir dir;
    ASSERT_EQ(ov::LogManager::getInstance().startUp(), 0);
    Probe* early = make("early", ov::HARD, ov::Vector(1, 1));
    ASSERT_EQ(world.startUp(), 0);
    EXPECT_EQ(world.markForDelete(early), 0);
    world.update();
    EXPECT_EQ(journal, Journal{"early deleted"});
    world.shutDown();
    EXPECT_EQ(journal, Journal{"early deleted"});
    ov::LogManager::getInstance().shutDown();
}

}  // namespace
