// The ship's shield: hits, the last chance, overloads, the hit sprite, and the ship's death
// with its game-over screen and wreck.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Events.h"
#include "engine/loop/GameManager.h"
#include "engine/media/ResourceManager.h"
#include "engine/world/WorldManager.h"
#include "game/combat/Ammo.h"
#include "game/combat/BombExplosion.h"
#include "game/combat/Bullet.h"
#include "game/combat/Enemy.h"
#include "game/combat/EnemyBullet.h"
#include "game/combat/Hero.h"
#include "game/combat/WaveController.h"
#include "game/common/GameEvents.h"
#include "game/flow/GameOver.h"
#include "tests/support/GameSession.h"

namespace {

using ovtest::GameSession;

// Counts the game events of one type that reach it.
class EventCounter : public ov::Object {
public:
    explicit EventCounter(std::string type) : m_type(std::move(type)) {
        setType("EventCounter");
        setSolidness(ov::INTANGIBLE);
    }
    int handleEvent(const ov::Event* event) override {
        if (event->getType() != m_type) {
            return 0;
        }
        ++count;
        return 1;
    }
    int count = 0;

private:
    std::string m_type;
};

class HeroShieldTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.ready());
        // The loop runs while the game-over flag is off; the ship's death looks at it.
        ov::GameManager::getInstance().setGameOver(false);
        hero = new Hero(showGameOver);
        heroId = hero->getId();
    }

    // Something that touches the ship in the next world update.
    static ov::Object* onShip(const char* what) {
        const ov::Vector at(60, 17);
        const std::string kind = what;
        if (kind == "Enemy") {
            auto* enemy = new Enemy(BASIC, at);
            enemy->setVelocity(ov::Vector(0, 0));
            return enemy;
        }
        if (kind == "EnemyBullet") {
            auto* bullet = new EnemyBullet;
            bullet->setPosition(at);
            return bullet;
        }
        if (kind == "Ammo") {
            return new Ammo(LASER, 8, at);
        }
        auto* shot = new Bullet(MISSILE);
        shot->setPosition(at);
        return shot;
    }
    bool heroAlive() const {
        for (const ov::Object* object : world.getAllObjects()) {
            if (object->getId() == heroId) {
                return true;
            }
        }
        return false;
    }
    static int count(const char* type) {
        return static_cast<int>(ov::WorldManager::getInstance().objectsOfType(type).size());
    }
    static bool playing(const char* label) {
        const ov::Sound* sound = ov::ResourceManager::getInstance().getSound(label);
        return sound != nullptr && sound->getVoice().getStatus() == sf::Sound::Playing;
    }
    static void stopSound(const char* label) {
        ov::ResourceManager::getInstance().getSound(label)->stop();
    }

    GameSession session{false};
    ov::WorldManager& world = ov::WorldManager::getInstance();
    Hero* hero = nullptr;
    int heroId = -1;
};

}  // namespace

TEST_F(HeroShieldTest, TenHitsAreSurvivedAndTheEleventhDestroysTheShip) {
    auto* shakes = new EventCounter(SHAKE_EVENT);
    std::vector<int> shield;
    for (int hit = 1; hit <= 10; ++hit) {
        ov::Object* enemy = onShip("Enemy");
        session.step();
        shield.push_back(hero->getShieldIntegrity());
        EXPECT_TRUE(static_cast<Enemy*>(enemy)->isRemoved()) << "a ramming enemy is destroyed";
    }
    EXPECT_EQ(shield, (std::vector<int>{90, 80, 70, 60, 50, 40, 30, 20, 10, 0}));
    EXPECT_EQ(hero->getLastChance(), 0);
    EXPECT_EQ(shakes->count, 10);
    session.step();
    EXPECT_EQ(count("Enemy"), 0);
    EXPECT_TRUE(heroAlive());

    onShip("EnemyBullet");
    session.step();
    EXPECT_TRUE(heroAlive()) << "deleted in the next step's update";
    EXPECT_EQ(hero->getReticle(), nullptr);
    EXPECT_EQ(count("Reticle"), 0);
}

TEST_F(HeroShieldTest, TheShipKeepsFacingItsAimOnTheHitsThatEmptyTheShieldAndDestroyIt) {
    GameSession::mouse(ov::MOVED, ov::Vector(110, 5), -1);
    session.step();
    ASSERT_EQ(hero->getAnimation().getIndex(), 4);
    // The tenth hit empties the shield, the eleventh destroys the ship; each changes its
    // sprite after the step has turned it, and the frame drawn must still face the aim.
    for (int hit = 1; hit <= 11; ++hit) {
        onShip("EnemyBullet");
        session.step();
        EXPECT_EQ(hero->getAnimation().getIndex(), 4) << "hit " << hit;
    }
    EXPECT_EQ(hero->getAnimation().getName(), "player-no-shield");
    ASSERT_EQ(hero->getReticle(), nullptr);
    session.step();  // its last step, without a reticle to turn to
    EXPECT_EQ(count("Hero"), 0);
}

TEST_F(HeroShieldTest, AnEnemyBulletCostsAsMuchAsAnEnemyAndOwnShotsOrDropsNothing) {
    struct Case {
        const char* what;
        int cost;
        bool removedByItself;
    };
    const Case cases[] = {
        {"EnemyBullet", 10, true}, {"Enemy", 10, true}, {"Ammo", 0, false}, {"Bullet", 0, false}};
    for (const Case& c : cases) {
        const int before = hero->getShieldIntegrity();
        onShip(c.what);
        session.step();
        EXPECT_EQ(before - hero->getShieldIntegrity(), c.cost) << c.what;
        session.step();
        EXPECT_EQ(count(c.what) == 0, c.removedByItself) << c.what;
        world.deleteObjectsOfType(c.what);
    }
    // A burst over the ship changes nothing for it.
    new BombExplosion(ov::Vector(60, 17));
    session.steps(3);
    EXPECT_EQ(hero->getShieldIntegrity(), 80);
}

TEST_F(HeroShieldTest, TwoEnemiesInOneStepCostTwentyAndShakeTwice) {
    auto* shakes = new EventCounter(SHAKE_EVENT);
    onShip("Enemy");
    onShip("Enemy");
    session.step();
    EXPECT_EQ(hero->getShieldIntegrity(), 80);
    EXPECT_EQ(shakes->count, 2);
}

TEST_F(HeroShieldTest, AnOverloadCostsFifteenClearsTheFieldAndWaitsForItsFlash) {
    auto* overloads = new EventCounter(OVERLOAD_EVENT);
    for (float x : {10.0f, 100.0f}) {
        (new Enemy(TOUGH, ov::Vector(x, 5)))->setVelocity(ov::Vector(0, 0));
        auto* bullet = new EnemyBullet;
        bullet->setPosition(ov::Vector(x, 30));
    }
    session.step();
    GameSession::key(ov::SPACE);
    EXPECT_EQ(hero->getShieldIntegrity(), 85);
    EXPECT_TRUE(hero->isFlashing());
    EXPECT_EQ(overloads->count, 1);
    EXPECT_TRUE(playing("shield-overload"));
    session.step();
    EXPECT_EQ(count("Enemy"), 0);
    EXPECT_EQ(count("EnemyBullet"), 0);
    EXPECT_EQ(count("Explosion"), 2);

    // While the flash is on a second overload does nothing at all, not even a sound.
    session.steps(10);
    stopSound("shield-overload");
    GameSession::key(ov::SPACE);
    EXPECT_EQ(hero->getShieldIntegrity(), 85);
    EXPECT_EQ(overloads->count, 1);
    EXPECT_FALSE(playing("shield-overload"));
    session.step();  // the twelfth step ends the flash (the notice shows on: HeroHudWindowTest)
    EXPECT_FALSE(hero->isFlashing());
    GameSession::key(ov::SPACE);
    EXPECT_EQ(hero->getShieldIntegrity(), 70);
    EXPECT_EQ(overloads->count, 2);
}

TEST_F(HeroShieldTest, AnOverloadAtFifteenOrLessEmptiesTheShieldAndItsLastChance) {
    for (int i = 0; i < 6; ++i) {  // 100 - 6 x 15 = 10
        GameSession::key(ov::SPACE);
        session.steps(12);
    }
    EXPECT_EQ(hero->getShieldIntegrity(), 10);
    GameSession::key(ov::SPACE);
    EXPECT_EQ(hero->getShieldIntegrity(), 0);
    EXPECT_EQ(hero->getLastChance(), 0);
    EXPECT_EQ(hero->getAnimation().getName(), "player-no-shield");
    session.steps(12);

    // Empty: SPACE only complains.
    auto* overloads = new EventCounter(OVERLOAD_EVENT);
    GameSession::key(ov::SPACE);
    EXPECT_TRUE(playing("shield-error"));
    EXPECT_EQ(overloads->count, 0);
    EXPECT_FALSE(hero->isFlashing());

    // And the next touch destroys the ship.
    onShip("EnemyBullet");
    session.step();
    EXPECT_EQ(hero->getReticle(), nullptr);
    session.step();
    EXPECT_FALSE(heroAlive());
}

TEST_F(HeroShieldTest, TheEmptyShieldsWarningAlternatesEveryThirtySteps) {
    for (int i = 0; i < 10; ++i) {
        onShip("Enemy");
        session.step();
    }
    ASSERT_EQ(hero->getShieldIntegrity(), 0);
    std::vector<int> toggles;
    bool blink = hero->getWarningBlink();
    for (int i = 1; i <= 90; ++i) {
        session.step();
        if (hero->getWarningBlink() != blink) {
            blink = hero->getWarningBlink();
            toggles.push_back(i);
        }
    }
    ASSERT_EQ(toggles.size(), 3u);
    EXPECT_EQ(toggles[1] - toggles[0], 30);
    EXPECT_EQ(toggles[2] - toggles[1], 30);
}

TEST_F(HeroShieldTest, AHitShowsTheHitSpriteForTwoSteps) {
    session.step();
    onShip("EnemyBullet");
    session.step();  // the hit, in this step's update
    std::vector<std::string> sprites;
    for (int i = 0; i < 4; ++i) {
        if (i == 1) {
            onShip("EnemyBullet");  // a second hit during the hit sprite does not lengthen it
        }
        session.step();
        sprites.push_back(hero->getAnimation().getName());
    }
    EXPECT_EQ(sprites, (std::vector<std::string>{"player-hit", "player-hit", "player", "player"}));
}

TEST_F(HeroShieldTest, AHitBeforeTheShipsFirstStepDoesNotLeaveTheHitSpriteStuck) {
    // Before its first step the countdown is 0; the hit takes it below zero.
    auto* bullet = new ov::Object;
    bullet->setType("EnemyBullet");
    bullet->setPosition(ov::Vector(5, 5));
    const ov::EventCollision collision(hero, bullet, hero->getPosition());
    hero->handleEvent(&collision);
    session.steps(3);
    EXPECT_EQ(hero->getAnimation().getName(), "player");
}

TEST_F(HeroShieldTest, TheShipsDeathMakesTheGameOverScreenTheWreckAndTellsTheEnemies) {
    auto* controller = new WaveController;
    session.steps(80);  // wave 2 would begin 75 steps after wave 1 is cleared
    ASSERT_EQ(controller->getWaveNumber(), 1);
    auto* deaths = new EventCounter(PLAYER_DEATH_EVENT);
    auto* bystander = new Enemy(FAST, ov::Vector(-11, 5));
    for (int i = 0; i < 10; ++i) {
        onShip("EnemyBullet");
        session.step();
    }
    onShip("Enemy");
    session.step();
    EXPECT_EQ(hero->getWavesAtDeath(), 0);
    EXPECT_TRUE(heroAlive());
    const ov::Vector wreck = hero->getPosition();
    // The ship's last step, without its reticle, aims and fires nothing.
    GameSession::mouse(ov::CLICKED, ov::Vector(60, 18));
    session.step();
    EXPECT_EQ(count("Bullet"), 0);
    EXPECT_FALSE(heroAlive());

    ASSERT_EQ(count("GameOver"), 1);
    const auto* gameOver = static_cast<const GameOver*>(world.objectsOfType("GameOver").front());
    EXPECT_EQ(gameOver->getWavesSurvived(), 0);
    EXPECT_EQ(count("WaveController"), 0);
    EXPECT_EQ(deaths->count, 1);
    EXPECT_EQ(bystander->getVelocity(), ov::Vector(0, 0));

    // The game-over screen is made first, then the wreck's explosions column by column, from
    // the left, each from the top down, the corners left out: one id after the other.
    std::vector<std::pair<int, int>> expected;
    for (int dx : {-14, -7, 0, 7, 14}) {
        for (int dy : {-6, -3, 0, 3, 6}) {
            if (!((dx == -14 || dx == 14) && (dy == -6 || dy == 6))) {
                expected.push_back({dx, dy});
            }
        }
    }
    ASSERT_EQ(expected.size(), 21u);
    const ov::ObjectList explosions = world.objectsOfType("Explosion");
    ASSERT_EQ(explosions.size(), expected.size());
    for (std::size_t i = 0; i < explosions.size(); ++i) {
        const ov::Vector at = explosions[i]->getPosition() - wreck;
        EXPECT_EQ(std::make_pair(static_cast<int>(at.getX()), static_cast<int>(at.getY())),
                  expected[i])
            << "explosion " << i;
        EXPECT_EQ(explosions[i]->getId(), gameOver->getId() + 1 + static_cast<int>(i))
            << "explosion " << i;
    }
}

TEST_F(HeroShieldTest, TheWavesSurvivedAreThoseCountedAtTheFatalHit) {
    auto* controller = new WaveController;
    // Into wave 1, then clear it; wave 2 then starts 75 steps after the last enemy fell.
    session.steps(75);
    while (!controller->getPending().empty() || count("Enemy") > 0) {
        session.step();
        world.deleteObjectsOfType("Enemy");
    }
    ASSERT_TRUE(controller->isBetweenWaves());
    for (int i = 0; i < 10; ++i) {
        onShip("EnemyBullet");
        session.step();
    }
    while (controller->getIntermission() > 2) {
        session.step();
    }
    // The fatal hit in the last step but one of the pause: wave 2 begins in the next step,
    // before the ship is deleted.
    onShip("EnemyBullet");
    session.step();
    session.step();
    ASSERT_EQ(count("GameOver"), 1);
    EXPECT_EQ(
        static_cast<const GameOver*>(world.objectsOfType("GameOver").front())->getWavesSurvived(),
        0);
}

TEST_F(HeroShieldTest, AtShutDownTheDyingShipMakesNothing) {
    new WaveController;
    const int lastId = (new ov::Object)->getId();
    ov::GameManager::getInstance().setGameOver(true);
    world.deleteAllObjects();
    EXPECT_TRUE(world.getAllObjects().empty());
    // No game-over screen, no wreck: nothing was made while the world emptied.
    EXPECT_EQ((new ov::Object)->getId(), lastId + 1);
    EXPECT_FALSE(playing("hero-died"));
}
