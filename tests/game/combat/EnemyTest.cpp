// The six enemy kinds: courses, toughness, the tough enemy's flash, the tricky zig-zag, the
// shooter's stop and fire, hits and overloads (also on an enemy already on its way out),
// and the death announcement; the enemy bullet's rules.
#include "game/combat/Enemy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "engine/core/Events.h"
#include "engine/core/Utility.h"
#include "engine/media/Sprite.h"
#include "engine/world/WorldManager.h"
#include "game/combat/Bullet.h"
#include "game/combat/CellProportions.h"
#include "game/combat/EnemyBullet.h"
#include "game/common/GameEvents.h"
#include "tests/support/GameSession.h"

namespace {

// Remembers every enemy death it is told of.
class DeathRecorder : public ov::Object {
public:
    DeathRecorder() {
        setType("DeathRecorder");
        setSolidness(ov::INTANGIBLE);
    }
    // Stores a copy of the whole event, so a test can still read the position and the killed flag
    // after both the event and the enemy are gone.
    int handleEvent(const ov::Event* event) override {
        if (event->getType() != ENEMY_DEATH_EVENT) {
            return 0;
        }
        deaths.push_back(*static_cast<const EventEnemyDeath*>(event));
        return 1;
    }
    std::vector<EventEnemyDeath> deaths;
};

// The velocity as it looks on screen: vertical parts in cell widths.
ov::Vector onScreen(ov::Vector velocity) {
    // The vertical part is divided because a cell is taller than it is wide. With the ratio 8 / 21
    // expected below, 0.114 rows a step count as about 0.3 cell widths.
    return ov::Vector(velocity.getX(), velocity.getY() / cellAspect());
}

// Rows grow downwards, so a positive angle points down the screen: 45 is right and down, -90
// straight up. The headings compared in this file stay between -90 and 90, clear of the jump at
// 180.
float headingDegrees(ov::Vector velocity) {
    const ov::Vector v = onScreen(velocity);
    return static_cast<float>(std::atan2(v.getY(), v.getX()) * 180.0 / 3.14159265358979);
}

class EnemyTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.ready()); }

    // The constructor gives the enemy a course to the centre; clearing it keeps the enemy at `at`,
    // so positions can be compared exactly.
    static Enemy* still(EnemyKind kind, ov::Vector at) {
        auto* enemy = new Enemy(kind, at);
        enemy->setVelocity(ov::Vector(0, 0));
        return enemy;
    }
    // The position matters only when the world looks for collisions. For hit() the default will
    // do, since the event goes straight to the enemy.
    static Bullet* shot(int weapon, ov::Vector at = ov::Vector(0, 0)) {
        auto* bullet = new Bullet(weapon);
        bullet->setPosition(at);
        return bullet;
    }
    // A collision as the world reports it: the moving shot first.
    static void hit(Enemy* enemy, ov::Object* by) {
        const ov::EventCollision collision(by, enemy, by->getPosition());
        enemy->handleEvent(&collision);
    }
    // Gives one object its step event without running the world: it is not moved by its velocity,
    // and a marked object stays readable until world.update().
    static void step(ov::Object* object) {
        const ov::EventStep event(0);
        object->handleEvent(&event);
    }
    static int count(const char* type) {
        return static_cast<int>(ov::WorldManager::getInstance().objectsOfType(type).size());
    }

    ovtest::GameSession session{false};
    ov::WorldManager& world = ov::WorldManager::getInstance();
};

}  // namespace

TEST_F(EnemyTest, EveryKindHeadsForTheCentreAtItsOwnSpeedWithItsBox) {
    struct Case {
        EnemyKind kind;
        float speed;
        int health;
        ov::Box box;
    };
    // Each box is centred on the enemy's position, its corner being minus half its size: 7 by 3
    // gives (-3.5, -1.5).
    const Case cases[] = {
        {BASIC, 0.3f, 1, ov::Box(ov::Vector(-3.5f, -1.5f), 7, 3)},
        {TOUGH, 0.2f, 3, ov::Box(ov::Vector(-4.5f, -2.0f), 9, 4)},
        {FAST, 1.0f, 1, ov::Box(ov::Vector(-2.5f, -1.5f), 5, 3)},
        {TRICKY, 0.7f, 1, ov::Box(ov::Vector(-3.5f, -1.5f), 7, 3)},
        {SWARM, 0.25f, 1, ov::Box(ov::Vector(-3.5f, -2.0f), 7, 4)},
        {SHOOTER, 0.8f, 1, ov::Box(ov::Vector(-4.5f, -1.5f), 9, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // From the left on the centre's row, and from straight above it.
        auto* left = new Enemy(c.kind, ov::Vector(-11, 18));
        EXPECT_EQ(left->getType(), "Enemy");
        EXPECT_EQ(left->getSolidness(), ov::PASSIVE);
        EXPECT_EQ(left->getAltitude(), 3);
        EXPECT_EQ(left->getHealth(), c.health);
        EXPECT_FLOAT_EQ(left->getCruiseSpeed(), c.speed);
        EXPECT_NEAR(left->getVelocity().getX(), c.speed, 1e-5);
        EXPECT_NEAR(left->getVelocity().getY(), 0.0f, 1e-5);
        EXPECT_EQ(left->getBox().getCorner(), c.box.getCorner());
        EXPECT_EQ(left->getBox().getHorizontal(), c.box.getHorizontal());
        EXPECT_EQ(left->getBox().getVertical(), c.box.getVertical());
        // Together with the enemy on row 18, this one on column 60 fixes the centre at (60, 18):
        // each has to fly along one axis only.
        auto* above = new Enemy(c.kind, ov::Vector(60, -7));
        EXPECT_NEAR(above->getVelocity().getX(), 0.0f, 1e-5);
        // Vertical speed is scaled to the shape of a cell: a basic enemy's 0.3 becomes 0.3 * 8 /
        // 21, about 0.114 rows a step.
        EXPECT_NEAR(above->getVelocity().getY(), c.speed * 8.0f / 21.0f, 1e-5);
        // Diagonally the on-screen speed is the same.
        auto* corner = new Enemy(c.kind, ov::Vector(131, 43));
        EXPECT_NEAR(onScreen(corner->getVelocity()).getMagnitude(), c.speed, 1e-5);
        // The corner lies right of and below the centre, so both parts of the velocity must be
        // negative.
        EXPECT_GT(corner->getVelocity().getX() * -1.0f, 0.0f);
        EXPECT_GT(corner->getVelocity().getY() * -1.0f, 0.0f);
    }
}

TEST_F(EnemyTest, ASwarmEnemyStartsOnARandomFrame) {
    // A fixed seed repeats the same draws on each run with the same C library. The check below
    // needs the 40 draws to reach every frame, so another seed or fewer enemies could miss one.
    std::srand(4);
    std::set<int> seen;
    int frameCount = 0;
    for (int i = 0; i < 40; ++i) {
        const ov::Animation& animation = (new Enemy(SWARM, ov::Vector(-11, 10)))->getAnimation();
        ASSERT_NE(animation.getSprite(), nullptr);
        frameCount = animation.getSprite()->getFrameCount();
        EXPECT_GE(animation.getIndex(), 0);
        EXPECT_LT(animation.getIndex(), frameCount);
        seen.insert(animation.getIndex());
    }
    EXPECT_EQ(static_cast<int>(seen.size()), frameCount) << "every frame starts some swarm";
}

TEST_F(EnemyTest, AnEnemyTakesNoHitBeforeItsFirstStepAndOneHitAStep) {
    auto* recorder = new DeathRecorder;
    Enemy* tough = still(TOUGH, ov::Vector(30, 10));
    Bullet* first = shot(MISSILE);
    Bullet* second = shot(RAPID);
    // Not yet stepped, the enemy ignores this shot and keeps its 3 points.
    hit(tough, first);
    EXPECT_EQ(tough->getHealth(), 3);

    // Two shots in one step: one point of health between them.
    step(tough);
    hit(tough, first);
    hit(tough, second);
    EXPECT_EQ(tough->getHealth(), 2);
    step(tough);
    // The shot refused a moment ago now counts, so it was the step's limit that stopped it and not
    // the shot being used up.
    hit(tough, second);
    EXPECT_EQ(tough->getHealth(), 1);
    // Only projectiles hurt: the ship or an ammunition drop do not.
    step(tough);
    auto* ship = new ov::Object;
    ship->setType("Hero");
    hit(tough, ship);
    EXPECT_EQ(tough->getHealth(), 1);
    // No step lies between the ship's touch and this shot, so a touch that does no harm does not
    // use up the step's one hit either.
    hit(tough, first);
    EXPECT_EQ(tough->getHealth(), 0);
    EXPECT_TRUE(tough->isKilled());
    EXPECT_EQ(count("Explosion"), 1);
    // The killed enemy is deleted here. Its health and flag had to be read before this line, and
    // `tough` must not be used after it.
    world.update();
    EXPECT_EQ(count("Enemy"), 0);
    ASSERT_EQ(recorder->deaths.size(), 1u);
    EXPECT_TRUE(recorder->deaths[0].getKilled());
    // The place reported is the enemy's own and not that of the shot, which was left at (0, 0).
    EXPECT_EQ(recorder->deaths[0].getPosition(), ov::Vector(30, 10));
}

TEST_F(EnemyTest, TheToughEnemyFlashesAfterEachHitAndFallsAtOnceToLaserOrBomb) {
    Enemy* tough = still(TOUGH, ov::Vector(30, 10));
    // Its first three steps end the flash it is made with.
    for (int i = 0; i < 3; ++i) {
        step(tough);
    }
    EXPECT_EQ(tough->getAnimation().getName(), "tough-enemy");
    hit(tough, shot(MISSILE));
    EXPECT_EQ(tough->getAnimation().getName(), "tough-enemy-hit");
    step(tough);
    step(tough);
    hit(tough, shot(MISSILE));  // a hit during the flash starts it again
    EXPECT_EQ(tough->getHealth(), 1);
    step(tough);
    step(tough);
    // Four steps after the first hit the flash is still on. Had the second hit not restarted it,
    // the three steps would have run out one step after that hit.
    EXPECT_EQ(tough->getAnimation().getName(), "tough-enemy-hit");
    step(tough);
    EXPECT_EQ(tough->getAnimation().getName(), "tough-enemy");

    for (int weapon : {LASER, BOMB}) {
        Enemy* fresh = still(TOUGH, ov::Vector(50, 10));
        // Without this step the enemy would ignore the shot, as before its first step it takes no
        // hit.
        step(fresh);
        hit(fresh, shot(weapon));
        EXPECT_EQ(fresh->getHealth(), 0) << weapon;
        EXPECT_TRUE(fresh->isKilled());
    }
}

TEST_F(EnemyTest, APlasmaShotCrossingAToughEnemyHitsItEveryStepAndKillsIt) {
    Enemy* tough = still(TOUGH, ov::Vector(40, 10));
    auto* plasma = shot(PLASMA, ov::Vector(33, 10));
    // At 0.6 a step the shot goes from column 33 to 33.6, 34.2 and 34.8, and is at 35.4 after the
    // fourth step, next to the enemy's left edge at 40 - 4.5 = 35.5.
    plasma->setVelocity(ov::Vector(0.6f, 0));
    std::vector<int> health;
    for (int i = 0; i < 12 && count("Enemy") > 0; ++i) {
        session.step();
        health.push_back(tough->getHealth());
        // Leaves while the enemy is marked but still there. The next session step deletes it, and
        // reading its health after that would use a dangling pointer.
        if (tough->isKilled()) {
            break;
        }
    }
    // Three steps bring it into reach, then one hit in each step.
    EXPECT_EQ(health, (std::vector<int>{3, 3, 3, 2, 1, 0}));
    session.step();
    EXPECT_EQ(count("Enemy"), 0);
    EXPECT_EQ(count("Bullet"), 1) << "a plasma shot pierces";
}

TEST_F(EnemyTest, TheTrickyEnemyZigZagsEveryFifteenStepsOnceInsideTheZone) {
    auto* tricky = new Enemy(TRICKY, ov::Vector(20, 18));  // inside, heading right
    // Step number and new heading by turns, so seven turns make 14 values: turn k is at 2k and 2k
    // + 1.
    std::vector<float> turns;
    float heading = headingDegrees(tricky->getVelocity());
    // The loop runs fifteen steps past the last expected turn at 105, so the size check also shows
    // that the heading does not change again by step 120.
    for (int i = 1; i <= 120; ++i) {
        // Step events alone do not move the enemy. It stays at (20, 18), inside the zone and on
        // the centre's row, so the way to the centre remains heading 0 throughout.
        step(tricky);
        const float now = headingDegrees(tricky->getVelocity());
        // The tolerance keeps rounding in the angle from being counted as a turn.
        if (std::fabs(now - heading) > 1e-3f) {
            turns.push_back(static_cast<float>(i));
            turns.push_back(now);
            heading = now;
        }
        EXPECT_NEAR(onScreen(tricky->getVelocity()).getMagnitude(), 0.7f, 1e-5);
    }
    // Headings 45, -45, 0, -90, -45 (on screen, y down), then 45 and back to the centre.
    ASSERT_EQ(turns.size(), 14u);
    const float expected[][2] = {{15, 45},  {30, -45}, {45, 0}, {60, -90},
                                 {75, -45}, {90, 45},  {105, 0}};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(turns[static_cast<std::size_t>(2 * k)], expected[k][0]);
        EXPECT_NEAR(turns[static_cast<std::size_t>(2 * k + 1)], expected[k][1], 1e-2);
    }

    // Outside the zone it flies straight; stopped by the player's death it never turns, nor
    // heads for the centre again where its last turn would have been.
    auto* outside = new Enemy(TRICKY, ov::Vector(-11, 0));
    auto* stopped = new Enemy(TRICKY, ov::Vector(20, 18));
    const EventPlayerDeath death;
    // Sent to this enemy alone, so `outside` keeps flying and can be compared with its first
    // course.
    stopped->handleEvent(&death);
    const ov::Vector course = outside->getVelocity();
    // Forty steps pass both step 15 and step 30, where an enemy inside the zone would have turned.
    for (int i = 0; i < 40; ++i) {
        step(outside);
    }
    for (int i = 0; i < 120; ++i) {
        step(stopped);
    }
    EXPECT_EQ(outside->getVelocity(), course);
    EXPECT_EQ(stopped->getVelocity(), ov::Vector(0, 0));
}

TEST_F(EnemyTest, TheShooterStopsNearTheCentreAndFiresEvery75Steps) {
    auto* shooter = new Enemy(SHOOTER, ov::Vector(50, 18));
    // The first shot comes at step 38 and the next two 76 steps apart, at 114 and 190; a fourth
    // would fall at 266, beyond the loop.
    std::vector<int> shots;
    for (int i = 1; i <= 200; ++i) {
        // No world update runs in this loop, so bullets are neither moved nor deleted and a higher
        // count means a shot in this very step.
        const int before = count("EnemyBullet");
        step(shooter);
        if (i == 1) {
            EXPECT_EQ(shooter->getVelocity(), ov::Vector(0, 0));
            EXPECT_TRUE(shooter->isInFiringPosition());
            EXPECT_FALSE(shooter->isApproaching());
        }
        if (count("EnemyBullet") > before) {
            shots.push_back(i);
        }
    }
    EXPECT_EQ(shots, (std::vector<int>{38, 114, 190}));
    const ov::Object* bullet = world.objectsOfType("EnemyBullet").front();
    // Still where it was fired, on the shooter's own position, because nothing has moved it. Its
    // velocity points right, to the centre at column 60.
    EXPECT_EQ(bullet->getPosition(), ov::Vector(50, 18));
    EXPECT_EQ(bullet->getSolidness(), ov::PASSIVE);
    EXPECT_NEAR(bullet->getVelocity().getX(), 0.5f, 1e-5);
    EXPECT_NEAR(bullet->getVelocity().getY(), 0.0f, 1e-5);

    // Far away it never fires; its cooldown runs out and it fires as soon as it arrives.
    auto* far = new Enemy(SHOOTER, ov::Vector(-11, 18));
    // Sixty steps are more than the 38 that the first shot took above, so the cooldown is over
    // while the shooter is still far off.
    for (int i = 0; i < 60; ++i) {
        step(far);
    }
    EXPECT_TRUE(far->isApproaching());
    const int before = count("EnemyBullet");
    // Step events do not carry it along, so it is put in place by hand; the single step that
    // follows must both bring it to a stop and fire.
    far->setPosition(ov::Vector(50, 18));
    step(far);
    EXPECT_EQ(count("EnemyBullet"), before + 1);

    // After the player's death no shooter fires again.
    const EventPlayerDeath death;
    // Sent through the world, so both shooters hear of it. The 200 steps that follow are longer
    // than two gaps of 76 between shots.
    world.onEvent(&death);
    const int after = count("EnemyBullet");
    for (int i = 0; i < 200; ++i) {
        step(shooter);
        step(far);
    }
    EXPECT_EQ(count("EnemyBullet"), after);
}

TEST_F(EnemyTest, AnOverloadKillsEveryEnemyButNotOneAlreadyOnItsWayOut) {
    auto* recorder = new DeathRecorder;
    Enemy* plain = still(BASIC, ov::Vector(10, 10));
    Enemy* rammed = still(BASIC, ov::Vector(20, 10));
    Enemy* killed = still(TOUGH, ov::Vector(30, 10));
    Enemy* gone = still(FAST, ov::Vector(40, 10));
    // Three ways out come before the overload: removed without a kill here, shot by a laser next,
    // and gone off the screen last. Only the laser's kill makes an explosion, hence the count of
    // 1.
    rammed->remove();
    step(killed);
    hit(killed, shot(LASER));
    const ov::EventOut out;
    gone->handleEvent(&out);
    EXPECT_EQ(count("Explosion"), 1);

    const EventOverloadShield overload;
    // Reaches the three marked enemies too, as they stay in the world until its update. Only
    // `plain` may answer with an explosion, which takes the count from 1 to 2.
    world.onEvent(&overload);
    // And a hit after the overload changes nothing either.
    step(plain);
    step(gone);
    hit(plain, shot(MISSILE));
    hit(gone, shot(MISSILE));
    EXPECT_EQ(count("Explosion"), 2);
    EXPECT_TRUE(plain->isKilled());
    EXPECT_FALSE(rammed->isKilled());
    EXPECT_FALSE(gone->isKilled());

    world.update();
    // One death for each enemy: a second reason to die adds no second announcement, and `rammed`
    // and `gone` are announced although they were not killed.
    ASSERT_EQ(recorder->deaths.size(), 4u);
    std::vector<bool> killedFlags;
    for (const EventEnemyDeath& death : recorder->deaths) {
        killedFlags.push_back(death.getKilled());
    }
    // In the order they were marked: rammed, killed, gone, plain.
    EXPECT_EQ(killedFlags, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(count("Explosion"), 2);
}

TEST_F(EnemyTest, AnEnemyBulletIsRemovedByShotsWithASoundByTheShipAndByOverloads) {
    struct Case {
        const char* other;
        bool removed;
    };
    const Case cases[] = {{"Bullet", true}, {"Hero", true}, {"Enemy", false}, {"Ammo", false}};
    for (const Case& c : cases) {
        auto* bullet = new EnemyBullet;
        EXPECT_EQ(bullet->getType(), "EnemyBullet");
        EXPECT_EQ(bullet->getAltitude(), 0);
        EXPECT_EQ(bullet->getAnimation().getName(), "enemy-bullet");
        auto* other = new ov::Object;
        other->setType(c.other);
        const ov::EventCollision collision(other, bullet, ov::Vector());
        // The event counts as handled in all four cases, so the return value does not tell whether
        // the bullet goes. That shows only in the count after the update.
        EXPECT_EQ(bullet->handleEvent(&collision), 1);
        world.update();
        EXPECT_EQ(count("EnemyBullet"), c.removed ? 0 : 1) << c.other;
        // Clears the other object and any bullet that survived, so the next case counts from zero.
        world.deleteAllObjects();
    }
    // Two bullets, to show that one overload removes more than the first it meets.
    new EnemyBullet;
    new EnemyBullet;
    const EventOverloadShield overload;
    world.onEvent(&overload);
    world.update();
    EXPECT_EQ(count("EnemyBullet"), 0);
}
