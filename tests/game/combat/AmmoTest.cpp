// Ammunition drops: their letters, their lifetime, and collection by the player's
// projectiles only, once they are ten steps old, as often as projectiles touch them.
#include "game/combat/Ammo.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Events.h"
#include "engine/world/WorldManager.h"
#include "game/combat/AmmoPickup.h"
#include "game/combat/BombExplosion.h"
#include "game/combat/Bullet.h"
#include "game/common/GameEvents.h"
#include "tests/support/GameSession.h"

namespace {

// Remembers every EventAmmo it is sent.
class AmmoRecorder : public ov::Object {
public:
    AmmoRecorder() {
        setType("AmmoRecorder");
        setSolidness(ov::INTANGIBLE);
    }
    // The type is checked before the cast, because the handler also gets events of other kinds;
    // those return 0 and leave no record.
    int handleEvent(const ov::Event* event) override {
        if (event->getType() != AMMO_EVENT) {
            return 0;
        }
        const auto* ammo = static_cast<const EventAmmo*>(event);
        received.emplace_back(ammo->getWeapon(), ammo->getAmount());
        return 1;
    }
    // Weapon and amount of each event, in order of arrival. Repeats are kept, so the size is the
    // number of collections.
    std::vector<std::pair<int, int>> received;
};

class AmmoTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.ready()); }

    static int count(const char* type) {
        return static_cast<int>(ov::WorldManager::getInstance().objectsOfType(type).size());
    }
    // Sends the collision straight to the drop, so positions and the world's own collision search
    // play no part; the type string is all that is set on the other object.
    static void touch(Ammo* drop, const char* type) {
        auto* other = new ov::Object;
        other->setType(type);
        const ov::EventCollision collision(other, drop, ov::Vector());
        drop->handleEvent(&collision);
    }
    // Advances the age of this one drop by sending it step events directly. Nothing moves and no
    // marked object is deleted, as would happen in session steps.
    static void age(Ammo* drop, int steps) {
        const ov::EventStep step(0);
        for (int i = 0; i < steps; ++i) {
            drop->handleEvent(&step);
        }
    }

    ovtest::GameSession session{false};
    ov::WorldManager& world = ov::WorldManager::getInstance();
};

}  // namespace

TEST_F(AmmoTest, ADropShowsItsWeaponsLetterAndExpiresAfter210Steps) {
    // MISSILE and the plain number 9 cover the values without a letter of their own, which give
    // '?'.
    const std::pair<int, char> letters[] = {{LASER, 'L'},  {SPREAD, 'S'}, {BOMB, 'B'},
                                            {PLASMA, 'P'}, {RAPID, 'R'},  {MISSILE, '?'},
                                            {9, '?'}};
    for (const auto& letter : letters) {
        EXPECT_EQ(Ammo::letterOf(letter.first), letter.second);
    }
    auto* drop = new Ammo(PLASMA, 4, ov::Vector(30, 12));
    EXPECT_EQ(drop->getType(), "Ammo");
    EXPECT_EQ(drop->getAnimation().getName(), "ammo");
    EXPECT_EQ(drop->getAltitude(), 2);
    EXPECT_EQ(drop->getSolidness(), ov::HARD);
    EXPECT_FALSE(drop->getCollideWhenStill());
    EXPECT_EQ(drop->getPosition(), ov::Vector(30, 12));
    EXPECT_EQ(drop->getLetter(), 'P');
    // Marked by its 210th step event, and deleted in that step's world update.
    session.steps(209);
    EXPECT_EQ(count("Ammo"), 1);
    session.step();
    EXPECT_EQ(count("Ammo"), 0);
}

TEST_F(AmmoTest, OnlyAProjectileCollectsItAndOnlyOnceItIsTenStepsOld) {
    auto* recorder = new AmmoRecorder;
    auto* drop = new Ammo(SPREAD, 10, ov::Vector(30, 12));
    // Nine steps and a refused touch, then one more step, test the limit of ten from both sides.
    age(drop, 9);
    touch(drop, "Bullet");
    EXPECT_TRUE(recorder->received.empty()) << "still in its first ten steps";
    age(drop, 1);
    for (const char* type : {"Hero", "Enemy", "EnemyBullet"}) {
        touch(drop, type);
    }
    EXPECT_TRUE(recorder->received.empty());
    touch(drop, "Bullet");
    EXPECT_EQ(recorder->received, (std::vector<std::pair<int, int>>{{SPREAD, 10}}));
    // The pickup is found under the type "Explosion", so its animation name is checked as well to
    // tell it from other explosions.
    const ov::ObjectList pickups = world.objectsOfType("Explosion");
    ASSERT_EQ(pickups.size(), 1u);
    EXPECT_EQ(pickups[0]->getPosition(), ov::Vector(30, 12));
    EXPECT_EQ(pickups[0]->getAnimation().getName(), "ammo-pickup");
    // Collecting has only marked the drop; it is this update that deletes it, so the pointer must
    // not be used afterwards.
    world.update();
    EXPECT_EQ(count("Ammo"), 0);
    // The pickup's picture plays for five steps.
    session.steps(4);
    EXPECT_EQ(count("Explosion"), 1);
    session.step();
    EXPECT_EQ(count("Explosion"), 0);
}

TEST_F(AmmoTest, FourSpreadBulletsOverADropCollectItFourTimesAndFlyOn) {
    auto* recorder = new AmmoRecorder;
    auto* drop = new Ammo(RAPID, 15, ov::Vector(30, 12));
    age(drop, 10);
    // The bullets start on rows 11.5, 11.75, 12 and 12.25, and a velocity of 2 takes them from
    // column 27 to 29 in one step, so they reach the drop together.
    for (int i = 0; i < 4; ++i) {
        auto* bullet = new Bullet(SPREAD);
        bullet->setPosition(ov::Vector(27, 11.5f + 0.25f * static_cast<float>(i)));
        bullet->setVelocity(ov::Vector(2, 0));
    }
    session.step();
    // The first touch does not close the drop to the other three in the same step: each one sends
    // its own event and makes its own pickup.
    EXPECT_EQ(recorder->received.size(), 4u);
    EXPECT_EQ(count("Explosion"), 4);
    session.step();
    EXPECT_EQ(count("Ammo"), 0);
    EXPECT_EQ(count("Bullet"), 4) << "drops do not use projectiles up";
}

TEST_F(AmmoTest, ABurstLyingOverADropCollectsItOnceTheDropIsTenStepsOld) {
    auto* recorder = new AmmoRecorder;
    new Ammo(BOMB, 8, ov::Vector(30, 12));
    // The burst is counted under the type "Bullet" below, which is why it can collect a drop as a
    // bullet does.
    new BombExplosion(ov::Vector(32, 13));
    session.steps(9);
    EXPECT_TRUE(recorder->received.empty());
    EXPECT_EQ(count("Bullet"), 1) << "the burst is still there";
    // Collected within the tenth step itself, so in a session step the drop's age advances before
    // it hears of that step's collisions.
    session.step();
    EXPECT_EQ(recorder->received, (std::vector<std::pair<int, int>>{{BOMB, 8}}));
}

TEST(AmmoWithoutSprites, WithoutItsSpritesADropStillWorksAndThePickupEndsAtOnce) {
    // The two files listed are the ones this session goes without.
    ovtest::GameSession session(false, {"sprites/spr_ammo.txt", "sprites/spr_ammo_pickup.txt"});
    ASSERT_TRUE(session.ready());
    auto* drop = new Ammo(LASER, 8, ov::Vector(30, 12));
    EXPECT_EQ(drop->getBox().getHorizontal(), 1.0f);
    const ov::EventStep step(0);
    for (int i = 0; i < 10; ++i) {
        drop->handleEvent(&step);
    }
    auto* bullet = new ov::Object;
    bullet->setType("Bullet");
    const ov::EventCollision collision(bullet, drop, ov::Vector());
    drop->handleEvent(&collision);
    ov::WorldManager& world = ov::WorldManager::getInstance();
    const ov::ObjectList pickups = world.objectsOfType("Explosion");
    ASSERT_EQ(pickups.size(), 1u);
    // One step is enough here, where the pickup with its picture lasts five.
    session.step();
    EXPECT_TRUE(world.objectsOfType("Explosion").empty());
}
