// The world manager's update with many objects. Only the update (or, for deletion, the
// marking and the update) is timed, with manual timing; the set-up between iterations is
// not. Compare the cases of one run with each other, never figures of different runs.
//
//   BM_WorldUpdate/N              N objects spread over the game's field (120 x 36 cells
//                                 inside its boundary), half of them SOFT movers with a
//                                 small velocity, half still PASSIVE objects. Both sides of
//                                 every overlap get a collision event.
//   BM_WorldUpdateCollisionsOff/N the floor: the same objects, places and velocities, but
//                                 the movers are PASSIVE, so no mover looks for collisions.
//                                 What is left is the deletion pass and, per mover, the
//                                 predicted position, the move, the view-following check
//                                 and the out-of-world box test.
//   BM_WorldUpdateAgainstFloor/N  the first two cases at once, on the same objects: the
//                                 movers are SOFT for one update, then PASSIVE for two of
//                                 which the second is timed (the first, untimed, is where
//                                 the grid learns that every mover moved, which the floor
//                                 pays only once), so both run under the same conditions of
//                                 the machine, a millisecond apart. "ratio" is the time of
//                                 all the updates with collisions over that of all without.
//   BM_WorldUpdateDense/N         every object a SOFT mover, packed two to a unit of area
//                                 on a field that grows with N, so each one overlaps about
//                                 eight others whatever N is: how the cost grows with N.
//   BM_WorldMarkHalf/5000         5000 still objects; 2500 of them, in random order, are
//                                 marked for deletion and the next update deletes them.
//   BM_WorldUpdateAllPairs/N and  the first and the third case with the all-pairs
//   BM_WorldUpdateDenseAllPairs/N collision search, the reference the grid must match.
//
// Between updates the movers are turned around untimed, so they shuttle between two places
// and the layout stays the same for the whole run. "collisions" is the number of collision
// events made per update.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "engine/core/Events.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"

namespace {

long collisionEvents = 0;

class Mover : public ov::Object {
public:
    int handleEvent(const ov::Event* event) override {
        if (event->getType() == ov::COLLISION_EVENT &&
            static_cast<const ov::EventCollision*>(event)->getObject1() == this) {
            ++collisionEvents;  // once per event made, not per side told
            return 1;
        }
        return 0;
    }
};

class Field {
public:
    explicit Field(unsigned seed) : m_random(seed) {}
    float in(float low, float span) {
        return low + span * std::uniform_real_distribution<float>(0.0f, 1.0f)(m_random);
    }
    std::mt19937& random() { return m_random; }

private:
    std::mt19937 m_random;
};

void setGameField() {
    ov::WorldManager& world = ov::WorldManager::getInstance();
    world.setBoundary(ov::Box(ov::Vector(-2, -2), 124, 40));
    world.setView(ov::Box(ov::Vector(0, 0), 120, 36));
}

// Half movers, half still PASSIVE objects, over the game's field; the same layout for both
// kinds of mover.
std::vector<ov::Object*> populateField(int count, ov::Solidness moverSolidness) {
    setGameField();
    Field field(1);
    std::vector<ov::Object*> movers;
    for (int i = 0; i < count; ++i) {
        ov::Object* object = nullptr;
        if (i % 2 == 0) {
            object = new Mover;
            object->setSolidness(moverSolidness);
            object->setVelocity(ov::Vector(0.25f, 0.1f));
            movers.push_back(object);
        } else {
            object = new ov::Object;
            object->setSolidness(ov::PASSIVE);
        }
        object->setPosition(ov::Vector(field.in(0, 120), field.in(0, 36)));
    }
    return movers;
}

// Every object a SOFT mover, two per unit of area, on a field of the game's proportions.
std::vector<ov::Object*> populateDense(int count) {
    const float area = static_cast<float>(count) / 2.0f;
    const float width = std::sqrt(area * 120.0f / 36.0f);
    const float height = area / width;
    ov::WorldManager& world = ov::WorldManager::getInstance();
    world.setBoundary(ov::Box(ov::Vector(-2, -2), width + 4, height + 4));
    world.setView(ov::Box(ov::Vector(0, 0), width, height));
    Field field(2);
    std::vector<ov::Object*> movers;
    for (int i = 0; i < count; ++i) {
        ov::Object* object = new Mover;
        object->setSolidness(ov::SOFT);
        object->setPosition(ov::Vector(field.in(0, width), field.in(0, height)));
        object->setVelocity(ov::Vector(field.in(-0.5f, 1.0f), field.in(-0.5f, 1.0f)));
        movers.push_back(object);
    }
    return movers;
}

void turnAround(const std::vector<ov::Object*>& movers) {
    for (ov::Object* mover : movers) {
        const ov::Vector d = mover->getDirection();
        mover->setDirection(ov::Vector(-d.getX(), -d.getY()));
    }
}

void timeUpdates(benchmark::State& state, const std::vector<ov::Object*>& movers) {
    ov::WorldManager& world = ov::WorldManager::getInstance();
    collisionEvents = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.update();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        turnAround(movers);
    }
    state.counters["collisions"] = benchmark::Counter(static_cast<double>(collisionEvents) /
                                                      static_cast<double>(state.iterations()));
    world.deleteAllObjects();
}

void BM_WorldUpdate(benchmark::State& state) {
    timeUpdates(state, populateField(static_cast<int>(state.range(0)), ov::SOFT));
}

void BM_WorldUpdateCollisionsOff(benchmark::State& state) {
    timeUpdates(state, populateField(static_cast<int>(state.range(0)), ov::PASSIVE));
}

double secondsOf(ov::WorldManager& world) {
    const auto start = std::chrono::steady_clock::now();
    world.update();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void setSolidness(const std::vector<ov::Object*>& objects, ov::Solidness solidness) {
    for (ov::Object* object : objects) {
        object->setSolidness(solidness);
    }
}

void BM_WorldUpdateAgainstFloor(benchmark::State& state) {
    ov::WorldManager& world = ov::WorldManager::getInstance();
    const std::vector<ov::Object*> movers =
        populateField(static_cast<int>(state.range(0)), ov::SOFT);
    double withCollisions = 0.0;
    double without = 0.0;
    collisionEvents = 0;
    for (auto _ : state) {
        setSolidness(movers, ov::SOFT);
        const double on = secondsOf(world);
        turnAround(movers);
        setSolidness(movers, ov::PASSIVE);
        world.update();
        turnAround(movers);
        const double off = secondsOf(world);
        turnAround(movers);
        withCollisions += on;
        without += off;
        state.SetIterationTime(on);
    }
    state.counters["floor_ns"] =
        benchmark::Counter(without * 1e9 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(withCollisions / without);
    state.counters["collisions"] = benchmark::Counter(static_cast<double>(collisionEvents) /
                                                      static_cast<double>(state.iterations()));
    world.deleteAllObjects();
}

void BM_WorldUpdateDense(benchmark::State& state) {
    timeUpdates(state, populateDense(static_cast<int>(state.range(0))));
}

void BM_WorldMarkHalf(benchmark::State& state) {
    ov::WorldManager& world = ov::WorldManager::getInstance();
    setGameField();
    const int count = static_cast<int>(state.range(0));
    Field field(3);
    for (auto _ : state) {
        while (static_cast<int>(world.getAllObjects().size()) < count) {
            ov::Object* object = new ov::Object;
            object->setSolidness(ov::PASSIVE);
            object->setPosition(ov::Vector(field.in(0, 120), field.in(0, 36)));
        }
        std::vector<ov::Object*> doomed = world.getAllObjects();
        std::shuffle(doomed.begin(), doomed.end(), field.random());
        doomed.resize(doomed.size() / 2);

        const auto start = std::chrono::steady_clock::now();
        for (ov::Object* object : doomed) {
            world.markForDelete(object);
        }
        world.update();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    world.deleteAllObjects();
}

void BM_WorldUpdateAllPairs(benchmark::State& state) {
    ov::WorldManager::getInstance().setCollisionSearch(ov::CollisionSearch::ALL_PAIRS);
    timeUpdates(state, populateField(static_cast<int>(state.range(0)), ov::SOFT));
    ov::WorldManager::getInstance().setCollisionSearch(ov::CollisionSearch::GRID);
}

void BM_WorldUpdateDenseAllPairs(benchmark::State& state) {
    ov::WorldManager::getInstance().setCollisionSearch(ov::CollisionSearch::ALL_PAIRS);
    timeUpdates(state, populateDense(static_cast<int>(state.range(0))));
    ov::WorldManager::getInstance().setCollisionSearch(ov::CollisionSearch::GRID);
}

// The sizes of the dense field, for the growth of its cost from 100 to 5000 objects.
void denseSizes(benchmark::internal::Benchmark* b) {
    for (int n : {100, 200, 500, 1000, 2000, 5000}) {
        b->Arg(n);
    }
}

BENCHMARK(BM_WorldUpdate)->Arg(100)->Arg(1000)->Arg(5000)->UseManualTime();
BENCHMARK(BM_WorldUpdateCollisionsOff)->Arg(100)->Arg(1000)->Arg(5000)->UseManualTime();
BENCHMARK(BM_WorldUpdateAgainstFloor)->Arg(100)->Arg(1000)->Arg(5000)->UseManualTime();
BENCHMARK(BM_WorldUpdateDense)->Apply(denseSizes)->UseManualTime();
BENCHMARK(BM_WorldMarkHalf)->Arg(5000)->UseManualTime();
BENCHMARK(BM_WorldUpdateAllPairs)->Arg(100)->Arg(1000)->Arg(5000)->UseManualTime();
BENCHMARK(BM_WorldUpdateDenseAllPairs)->Apply(denseSizes)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
