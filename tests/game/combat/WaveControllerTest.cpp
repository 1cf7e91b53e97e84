// The wave controller: pacing, the make-up of waves within their budgets, spawning,
// clearing, the player's death, and where and for which weapon ammunition drops.
#include "game/combat/WaveController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "engine/world/WorldManager.h"
#include "game/combat/Ammo.h"
#include "game/combat/Enemy.h"
#include "game/common/GameEvents.h"
#include "tests/support/GameSession.h"

namespace {

// The prices are written out here and not read from the controller, so a change to them there has
// to be repeated here. One SWARM entry costs 9 points and stands for five enemies. A kind missing
// from the table makes at() throw instead of counting as 0.
int costOf(EnemyKind kind) {
    static const std::map<EnemyKind, int> costs = {{BASIC, 1},  {TOUGH, 2}, {FAST, 2},
                                                   {TRICKY, 3}, {SWARM, 9}, {SHOOTER, 5}};
    return costs.at(kind);
}

// Controllers are made with new and belong to the world, so deleteAllObjects also ends the
// previous one. Tests seed std::rand before they build a controller, which makes its choices
// repeatable.
class WaveControllerTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.ready()); }

    // Steps until wave `number` has started: its enemies are all still pending. Every enemy
    // is deleted as soon as it is spawned, so each wave clears as fast as it spawns.
    void runToWave(WaveController& controller, int number) {
        // Returns at once if the wave has already begun. The controller must not have been stopped
        // by the player's death, because then no further wave starts and the loop would not end.
        while (controller.getWaveNumber() < number) {
            session.step();
            world.deleteObjectsOfType("Enemy");
        }
    }

    // Reports a death without there being an enemy: the controller counts the event itself. With
    // killed false it stands for an enemy that left the world.
    static void sendDeath(bool killed, ov::Vector where = ov::Vector(30, 10)) {
        EventEnemyDeath death;
        death.setKilled(killed);
        death.setPosition(where);
        ov::WorldManager::getInstance().onEvent(&death);
    }

    static int count(const char* type) {
        return static_cast<int>(ov::WorldManager::getInstance().objectsOfType(type).size());
    }

    ovtest::GameSession session{false};
    ov::WorldManager& world = ov::WorldManager::getInstance();
};

}  // namespace

TEST_F(WaveControllerTest, TheFirstWaveIsFiveBasicEnemiesStartedAtThe75thStep) {
    std::srand(3);
    auto* controller = new WaveController;
    EXPECT_EQ(controller->getType(), "WaveController");
    EXPECT_EQ(controller->getPosition(), ov::Vector(60, 18));
    // The intermission starts at 75 and loses one a step, so after 74 steps one is left and the
    // wave has not begun.
    session.steps(74);
    EXPECT_EQ(controller->getWaveNumber(), 0);
    EXPECT_TRUE(controller->isBetweenWaves());

    session.step();
    EXPECT_EQ(controller->getWaveNumber(), 1);
    EXPECT_FALSE(controller->isBetweenWaves());
    EXPECT_EQ(controller->getBudget(), 5);
    EXPECT_EQ(controller->getWaveSize(), 5);
    EXPECT_EQ(controller->getDropQuota(), 1);
    EXPECT_EQ(controller->getPending(), std::vector<EnemyKind>(5, BASIC));

    // The first spawn comes 16 steps after the start, then one every 1 to 60 steps.
    session.steps(15);
    EXPECT_EQ(count("Enemy"), 0);
    session.step();
    EXPECT_EQ(count("Enemy"), 1);
    EXPECT_EQ(controller->getSpawned(), 1);
}

TEST_F(WaveControllerTest, WaveTwoHoldsToughAndBasicEnemiesWorthExactlyTenPoints) {
    std::set<int> sizes;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::srand(seed);
        // Removes the last seed's controller too, so that it does not go on running beside the new
        // one.
        world.deleteAllObjects();
        auto* controller = new WaveController;
        runToWave(*controller, 2);
        const std::vector<EnemyKind>& pending = controller->getPending();
        int points = 0;
        for (EnemyKind kind : pending) {
            EXPECT_TRUE(kind == BASIC || kind == TOUGH) << "seed " << seed;
            points += costOf(kind);
        }
        // A TOUGH enemy taken with one point left would make it 11.
        EXPECT_EQ(points, 10) << "seed " << seed;
        // Without swarms each pending entry is one enemy, so the two counts agree.
        EXPECT_EQ(controller->getWaveSize(), static_cast<int>(pending.size()));
        sizes.insert(controller->getWaveSize());
    }
    // Ten points buy at fewest five TOUGH enemies at 2 each and at most ten BASIC ones at 1 each.
    EXPECT_GE(*sizes.begin(), 5);
    EXPECT_LE(*sizes.rbegin(), 10);
    EXPECT_GT(sizes.size(), 2u);  // the seeds really make different waves
}

TEST_F(WaveControllerTest, EachKindFirstAppearsInTheWaveItsBudgetAllows) {
    const std::map<EnemyKind, int> firstWave = {{BASIC, 1},  {TOUGH, 2}, {FAST, 3},
                                                {TRICKY, 4}, {SWARM, 6}, {SHOOTER, 8}};
    // The lowest wave in which each kind was seen over all the seeds. The final comparison is
    // exact, so it fails for a kind that comes too early and also for one that no seed produced on
    // time.
    std::map<EnemyKind, int> earliest;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::srand(seed);
        world.deleteAllObjects();
        auto* controller = new WaveController;
        // One controller plays through all eight waves, each run going on from the start of the
        // wave before.
        for (int wave = 1; wave <= 8; ++wave) {
            runToWave(*controller, wave);
            int points = 0;
            int size = 0;
            for (EnemyKind kind : controller->getPending()) {
                points += costOf(kind);
                // Points and size differ once a swarm is in the wave: one swarm and 21 BASIC
                // enemies would make 9 + 21 = 30 points, the budget of wave 6, but 5 + 21 = 26
                // enemies.
                size += kind == SWARM ? 5 : 1;
                auto found = earliest.find(kind);
                if (found == earliest.end() || found->second > wave) {
                    earliest[kind] = wave;
                }
            }
            EXPECT_EQ(points, 5 * wave) << "seed " << seed << " wave " << wave;
            EXPECT_EQ(controller->getWaveSize(), size) << "a swarm counts 5";
            EXPECT_EQ(controller->getDropQuota(), wave < 8 ? 1 : 2);
        }
    }
    EXPECT_EQ(earliest, firstWave);
}

TEST_F(WaveControllerTest, ASwarmSpawnsFiveEnemiesThatEachCountWhenTheyFall) {
    WaveController* controller = nullptr;
    // Tries seeds until wave 6 holds a swarm. The pointer doubles as the loop condition, so it is
    // set back to null after a seed without one, and the next deleteAllObjects removes that
    // controller.
    for (unsigned seed = 1; controller == nullptr; ++seed) {
        ASSERT_LT(seed, 50u) << "no seed gave wave 6 a swarm";
        std::srand(seed);
        world.deleteAllObjects();
        controller = new WaveController;
        runToWave(*controller, 6);
        const std::vector<EnemyKind>& pending = controller->getPending();
        if (std::find(pending.begin(), pending.end(), SWARM) == pending.end()) {
            controller = nullptr;
        }
    }
    // Spawn without deleting, until the swarm is out.
    std::vector<const Enemy*> swarm;
    // The limit ends the search if no swarm comes out; the size check after the loop then fails.
    for (int i = 0; i < 5000 && swarm.empty(); ++i) {
        // The ids present before the step tell the new enemies from those already on the field.
        std::set<int> before;
        for (const ov::Object* enemy : world.objectsOfType("Enemy")) {
            before.insert(enemy->getId());
        }
        const int spawned = controller->getSpawned();
        session.step();
        // A swarm raises the spawn count by 5 in a single step. Any other change means no swarm
        // came out, so the step is skipped.
        if (controller->getSpawned() - spawned != 5) {
            continue;
        }
        for (const ov::Object* enemy : world.objectsOfType("Enemy")) {
            if (before.count(enemy->getId()) == 0) {
                swarm.push_back(static_cast<const Enemy*>(enemy));
            }
        }
    }
    ASSERT_EQ(swarm.size(), 5u);
    std::vector<ov::Vector> starts;
    for (const Enemy* enemy : swarm) {
        EXPECT_EQ(enemy->getKind(), SWARM);
        // One move after the spawn: back to the start point by the velocity.
        starts.push_back(enemy->getPosition() - enemy->getVelocity());
    }
    // Where the other four start, measured from the first. This relies on the world listing the
    // five in the order they were made.
    const ov::Vector offsets[] = {{0, 4}, {0, -4}, {9, 0}, {-9, 0}};
    for (int i = 0; i < 4; ++i) {
        const ov::Vector d = starts[static_cast<std::size_t>(i) + 1] - starts[0];
        EXPECT_NEAR(d.getX(), offsets[i].getX(), 1e-3);
        EXPECT_NEAR(d.getY(), offsets[i].getY(), 1e-3);
    }
    const int onField = static_cast<int>(world.objectsOfType("Enemy").size());
    const int fallen = controller->getFallen();
    world.deleteObjectsOfType("Enemy");
    // The deletion takes every enemy on the field, including those spawned before the swarm, and
    // each one counts as a single fallen enemy.
    EXPECT_EQ(controller->getFallen(), fallen + onField);
}

TEST_F(WaveControllerTest, AWaveClearsWhenEverySpawnedEnemyHasFallenAndNoneIsPending) {
    std::srand(11);
    auto* controller = new WaveController;
    runToWave(*controller, 1);
    // Spawn all five without deleting them.
    while (!controller->getPending().empty()) {
        session.step();
    }
    EXPECT_EQ(controller->getSpawned(), 5);
    const ov::ObjectList enemies = world.objectsOfType("Enemy");
    // Leaves the last enemy alive. Writing i + 1 on the left avoids size() - 1, which would wrap
    // round to a huge number for an empty list.
    for (std::size_t i = 0; i + 1 < enemies.size(); ++i) {
        world.markForDelete(enemies[i]);
    }
    world.update();
    EXPECT_EQ(controller->getFallen(), 4);
    // Nothing is pending any more, but four fallen out of five spawned keeps the wave open.
    EXPECT_FALSE(controller->isBetweenWaves());
    world.deleteObjectsOfType("Enemy");
    EXPECT_TRUE(controller->isBetweenWaves());
    EXPECT_EQ(controller->getIntermission(), 75);
    session.steps(74);
    // The new intermission is as long as the first: after 74 steps wave 1 is still the current
    // one, and the 75th starts wave 2.
    EXPECT_EQ(controller->getWaveNumber(), 1);
    session.step();
    EXPECT_EQ(controller->getWaveNumber(), 2);
}

TEST_F(WaveControllerTest, OnlyTheLastEnemyToFallIsSureToDropAndOnlyWhenKilled) {
    int guaranteedDrops = 0;
    for (unsigned seed = 1; seed <= 100; ++seed) {
        std::srand(seed);
        world.deleteAllObjects();
        auto* controller = new WaveController;
        runToWave(*controller, 1);
        // Wave 1 has five enemies, so these four may drop only by chance, and the fifth death is
        // the last.
        for (int i = 0; i < 4; ++i) {
            sendDeath(true);
        }
        const int byChance = count("Ammo");
        sendDeath(true);
        // A chance drop already fills wave 1's quota of one, so only the seeds without one show
        // whether the last death is sure to drop.
        if (byChance == 0) {
            EXPECT_EQ(count("Ammo"), 1) << "seed " << seed;
            ++guaranteedDrops;
        }
    }
    // Makes sure at least one seed reached the check above; otherwise the test would pass without
    // testing anything.
    EXPECT_GT(guaranteedDrops, 0);

    // An enemy that left the world counts, but never drops, not even as the last one.
    for (unsigned seed = 1; seed <= 50; ++seed) {
        std::srand(seed);
        world.deleteAllObjects();
        auto* controller = new WaveController;
        runToWave(*controller, 1);
        for (int i = 0; i < 5; ++i) {
            sendDeath(false);
        }
        EXPECT_EQ(controller->getFallen(), 5);
        EXPECT_EQ(count("Ammo"), 0) << "seed " << seed;
    }
}

TEST_F(WaveControllerTest, AWeaponThatHasNotDroppedForSevenDropsIsChosenNext) {
    std::srand(5);
    auto* controller = new WaveController;
    runToWave(*controller, 1);
    int forced = 0;
    // No step runs in this loop, so the five enemies stay pending and the wave stays open however
    // many deaths are sent.
    for (int i = 0; i < 3000; ++i) {
        // A copy, because the ages from before the death are compared with the new ones further
        // down.
        const std::map<Weapon, int> ages = controller->getDropAges();
        int due = -1;
        for (const auto& age : ages) {
            if (age.second >= 7) {
                due = age.first;
            }
        }
        const int drops = controller->getDropsThisWave();
        sendDeath(true, ov::Vector(20, 12));
        // Not every death drops something, and without a drop there is nothing to compare.
        if (controller->getDropsThisWave() == drops) {
            continue;
        }
        const ov::ObjectList made = world.objectsOfType("Ammo");
        ASSERT_EQ(made.size(), 1u);
        const auto* ammo = static_cast<const Ammo*>(made.front());
        EXPECT_EQ(ammo->getPosition(), ov::Vector(20, 12));
        EXPECT_GE(ammo->getWeapon(), LASER);
        EXPECT_LE(ammo->getWeapon(), RAPID);
        // Indexed by weapon: a laser drop holds 8 and a rapid drop 15. The first entry belongs to
        // MISSILE, which the checks above rule out as a drop.
        const int amounts[] = {0, 8, 10, 8, 4, 15};
        EXPECT_EQ(ammo->getAmount(), amounts[ammo->getWeapon()]);
        if (due >= 0) {
            EXPECT_EQ(ammo->getWeapon(), due);
            ++forced;
        }
        for (const auto& age : controller->getDropAges()) {
            // The dropped weapon starts again at 0 and every other grows by one: ages of 7 and 3
            // become 0 and 4 when the first of them drops.
            EXPECT_EQ(age.second, age.first == ammo->getWeapon() ? 0 : ages.at(age.first) + 1);
        }
        // Clears the drop so that the next one is again the only one in the world.
        world.deleteObjectsOfType("Ammo");
    }
    EXPECT_GT(forced, 0);
}

TEST_F(WaveControllerTest, AfterThePlayersDeathNothingSpawnsOrStartsButDeathsStillCount) {
    std::srand(8);
    auto* controller = new WaveController;
    runToWave(*controller, 1);
    const EventPlayerDeath death;
    world.onEvent(&death);
    EXPECT_TRUE(controller->isStopped());
    // Far beyond the 16th step, when the first enemy would otherwise have come.
    session.steps(300);
    EXPECT_EQ(count("Enemy"), 0);
    EXPECT_EQ(controller->getPending().size(), 5u);
    sendDeath(false);
    EXPECT_EQ(controller->getFallen(), 1);

    // Between waves too: the intermission stands still.
    world.deleteAllObjects();
    controller = new WaveController;
    session.steps(10);
    world.onEvent(&death);
    session.steps(200);
    // 75 less the ten steps before the death; the 200 steps after it take nothing off.
    EXPECT_EQ(controller->getIntermission(), 65);
    EXPECT_EQ(controller->getWaveNumber(), 0);
}

TEST_F(WaveControllerTest, EnemiesStartJustBeyondTheEdgesOfTheBoundary) {
    std::srand(21);
    auto* controller = new WaveController;
    std::set<std::pair<int, int>> sides;
    // These waves hold no swarm, which first comes in wave 6. Four of its five enemies start away
    // from the first one's point and need not lie on the lines checked below.
    for (int wave = 1; wave <= 4; ++wave) {
        runToWave(*controller, wave);
        while (!controller->getPending().empty()) {
            session.step();
            for (ov::Object* enemy : world.objectsOfType("Enemy")) {
                const ov::Vector start = enemy->getPosition() - enemy->getVelocity();
                // Starts are whole cells, but subtracting the velocity leaves a small float error.
                // Rounding, after checking that the error is tiny, allows the exact comparisons
                // that follow.
                const float x = std::round(start.getX());
                const float y = std::round(start.getY());
                EXPECT_NEAR(start.getX(), x, 1e-3);
                EXPECT_NEAR(start.getY(), y, 1e-3);
                // Left and right starts lie in columns -11 and 131, top and bottom ones in rows -7
                // and 43.
                const bool side = (x == -11.0f || x == 131.0f) && y >= -2.0f && y <= 37.0f;
                const bool edge = (y == -7.0f || y == 43.0f) && x >= -2.0f && x <= 121.0f;
                EXPECT_TRUE(side || edge) << x << "," << y;
                // Reduces a start to the side it lies on: (-11, 10) becomes (-1, 0) and (50, 43)
                // becomes (0, 1).
                sides.insert({x < 0 ? -1 : (x > 120 ? 1 : 0), y < 0 ? -1 : (y > 38 ? 1 : 0)});
            }
            // Deleting after every step means each enemy is looked at once, exactly one move after
            // its spawn, as the start calculation needs.
            world.deleteObjectsOfType("Enemy");
        }
    }
    EXPECT_GE(sides.size(), 2u);
}

TEST_F(WaveControllerTest, TheWaveInProgressIsNotSurvivedAndWithoutAControllerNoneIs) {
    // Must come before the first controller is built, since the fixture itself makes none.
    EXPECT_EQ(WaveController::running(), nullptr);
    struct Case {
        int wavesStarted;
        int survived;
    };
    for (const Case& c : {Case{1, 0}, Case{3, 2}}) {
        // The previous case's controller has to go first, so that the running one can only be the
        // new one.
        world.deleteAllObjects();
        auto* controller = new WaveController;
        runToWave(*controller, c.wavesStarted);
        ASSERT_EQ(WaveController::running(), controller);
        // One less than the waves started: with the third under way, two are survived.
        EXPECT_EQ(controller->getWavesSurvived(), c.survived);
    }
}
