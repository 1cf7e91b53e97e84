// The ship: its place and aim, the six weapons with their ammunition, delays and
// projectiles, the bomb in flight, switching weapons, and collected ammunition.
#include "game/combat/Hero.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Events.h"
#include "engine/loop/GameManager.h"
#include "engine/media/InputManager.h"
#include "engine/media/ResourceManager.h"
#include "engine/world/WorldManager.h"
#include "game/combat/Bomb.h"
#include "game/combat/Bullet.h"
#include "game/combat/Laser.h"
#include "game/combat/Reticle.h"
#include "game/common/GameEvents.h"
#include "tests/support/GameSession.h"
#include "tests/support/LogReader.h"

namespace {

// M_PI is POSIX, not C++: MinGW leaves it out in strict C++17.
constexpr double PI = 3.14159265358979323846;

using ovtest::GameSession;

constexpr float ASPECT = 8.0f / 21.0f;

class HeroTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.ready());
        hero = new Hero;
    }

    // Shots made since the last call, in the order they were made.
    std::vector<Bullet*> newShots() {
        std::vector<Bullet*> shots;
        for (ov::Object* object : world.objectsOfType("Bullet")) {
            if (object->getId() > lastSeen) {
                shots.push_back(static_cast<Bullet*>(object));
                lastSeen = object->getId();
            }
        }
        return shots;
    }
    void aimAt(ov::Vector where) { GameSession::mouse(ov::MOVED, where, -1); }
    void holdFire() { GameSession::mouse(ov::CLICKED, hero->getReticle()->getPosition()); }
    void releaseFire() { GameSession::mouse(ov::RELEASED, hero->getReticle()->getPosition()); }
    void select(int weapon) { GameSession::key(static_cast<ov::KeyCode>(ov::NUM1 + weapon)); }
    void give(int weapon, int amount) {
        const EventAmmo ammo(weapon, amount);
        world.onEvent(&ammo);
    }
    // The steps (counted from 1) in which shots left, over `steps` steps of holding fire.
    std::vector<int> firingSteps(int steps) {
        std::vector<int> fired;
        newShots();
        for (int i = 1; i <= steps; ++i) {
            session.step();
            if (!newShots().empty()) {
                fired.push_back(i);
            }
        }
        return fired;
    }
    static bool playing(const char* label) {
        const ov::Sound* sound = ov::ResourceManager::getInstance().getSound(label);
        return sound != nullptr && sound->getVoice().getStatus() == sf::Sound::Playing;
    }
    // Whether the sound is playing; stopped then, so that the next start shows too.
    static bool heard(const char* label) {
        ov::Sound* sound = ov::ResourceManager::getInstance().getSound(label);
        if (sound == nullptr) {
            return false;
        }
        const bool started = playing(label);
        sound->stop();
        return started;
    }

    GameSession session{false};
    ov::WorldManager& world = ov::WorldManager::getInstance();
    Hero* hero = nullptr;
    int lastSeen = -1;
};

}  // namespace

TEST_F(HeroTest, TheShipSitsAboveTheCentreWithItsReticleAndSixWeapons) {
    EXPECT_EQ(hero->getType(), "Hero");
    EXPECT_EQ(hero->getPosition(), ov::Vector(60, 17));
    EXPECT_EQ(hero->getMuzzle(), ov::Vector(60, 17));
    EXPECT_EQ(hero->getAltitude(), 4);
    EXPECT_EQ(hero->getSolidness(), ov::HARD);
    EXPECT_TRUE(hero->getCollideWhenStill());
    EXPECT_EQ(hero->getAnimation().getName(), "player");
    EXPECT_EQ(hero->getAnimation().getSlowdownCount(), -1);
    EXPECT_EQ(hero->getBox().getCorner(), ov::Vector(-5.0f, -2.25f));
    ASSERT_NE(hero->getReticle(), nullptr);
    EXPECT_EQ(hero->getReticle()->getType(), "Reticle");
    EXPECT_EQ(hero->getReticle()->getPosition(), ov::Vector(60, 18));
    EXPECT_EQ(hero->getReticle()->getAltitude(), 5);
    EXPECT_EQ(hero->getReticle()->getSolidness(), ov::INTANGIBLE);
    const char* names[] = {"MISSILE", "LASER", "SPREAD", "BOMB", "PLASMA", "RAPID"};
    const int ammunition[] = {0, 3, 0, 0, 0, 0};
    for (int w = 0; w < WEAPON_COUNT; ++w) {
        EXPECT_EQ(hero->getArsenal().getName(w), names[w]);
        EXPECT_EQ(hero->getArsenal().getAmmunition(w), ammunition[w]);
    }
    EXPECT_EQ(hero->getArsenal().getCurrent(), MISSILE);
    EXPECT_EQ(hero->getShieldIntegrity(), 100);
}

TEST_F(HeroTest, BeforeTheMouseMovesTheShipFacesDownAndShootsStraightDown) {
    session.step();
    EXPECT_EQ(hero->getAnimation().getIndex(), 2);
    holdFire();
    session.step();
    const std::vector<Bullet*> shots = newShots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->getWeapon(), MISSILE);
    EXPECT_NEAR(shots[0]->getVelocity().getX(), 0.0f, 1e-6);
    EXPECT_NEAR(shots[0]->getVelocity().getY(), 2.0f * ASPECT, 1e-5);  // about 0.76 rows
    EXPECT_TRUE(playing("missile"));
}

TEST_F(HeroTest, TheShipTurnsTowardsTheReticle) {
    const std::pair<float, int> frames[] = {{40, 0}, {51.9f, 0}, {52, 1}, {56.9f, 1}, {57, 2},
                                            {63, 2}, {63.1f, 3}, {68, 3}, {68.1f, 4}, {110, 4}};
    for (const auto& frame : frames) {
        aimAt(ov::Vector(frame.first, 5));
        session.step();
        EXPECT_EQ(hero->getAnimation().getIndex(), frame.second) << frame.first;
    }
}

TEST_F(HeroTest, EachWeaponFiresItsProjectileAtItsSpeed) {
    struct Case {
        Weapon weapon;
        const char* sprite;  // "" for the laser, which has none
        float speed;         // in cell widths a step, towards the target on screen
        const char* sound;
    };
    const Case cases[] = {
        {MISSILE, "w_bullet", 2.0f, "missile"}, {LASER, "", 4.0f, "laser"},
        {BOMB, "w_bomb", 1.0f, "bomb"},         {PLASMA, "w_plasma", 0.6f, "plasma"},
        {RAPID, "w_rapid", 2.0f, "rapid"},
    };
    aimAt(ov::Vector(90, 17));  // straight to the right
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        give(c.weapon, 1);
        select(c.weapon);
        session.steps(40);  // any earlier delay runs out
        newShots();
        holdFire();
        session.step();
        releaseFire();
        const std::vector<Bullet*> shots = newShots();
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0]->getWeapon(), c.weapon);
        EXPECT_EQ(shots[0]->getAnimation().getName(), c.sprite);
        EXPECT_EQ(dynamic_cast<Laser*>(shots[0]) != nullptr, c.weapon == LASER);
        EXPECT_EQ(dynamic_cast<Bomb*>(shots[0]) != nullptr, c.weapon == BOMB);
        EXPECT_NEAR(shots[0]->getVelocity().getX(), c.speed, 1e-5);
        EXPECT_NEAR(shots[0]->getVelocity().getY(), 0.0f, 1e-5);
        EXPECT_TRUE(playing(c.sound));
        world.deleteObjectsOfType("Bullet");
    }
}

TEST_F(HeroTest, TheSpreadFansFourBulletsAroundTheAimTurnedInPixels) {
    give(SPREAD, 2);
    select(SPREAD);
    // Straight right: the fan is exactly -15, -5, +5, +15 degrees on screen.
    aimAt(ov::Vector(90, 17));
    holdFire();
    session.step();
    std::vector<Bullet*> shots = newShots();
    ASSERT_EQ(shots.size(), 4u);
    const float angles[] = {-15, -5, 5, 15};
    for (std::size_t i = 0; i < 4; ++i) {
        const ov::Vector v = shots[i]->getVelocity();
        EXPECT_EQ(shots[i]->getAnimation().getName(), "w_spread");
        EXPECT_NEAR(std::hypot(v.getX(), v.getY() / ASPECT), 2.0, 1e-5);
        EXPECT_NEAR(std::atan2(v.getY() / ASPECT, v.getX()) * 180 / PI, angles[i], 1e-3);
    }
    // Diagonally the fan's centre lies about a degree off the aim: it is turned with the
    // display's fractional cell sizes and brought back with the whole-pixel aspect.
    aimAt(ov::Vector(80, 27));
    session.steps(20);
    shots = newShots();
    ASSERT_EQ(shots.size(), 4u);
    double mean = 0;
    for (const Bullet* shot : shots) {
        const ov::Vector v = shot->getVelocity();
        mean += std::atan2(v.getY() / ASPECT, v.getX()) * 180 / PI / 4;
    }
    const double aim = std::atan2(10 / ASPECT, 20) * 180 / PI;
    EXPECT_GT(std::fabs(mean - aim), 0.1);
    EXPECT_LT(std::fabs(mean - aim), 2.0);
}

TEST_F(HeroTest, HeldFireShootsOnceEveryFireDelayAndSwitchingKeepsTheDelay) {
    aimAt(ov::Vector(90, 10));
    holdFire();
    EXPECT_EQ(firingSteps(31), (std::vector<int>{1, 16, 31}));
    give(RAPID, 100);
    select(RAPID);
    EXPECT_EQ(firingSteps(20), (std::vector<int>{15, 19}));
    give(PLASMA, 1);
    select(PLASMA);
    session.steps(4);
    select(RAPID);
    // The plasma shot's 35 steps run out first.
    std::vector<int> fired = firingSteps(40);
    ASSERT_FALSE(fired.empty());
    EXPECT_GT(fired.front(), 30);
}

TEST_F(HeroTest, AnEmptyWeaponFiresNothingAndComplainsOnceEvery15Steps) {
    select(SPREAD);
    holdFire();
    std::vector<int> complaints;
    for (int i = 1; i <= 46; ++i) {
        session.step();
        if (heard("out-of-ammo")) {
            complaints.push_back(i);
        }
    }
    EXPECT_EQ(complaints, (std::vector<int>{1, 16, 31, 46}));
    EXPECT_TRUE(newShots().empty());
    // Ammunition for the empty weapon makes it fire at once.
    give(SPREAD, 1);
    session.step();
    EXPECT_EQ(newShots().size(), 4u);
    EXPECT_EQ(hero->getArsenal().getAmmunition(SPREAD), 0);
}

TEST_F(HeroTest, TheLaserHasThreeShotsAndCollectedAmmunitionHasNoLimit) {
    select(LASER);
    aimAt(ov::Vector(90, 10));
    holdFire();
    EXPECT_EQ(firingSteps(100), (std::vector<int>{1, 21, 41}));
    give(LASER, 5);
    give(LASER, 1000);  // two in one step both count
    EXPECT_EQ(hero->getArsenal().getAmmunition(LASER), 1005);
}

TEST_F(HeroTest, TheBombGoesOffByItselfOnTheEleventhStepWhileFireIsHeld) {
    give(BOMB, 1);
    select(BOMB);
    aimAt(ov::Vector(60, 30));
    holdFire();
    session.step();
    const std::vector<Bullet*> shots = newShots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(hero->getBombInFlight(), shots[0]);
    int burstAt = -1;
    for (int i = 1; i <= 20 && burstAt < 0; ++i) {
        session.step();
        for (const Bullet* shot : newShots()) {
            if (shot->getAnimation().getName() == "bomb-explosion") {
                burstAt = i;
            }
        }
    }
    EXPECT_EQ(burstAt, 11);
    EXPECT_EQ(hero->getBombInFlight(), nullptr);
    // It burst once: the next steps make no second burst from the same bomb.
    session.steps(5);
    EXPECT_TRUE(newShots().empty());
}

TEST_F(HeroTest, FiringTheBombAgainSetsOffTheOneInFlightAtNoCostAndWithoutItsSound) {
    give(BOMB, 2);
    select(BOMB);
    aimAt(ov::Vector(60, 30));
    holdFire();
    session.step();
    releaseFire();
    ASSERT_NE(hero->getBombInFlight(), nullptr);
    EXPECT_EQ(hero->getArsenal().getAmmunition(BOMB), 1);
    session.steps(25);
    ov::ResourceManager::getInstance().getSound("bomb")->stop();
    newShots();
    holdFire();
    session.step();
    const std::vector<Bullet*> shots = newShots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->getAnimation().getName(), "bomb-explosion");
    EXPECT_EQ(hero->getArsenal().getAmmunition(BOMB), 1);
    EXPECT_FALSE(playing("bomb"));
    EXPECT_EQ(hero->getBombInFlight(), nullptr);
    // The burst counts as a shot: the last bomb leaves a whole fire delay later.
    EXPECT_EQ(firingSteps(20), (std::vector<int>{20}));
}

TEST_F(HeroTest, WithoutBombsLeftAClickComplainsButHeldFireStillSetsTheBombOff) {
    give(BOMB, 1);
    select(BOMB);
    aimAt(ov::Vector(60, 30));
    // The last bomb, launched and let go: once its delay has run out a click only
    // complains, and the bomb flies on.
    holdFire();
    session.step();
    releaseFire();
    session.steps(25);
    newShots();
    holdFire();
    session.step();
    EXPECT_TRUE(heard("out-of-ammo"));
    EXPECT_TRUE(newShots().empty());
    EXPECT_NE(hero->getBombInFlight(), nullptr);

    // Launched with the button held, the last bomb goes off by itself on the eleventh step.
    world.deleteObjectsOfType("Bullet");
    releaseFire();
    give(BOMB, 1);
    session.steps(20);
    holdFire();
    session.step();
    ASSERT_EQ(hero->getArsenal().getAmmunition(BOMB), 0);
    ASSERT_NE(hero->getBombInFlight(), nullptr);
    newShots();
    std::vector<int> bursts;
    for (int i = 1; i <= 12; ++i) {
        session.step();
        for (const Bullet* shot : newShots()) {
            if (shot->getAnimation().getName() == "bomb-explosion") {
                bursts.push_back(i);
            }
        }
    }
    EXPECT_EQ(bursts, (std::vector<int>{11}));
}

TEST_F(HeroTest, AClickReleasedWithinOneInputPassFiresOnceAndSetsTheBombOff) {
    // The press and its release both arrive before the step: it never sees the button held.
    const auto quickClick = [this] {
        holdFire();
        releaseFire();
        session.step();
    };
    aimAt(ov::Vector(60, 30));
    select(LASER);
    newShots();
    quickClick();
    EXPECT_EQ(newShots().size(), 1u);
    EXPECT_EQ(hero->getArsenal().getAmmunition(LASER), 2);
    session.steps(30);
    EXPECT_TRUE(newShots().empty()) << "one shot for one click";

    give(BOMB, 1);
    select(BOMB);
    quickClick();
    ASSERT_NE(hero->getBombInFlight(), nullptr);
    session.steps(10);
    newShots();
    quickClick();  // inside the delay, past the ten steps held fire waits
    const std::vector<Bullet*> shots = newShots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->getAnimation().getName(), "bomb-explosion");
    EXPECT_EQ(hero->getBombInFlight(), nullptr);
}

TEST_F(HeroTest, AShotThatWouldStandStillIsRemovedAtOnce) {
    aimAt(hero->getMuzzle());
    give(SPREAD, 1);
    give(BOMB, 1);
    const char* sounds[] = {"missile", "laser", "spread", "bomb"};
    for (Weapon weapon : {MISSILE, SPREAD, BOMB}) {
        select(weapon);
        session.steps(25);
        holdFire();
        // Fired as ever, but made in the step event, marked at once and gone in the same
        // step's update.
        session.step();
        releaseFire();
        EXPECT_TRUE(heard(sounds[weapon])) << weapon;
        EXPECT_TRUE(world.objectsOfType("Bullet").empty()) << weapon;
        EXPECT_EQ(hero->getBombInFlight(), nullptr);
    }
    EXPECT_EQ(hero->getArsenal().getAmmunition(SPREAD), 0);
    EXPECT_EQ(hero->getArsenal().getAmmunition(BOMB), 0);
    EXPECT_EQ(ovtest::logCountStartingWith("ERROR: Tried to get direction of 0-vector!"), 4);
}

TEST_F(HeroTest, KeysAndTheWheelSwitchWeaponsWithWrapAndACooldown) {
    struct Case {
        ov::KeyCode key;
        Weapon from;
        Weapon to;
    };
    const Case keys[] = {
        {ov::LEFTARROW, MISSILE, RAPID},  {ov::A, LASER, MISSILE},
        {ov::RIGHTARROW, RAPID, MISSILE}, {ov::D, BOMB, PLASMA},
        {ov::NUM1, MISSILE, MISSILE},     {ov::NUM6, SPREAD, RAPID},
        {ov::NUM3, RAPID, SPREAD},
    };
    for (const Case& c : keys) {
        select(c.from);
        ov::ResourceManager::getInstance().getSound("switch-weapon")->stop();
        GameSession::key(c.key, ov::KEY_DOWN);
        GameSession::key(c.key, ov::KEY_RELEASED);
        EXPECT_EQ(hero->getArsenal().getCurrent(), c.from) << "only a press switches";
        GameSession::key(c.key);
        EXPECT_EQ(hero->getArsenal().getCurrent(), c.to) << c.key;
        EXPECT_TRUE(playing("switch-weapon")) << "also when it stays the same";
    }
    select(MISSILE);
    GameSession::mouse(ov::SCROLLED, ov::Vector(), -1, -1.0f);  // down: the next
    EXPECT_EQ(hero->getArsenal().getCurrent(), LASER);
    GameSession::mouse(ov::SCROLLED, ov::Vector(), -1, -1.0f);  // the same notch
    session.steps(2);
    GameSession::mouse(ov::SCROLLED, ov::Vector(), -1, 1.0f);
    EXPECT_EQ(hero->getArsenal().getCurrent(), LASER);
    session.step();
    GameSession::mouse(ov::SCROLLED, ov::Vector(), -1, 0.0f);
    EXPECT_EQ(hero->getArsenal().getCurrent(), LASER);
    GameSession::mouse(ov::SCROLLED, ov::Vector(), -1, 2.0f);  // up: the previous
    EXPECT_EQ(hero->getArsenal().getCurrent(), MISSILE);
}

TEST_F(HeroTest, EscapeDuringAGameEndsIt) {
    ov::GameManager::getInstance().setGameOver(false);
    GameSession::key(ov::ESCAPE);
    EXPECT_TRUE(ov::GameManager::getInstance().getGameOver());
}
