// The player's projectiles: what removes a shot, the laser's trail, the bomb in flight and
// its bursts, and what a burst does to what lies under it.
#include <gtest/gtest.h>

#include "engine/core/Events.h"
#include "engine/world/WorldManager.h"
#include "game/combat/Ammo.h"
#include "game/combat/Arsenal.h"
#include "game/combat/Bomb.h"
#include "game/combat/BombExplosion.h"
#include "game/combat/Bullet.h"
#include "game/combat/Enemy.h"
#include "game/combat/EnemyBullet.h"
#include "game/combat/Laser.h"
#include "game/common/GameEvents.h"
#include "tests/support/GameSession.h"

namespace {

// Each test gets its own GameSession, and the members are built in the order written, so the
// session exists before the world reference is taken. The helpers make bare objects and deliver
// events by hand, so one reaction can be checked without flying a shot into its target.
class ProjectileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.ready()); }

    // Goes by the type string, not the C++ class: a Laser, a Bomb and a BombExplosion all carry
    // the type "Bullet" and are counted together under it.
    static int count(const char* type) {
        return static_cast<int>(ov::WorldManager::getInstance().objectsOfType(type).size());
    }
    // Searches by id because the object may already be deleted, and then its pointer must not be
    // read.
    static bool present(int id) {
        for (const ov::Object* object : ov::WorldManager::getInstance().getAllObjects()) {
            if (object->getId() == id) {
                return true;
            }
        }
        return false;
    }
    // A plain object that has only a type name and a place. Construction alone puts it into the
    // world, which deletes it later, so no test frees it.
    static ov::Object* thing(const char* type, ov::Vector at = ov::Vector(0, 0)) {
        auto* object = new ov::Object;
        object->setType(type);
        object->setPosition(at);
        return object;
    }
    // Hands the collision straight to the shot's handler. The two need not overlap, and the other
    // object gets no event, so only the shot's side is tested.
    static void touch(ov::Object* shot, ov::Object* other) {
        const ov::EventCollision collision(shot, other, shot->getPosition());
        shot->handleEvent(&collision);
    }
    // With its velocity zeroed the enemy stays where the test put it, whatever number of steps
    // follow.
    static Enemy* stillEnemy(EnemyKind kind, ov::Vector at) {
        auto* enemy = new Enemy(kind, at);
        enemy->setVelocity(ov::Vector(0, 0));
        return enemy;
    }

    ovtest::GameSession session{false};
    ov::WorldManager& world = ov::WorldManager::getInstance();
};

}  // namespace

TEST_F(ProjectileTest, AShotIsUsedUpByEnemiesAndEnemyBulletsUnlessItPierces) {
    struct Case {
        int weapon;
        const char* other;
        bool removed;
    };
    // MISSILE, RAPID and SPREAD are used up by a hit, while LASER and PLASMA pass through. A drop,
    // the ship or another shot does not stop even a missile.
    const Case cases[] = {
        {MISSILE, "Enemy", true},       {MISSILE, "EnemyBullet", true},
        {RAPID, "Enemy", true},         {SPREAD, "EnemyBullet", true},
        {MISSILE, "Ammo", false},       {MISSILE, "Hero", false},
        {MISSILE, "Bullet", false},     {LASER, "Enemy", false},
        {LASER, "EnemyBullet", false},  {PLASMA, "Enemy", false},
        {PLASMA, "EnemyBullet", false},
    };
    for (const Case& c : cases) {
        auto* shot = c.weapon == LASER ? new Laser : new Bullet(c.weapon);
        EXPECT_EQ(shot->getType(), "Bullet");
        EXPECT_EQ(shot->getSolidness(), ov::SOFT);
        EXPECT_EQ(shot->getWeapon(), c.weapon);
        // The id is read before the touch, since the update below may delete the shot.
        const int id = shot->getId();
        touch(shot, thing(c.other));
        // The handler only marks the shot; the update carries the removal out.
        world.update();
        EXPECT_EQ(present(id), !c.removed) << c.weapon << " " << c.other;
        world.deleteAllObjects();
    }
    // Every shot is removed when it leaves the world.
    for (int weapon : {MISSILE, LASER, PLASMA}) {
        auto* shot = weapon == LASER ? new Laser : new Bullet(weapon);
        const ov::EventOut out;
        EXPECT_EQ(shot->handleEvent(&out), 1);
        world.update();
        EXPECT_EQ(count("Bullet"), 0);
    }
}

TEST_F(ProjectileTest, AMissileAndTheEnemyBulletItMeetsAreBothRemoved) {
    auto* missile = new Bullet(MISSILE);
    missile->setSprite("w_bullet");
    missile->setPosition(ov::Vector(20, 10));
    missile->setVelocity(ov::Vector(2, 0));
    auto* bullet = new EnemyBullet;
    bullet->setPosition(ov::Vector(22, 10));
    session.step();
    // The first step moves the missile from x 20 to 22, onto the enemy bullet. Objects marked by a
    // collision during the moves are still there after that step, so a second one is needed before
    // counting.
    session.step();
    EXPECT_EQ(count("Bullet"), 0);
    EXPECT_EQ(count("EnemyBullet"), 0);
}

TEST_F(ProjectileTest, TheLaserTrailFollowsTwoAndThreeMovesBehindTheHead) {
    // Fired during a step event, it gets its first step event only in the next step.
    auto* laser = new Laser;
    const ov::Vector start(30, 10);
    laser->setPosition(start);
    laser->setTrailNear(start);
    laser->setTrailFar(start);
    laser->setVelocity(ov::Vector(2, 0));
    // An update without a step event moves the head but leaves the trail alone, as happens in the
    // step in which the laser is fired.
    world.update();
    EXPECT_EQ(laser->getPosition(), ov::Vector(32, 10));
    EXPECT_EQ(laser->getTrailNear(), start);
    EXPECT_EQ(laser->getTrailFar(), start);
    session.steps(3);
    // Four moves of 2 take the head through 32, 34 and 36 to 38. Two moves back is 34, the near
    // trail point, and three back is 32, the far one.
    EXPECT_EQ(laser->getPosition(), ov::Vector(38, 10));
    EXPECT_EQ(laser->getTrailNear(), ov::Vector(34, 10));
    EXPECT_EQ(laser->getTrailFar(), ov::Vector(32, 10));
}

TEST_F(ProjectileTest, ABombBurstsOneStepAheadAtEveryEnemyItTouchesAndStopsBeingInFlight) {
    Arsenal arsenal;
    auto* bomb = new Bomb;
    bomb->setPosition(ov::Vector(20, 10));
    bomb->setVelocity(ov::Vector(0.5f, 0));
    arsenal.setBombInFlight(bomb);
    touch(bomb, thing("Ammo"));
    EXPECT_EQ(count("Bullet"), 1) << "a drop does not set it off";

    touch(bomb, thing("Enemy"));
    // It is no longer the bomb in flight as soon as it has burst, not only once deleted.
    EXPECT_EQ(arsenal.getBombInFlight(), nullptr);
    const ov::ObjectList bursts = world.objectsOfType("Bullet");
    // The bomb itself and its burst: the bomb stays in the world until the next update. The burst,
    // made later, comes second in the list, at 20 + 0.5 = 20.5.
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_EQ(bursts[1]->getPosition(), ov::Vector(20.5f, 10));
    // A second touch in the same move bursts again.
    touch(bomb, thing("EnemyBullet"));
    EXPECT_EQ(count("Bullet"), 3);
    world.update();
    // Only the bomb goes in the update; its two bursts stay.
    EXPECT_EQ(count("Bullet"), 2);
    EXPECT_EQ(arsenal.getBombInFlight(), nullptr);
}

TEST_F(ProjectileTest, OnlyTheBombInFlightClearsItselfWhenItGoes) {
    Arsenal arsenal;
    auto* old = new Bomb;
    auto* bomb = new Bomb;
    arsenal.setBombInFlight(bomb);
    world.markForDelete(old);
    world.update();
    // The old bomb was never the one in flight, so its removal must leave the arsenal pointing at
    // the other.
    EXPECT_EQ(arsenal.getBombInFlight(), bomb);

    // One that leaves the world never bursts and is out of flight at once.
    const ov::EventOut out;
    bomb->handleEvent(&out);
    EXPECT_EQ(arsenal.getBombInFlight(), nullptr);
    world.update();
    EXPECT_EQ(count("Bullet"), 0);
}

TEST_F(ProjectileTest, ABombOutlivesTheHolderThatLetItGo) {
    // The ship and its weapons may be deleted while their bomb still flies: the bomb must
    // not reach back into them when it goes.
    auto* bomb = new Bomb;
    {
        // The arsenal is destroyed at the end of this block, while the bomb lives on in the world.
        Arsenal arsenal;
        arsenal.setBombInFlight(bomb);
        EXPECT_EQ(arsenal.getBombInFlight(), bomb);
    }
    bomb->retire();
    world.update();
    // Zero shows two things: retiring removed the bomb, and it left no burst behind.
    EXPECT_EQ(count("Bullet"), 0);
}

TEST_F(ProjectileTest, ABurstHitsEveryEnemyUnderItOnceAStepAndCancelsEnemyBullets) {
    auto* burst = new BombExplosion(ov::Vector(40, 15));
    EXPECT_EQ(burst->getType(), "Bullet");
    EXPECT_EQ(burst->getWeapon(), BOMB);
    EXPECT_TRUE(burst->getCollideWhenStill());
    // The box is centred on the burst: at (40, 15) it covers x 30.5 to 49.5 and y 10.5 to 19.5.
    // That takes in the enemies at (45, 17) and (34, 12) but not the one at (60, 15).
    EXPECT_EQ(burst->getBox().getCorner(), ov::Vector(-9.5f, -4.5f));
    EXPECT_EQ(burst->getBox().getHorizontal(), 19.0f);
    EXPECT_EQ(burst->getBox().getVertical(), 9.0f);

    Enemy* tough = stillEnemy(TOUGH, ov::Vector(45, 17));
    Enemy* basic = stillEnemy(BASIC, ov::Vector(34, 12));
    Enemy* outside = stillEnemy(BASIC, ov::Vector(60, 15));
    auto* bullet = new EnemyBullet;
    bullet->setPosition(ov::Vector(40, 15));
    session.step();
    // Killed enemies can still be read here, because they leave the world only in the next step.
    EXPECT_TRUE(tough->isKilled()) << "a burst kills a tough enemy at once";
    EXPECT_TRUE(basic->isKilled());
    EXPECT_FALSE(outside->isKilled());
    session.step();
    EXPECT_EQ(count("Enemy"), 1);
    EXPECT_EQ(count("EnemyBullet"), 0);

    // Two steps have run already, so these bring the burst to 13 and it must still be there.
    session.steps(11);
    EXPECT_EQ(count("Bullet"), 1);
    session.step();  // the 14th step event ends it: twice its seven frames
    EXPECT_EQ(count("Bullet"), 0);
}

TEST(ProjectileWithoutSprites, ABurstWithoutItsSpriteLastsOneStepInAOneCellBox) {
    // The session here needs a second argument, which the shared fixture does not pass, so this is
    // a plain TEST with its own session.
    ovtest::GameSession session(false, {"sprites/spr_bombexplosion.txt"});
    ASSERT_TRUE(session.ready());
    auto* burst = new BombExplosion(ov::Vector(40, 15));
    EXPECT_EQ(burst->getBox().getHorizontal(), 1.0f);
    EXPECT_EQ(burst->getBox().getVertical(), 1.0f);
    session.step();
    EXPECT_TRUE(ov::WorldManager::getInstance().objectsOfType("Bullet").empty());
}
