// One world update with N objects spread over the game's field (120 x 36 cells inside
// its boundary): half of them movers with a small velocity, half still PASSIVE objects.
//
//   BM_WorldUpdate              the movers are SOFT: each looks for collisions against every
//                               registered object (quadratic) and both sides get the events.
//   BM_WorldUpdateCollisionsOff the floor: the same objects, places and velocities, but the
//                               movers are PASSIVE, so no mover looks for collisions. What
//                               is left is the deletion pass and, per mover, the predicted
//                               position, the move, the view-following check and the
//                               out-of-world box test.
//
// Only the update is timed (manual timing). Between updates the movers are turned around
// untimed, so they shuttle between two places and the layout stays the same for the whole
// run. Compare the two in one run; "collisions" is the collision events per update.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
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

float randomIn(float low, float span) {
    return low + span * static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX);
}

std::vector<ov::Object*> populate(int count, ov::Solidness moverSolidness) {
    ov::WorldManager& world = ov::WorldManager::getInstance();
    world.setBoundary(ov::Box(ov::Vector(-2, -2), 124, 40));
    world.setView(ov::Box(ov::Vector(0, 0), 120, 36));
    std::srand(1);  // the same layout for both variants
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
        object->setPosition(ov::Vector(randomIn(0, 120), randomIn(0, 36)));
    }
    return movers;
}

void runUpdates(benchmark::State& state, ov::Solidness moverSolidness) {
    ov::WorldManager& world = ov::WorldManager::getInstance();
    const std::vector<ov::Object*> movers =
        populate(static_cast<int>(state.range(0)), moverSolidness);
    collisionEvents = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.update();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        for (ov::Object* mover : movers) {
            const ov::Vector d = mover->getDirection();
            mover->setDirection(ov::Vector(-d.getX(), -d.getY()));
        }
    }
    state.counters["collisions"] = benchmark::Counter(static_cast<double>(collisionEvents) /
                                                      static_cast<double>(state.iterations()));
    world.deleteAllObjects();
}

void BM_WorldUpdate(benchmark::State& state) {
    runUpdates(state, ov::SOFT);
}

void BM_WorldUpdateCollisionsOff(benchmark::State& state) {
    runUpdates(state, ov::PASSIVE);
}

BENCHMARK(BM_WorldUpdate)->Arg(100)->Arg(1000)->Arg(5000)->UseManualTime();
BENCHMARK(BM_WorldUpdateCollisionsOff)->Arg(100)->Arg(1000)->Arg(5000)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
