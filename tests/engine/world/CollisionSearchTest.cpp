// The collision grid against the search that tests every pair. Each scenario, made from a
// seed, is run twice in this process, once with each search: objects of every solidness
// and of every kind of box (zero-sized, thin, negative, as large as the world, larger, not
// finite), inside, on the edge of and far outside the boundary, still or moving across
// many cells, with handlers that move, make, mark and delete objects, change their boxes
// and solidness and move others with collisions of their own. Every collision event (who
// received it, both objects, the place), every out-of-world event, every deletion, every
// result the handlers saw and every object's position after each step go into a log; the
// two logs must be equal line for line. Ids are counted from the scenario's first object,
// so both runs name their objects alike.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Events.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"

namespace {

using Log = std::vector<std::string>;

constexpr const char* TYPES[] = {"Rock", "Ship", "Shot", "Spark"};

struct Run {
    std::mt19937 random;
    Log log;
    int firstId = -1;
    int depth = 0;                      // moves made by handlers inside other moves
    std::map<int, ov::Object*> strays;  // made when the world was full, so not the world's

    int local(const ov::Object* object) const { return object->getId() - firstId; }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; }
    float between(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    }
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
    void note(const std::string& line) { log.push_back(line); }
};

Run* run = nullptr;  // the run in progress

std::string exact(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
    return text;
}

std::string place(ov::Vector where) {
    return exact(where.getX()) + "," + exact(where.getY());
}

const ov::Box WORLD(ov::Vector(-2, -2), 124, 40);

ov::Box randomBox() {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int kind = run->pick(20);
    if (kind == 0) {
        return ov::Box(ov::Vector(0, 0), 0, 0);  // a point
    }
    if (kind == 1) {
        return ov::Box(ov::Vector(-0.5f, -2), 0, 4);  // a line, no width
    }
    if (kind == 2) {
        return ov::Box(ov::Vector(-2, 0), run->between(1, 6), 0);  // a line, no height
    }
    if (kind == 3) {
        return ov::Box(ov::Vector(1, 1), -2, run->between(-3, 3));  // negative sizes
    }
    if (kind == 4) {
        return ov::Box(ov::Vector(-62, -20), WORLD.getHorizontal(), WORLD.getVertical());
    }
    if (kind == 5) {
        return ov::Box(ov::Vector(-5e5f, -5e5f), 1e6f, 1e6f);  // larger than the world
    }
    if (kind == 6) {
        return run->chance(0.5) ? ov::Box(ov::Vector(nan, 0), 1, 1)
                                : ov::Box(ov::Vector(-inf, -1), inf, 2);  // not finite
    }
    if (kind == 7) {
        return ov::Box(ov::Vector(-1e-3f, -1e-3f), 2e-3f, 2e-3f);  // tiny
    }
    const float width = run->between(0.1f, kind < 12 ? 12.0f : 3.0f);
    const float height = run->between(0.1f, kind < 12 ? 6.0f : 2.0f);
    return ov::Box(ov::Vector(-width / 2, -height / 2), width, height);
}

ov::Vector randomPlace() {
    const int kind = run->pick(10);
    if (kind == 0) {  // outside, near or far
        const float far = run->chance(0.5) ? 30.0f : 5000.0f;
        return ov::Vector(run->between(-far, 120 + far), run->chance(0.5) ? -far : 36 + far);
    }
    if (kind == 1) {  // on a cell-sized lattice, where corners meet edges exactly
        return ov::Vector(static_cast<float>(run->pick(60)) * 2.0f - 2.0f,
                          static_cast<float>(run->pick(20)) * 2.0f - 2.0f);
    }
    if (kind == 2) {  // a crowd in one corner
        return ov::Vector(run->between(0, 4), run->between(0, 3));
    }
    return ov::Vector(run->between(-2, 122), run->between(-2, 38));
}

ov::Solidness randomSolidness() {
    const ov::Solidness kinds[] = {ov::HARD, ov::SOFT, ov::SOFT, ov::PASSIVE, ov::INTANGIBLE};
    return kinds[run->pick(5)];
}

ov::Vector randomVelocity() {
    const int kind = run->pick(6);
    if (kind == 0) {
        return ov::Vector(0, 0);
    }
    const float reach = kind == 1 ? 9.0f : 1.5f;  // some cross many cells in one step
    return ov::Vector(run->between(-reach, reach), run->between(-reach, reach));
}

ov::Object* make();

class Actor : public ov::Object {
public:
    ~Actor() override {
        run->note("deleted " + std::to_string(run->local(this)));
        run->strays.erase(getId());
    }

    int handleEvent(const ov::Event* event) override {
        const std::string& type = event->getType();
        if (type == ov::COLLISION_EVENT) {
            const auto* collision = static_cast<const ov::EventCollision*>(event);
            run->note("collision to " + std::to_string(run->local(this)) + ": " +
                      std::to_string(run->local(collision->getObject1())) + " hits " +
                      std::to_string(run->local(collision->getObject2())) + " at " +
                      place(collision->getPosition()));
            act(collision->getObject1() == this ? collision->getObject2()
                                                : collision->getObject1());
            return 1;
        }
        if (type == ov::OUT_EVENT) {
            run->note("out " + std::to_string(run->local(this)));
            if (run->chance(0.3)) {
                setPosition(randomPlace());
            }
            return 1;
        }
        if (type == ov::STEP_EVENT && run->chance(0.1)) {
            act(this);
        }
        return 0;
    }

private:
    // One of the things a game's handler does, to itself or to the other object.
    void act(ov::Object* other) {
        ov::WorldManager& world = ov::WorldManager::getInstance();
        ov::Object* target = run->chance(0.5) ? this : other;
        switch (run->pick(14)) {
            case 0:
                target->setPosition(target->getPosition() +
                                    ov::Vector(run->between(-3, 3), run->between(-3, 3)));
                break;
            case 1:
                if (run->depth < 2) {
                    ++run->depth;
                    const int moved = world.moveObject(target, randomPlace());
                    --run->depth;
                    run->note("moved " + std::to_string(moved));
                }
                break;
            case 2:
                make();
                break;
            case 3:
                if (run->chance(0.3)) {
                    run->note("marked " + std::to_string(world.markForDelete(target)));
                }
                break;
            case 4:
                if (run->chance(0.01)) {
                    world.deleteObjectsOfType(TYPES[run->pick(4)]);
                }
                break;
            case 5:
                target->setSolidness(randomSolidness());
                break;
            case 6:
                target->setBox(randomBox());
                break;
            case 7:
                target->setVelocity(randomVelocity());
                break;
            case 8:
                target->setCollideWhenStill(!target->getCollideWhenStill());
                break;
            case 9:
                world.setViewFollowing(target);
                break;
            default:
                break;  // most handlers do nothing much
        }
    }
};

ov::Object* make() {
    ov::Object* object = new Actor;
    if (run->firstId < 0) {
        run->firstId = object->getId();
    }
    const ov::ObjectList& all = ov::WorldManager::getInstance().getAllObjects();
    if (all.empty() || all.back() != object) {
        run->strays[object->getId()] = object;
    }
    object->setType(TYPES[run->pick(4)]);
    object->setSolidness(randomSolidness());
    object->setBox(randomBox());
    object->setPosition(randomPlace());
    object->setVelocity(randomVelocity());
    object->setCollideWhenStill(run->chance(0.2));
    return object;
}

void notePositions() {
    std::string line = "view " + place(ov::WorldManager::getInstance().getView().getCorner());
    for (const ov::Object* object : ov::WorldManager::getInstance().getAllObjects()) {
        line += " " + std::to_string(run->local(object)) + "@" + place(object->getPosition());
    }
    run->note(line);
}

// Asks the world directly where some object would collide: also with boxes too large or
// not finite for the grid, which the world then answers by testing every object.
void noteQueries() {
    ov::WorldManager& world = ov::WorldManager::getInstance();
    const ov::ObjectList& all = world.getAllObjects();
    if (all.empty()) {
        return;
    }
    for (int i = 0; i < 3; ++i) {
        ov::Object* object = all[static_cast<std::size_t>(run->pick(static_cast<int>(all.size())))];
        std::string line = "query " + std::to_string(run->local(object)) + ":";
        for (const ov::Object* hit : world.getCollisions(object, randomPlace())) {
            line += " " + std::to_string(run->local(hit));
        }
        run->note(line);
    }
}

struct Shape {
    int objects;
    int steps;
};

Log play(unsigned seed, Shape shape, ov::CollisionSearch search) {
    ov::WorldManager& world = ov::WorldManager::getInstance();
    world.setCollisionSearch(search);
    world.setBoundary(WORLD);
    world.setView(ov::Box(ov::Vector(0, 0), 120, 36));
    Run current{std::mt19937(seed), {}, -1, 0, {}};
    run = &current;
    for (int i = 0; i < shape.objects; ++i) {
        make();
    }
    for (int step = 0; step < shape.steps; ++step) {
        const ov::EventStep event(step);
        world.onEvent(&event);
        world.update();
        notePositions();
        noteQueries();
    }
    world.deleteAllObjects();
    while (!current.strays.empty()) {
        delete current.strays.begin()->second;  // which takes itself off the list
    }
    run = nullptr;
    return current.log;
}

// The first line where the logs part, with a little of what led up to it.
std::string firstDifference(const Log& grid, const Log& pairs) {
    std::size_t i = 0;
    while (i < grid.size() && i < pairs.size() && grid[i] == pairs[i]) {
        ++i;
    }
    if (i == grid.size() && i == pairs.size()) {
        return "";
    }
    std::string text = "logs part at line " + std::to_string(i) + "\n";
    for (std::size_t j = i >= 3 ? i - 3 : 0; j < i; ++j) {
        text += "  both:  " + grid[j] + "\n";
    }
    text += "  grid:  " + (i < grid.size() ? grid[i] : std::string("(end)")) + "\n";
    text += "  pairs: " + (i < pairs.size() ? pairs[i] : std::string("(end)")) + "\n";
    return text;
}

void expectSameLogs(unsigned seed, Shape shape) {
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << shape.objects << " objects, "
                                    << shape.steps << " steps");
    const Log grid = play(seed, shape, ov::CollisionSearch::GRID);
    const Log pairs = play(seed, shape, ov::CollisionSearch::ALL_PAIRS);
    EXPECT_EQ(firstDifference(grid, pairs), "");
    EXPECT_GT(grid.size(), static_cast<std::size_t>(shape.steps));
}

TEST(CollisionSearch, TheGridTellsTheSameEventsInTheSameOrderAsTestingEveryPair) {
    long collisions = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 sizes(seed);
        const Shape shape{std::uniform_int_distribution<int>(1, seed % 10 == 0 ? 800 : 200)(sizes),
                          std::uniform_int_distribution<int>(5, 25)(sizes)};
        const Log grid = play(seed, shape, ov::CollisionSearch::GRID);
        const Log pairs = play(seed, shape, ov::CollisionSearch::ALL_PAIRS);
        ASSERT_EQ(firstDifference(grid, pairs), "")
            << "seed " << seed << ", " << shape.objects << " objects, " << shape.steps << " steps";
        for (const std::string& line : grid) {
            collisions += line.rfind("collision", 0) == 0 ? 1 : 0;
        }
    }
    // The scenarios are busy enough to mean something.
    EXPECT_GT(collisions, 1000000);
}

TEST(CollisionSearch, TheGridAgreesAtTheFiveThousandObjectCap) {
    for (unsigned seed = 1001; seed <= 1003; ++seed) {
        expectSameLogs(seed, {ov::MAX_OBJECTS, 3});
    }
}

// The grid searches as far left of a box as the widest box filed near it reaches: a box
// that grows where it stands, without leaving its cell, must widen that reach too.
TEST(CollisionSearch, ABoxThatGrowsInPlaceIsStillFound) {
    ov::WorldManager& world = ov::WorldManager::getInstance();
    world.setBoundary(WORLD);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> across(0, 100);
    std::uniform_real_distribution<float> down(0, 30);
    for (int i = 0; i < 300; ++i) {
        auto* speck = new ov::Object;
        speck->setSolidness(ov::PASSIVE);
        speck->setBox(ov::Box(ov::Vector(0, 0), 0.2f, 0.2f));
        speck->setPosition(ov::Vector(across(random), down(random)));
    }
    auto* grower = new ov::Object;
    grower->setSolidness(ov::PASSIVE);
    grower->setBox(ov::Box(ov::Vector(0, 0), 0.2f, 0.2f));
    grower->setPosition(ov::Vector(50.05f, 40));
    auto* prober = new ov::Object;
    prober->setBox(ov::Box(ov::Vector(0, 0), 0.2f, 0.2f));
    prober->setPosition(ov::Vector(0, 45));
    world.update();  // lays the grid out for the specks

    grower->setBox(ov::Box(ov::Vector(0, 0), 3.0f, 0.2f));
    for (float x = 49.0f; x < 54.0f; x += 0.05f) {
        SCOPED_TRACE(testing::Message() << "prober at " << x);
        const ov::Vector where(x, 40.1f);
        world.setCollisionSearch(ov::CollisionSearch::ALL_PAIRS);
        const ov::ObjectList expected = world.getCollisions(prober, where);
        world.setCollisionSearch(ov::CollisionSearch::GRID);
        EXPECT_EQ(world.getCollisions(prober, where), expected);
    }
    EXPECT_EQ(world.getCollisions(prober, ov::Vector(52.5f, 40.1f)), ov::ObjectList{grower});
    world.deleteAllObjects();
}

}  // namespace
