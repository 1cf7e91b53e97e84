// The title screen: what it clears when it is made, its keys, and that it takes one choice
// only, however many keys arrive in the same step.
#include "game/flow/GameStart.h"

#include <gtest/gtest.h>

#include "engine/loop/GameManager.h"
#include "engine/world/WorldManager.h"
#include "game/combat/Ammo.h"
#include "game/combat/Bullet.h"
#include "game/combat/Enemy.h"
#include "game/combat/EnemyBullet.h"
#include "game/combat/Explosion.h"
#include "game/common/GameEvents.h"
#include "game/flow/GameMusic.h"
#include "game/flow/Leaderboard.h"
#include "tests/support/GameSession.h"

namespace {

using ovtest::GameSession;

class GameStartTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.ready());
        ov::GameManager::getInstance().setGameOver(false);
    }

    static int count(const char* type) {
        return static_cast<int>(ov::WorldManager::getInstance().objectsOfType(type).size());
    }
    // Searches by class instead of by type name, so it does not depend on the type string a
    // leaderboard carries.
    static int leaderboards() {
        int found = 0;
        for (ov::Object* object : ov::WorldManager::getInstance().getAllObjects()) {
            found += dynamic_cast<Leaderboard*>(object) != nullptr ? 1 : 0;
        }
        return found;
    }

    GameSession session{false};
    ov::WorldManager& world = ov::WorldManager::getInstance();
};

}  // namespace

TEST_F(GameStartTest, ItClearsEnemiesDropsAndEnemyBulletsButLeavesShotsAndExplosions) {
    new Enemy(BASIC, ov::Vector(10, 10));
    new Enemy(SWARM, ov::Vector(20, 10));
    new Ammo(LASER, 8, ov::Vector(30, 10));
    new EnemyBullet;
    new Bullet(MISSILE);
    new Explosion("explosion");
    auto* title = new GameStart;
    // No update runs between the constructor and these counts, so the clearing must already show
    // when the constructor returns.
    EXPECT_EQ(count("Enemy"), 0);
    EXPECT_EQ(count("Ammo"), 0);
    EXPECT_EQ(count("EnemyBullet"), 0);
    EXPECT_EQ(count("Bullet"), 1);
    EXPECT_EQ(count("Explosion"), 1);

    EXPECT_EQ(title->getType(), "GameStart");
    EXPECT_EQ(title->getAnimation().getName(), "gamestart");
    EXPECT_EQ(title->getPosition(), ov::Vector(60, 18));
    EXPECT_EQ(title->getSolidness(), ov::INTANGIBLE);
    EXPECT_EQ(title->getAltitude(), 5);
    EXPECT_TRUE(gameMusic().playing);
}

TEST_F(GameStartTest, ReturnOrPStartsAGameWithTheControllerBeforeTheShip) {
    for (ov::KeyCode key : {ov::RETURN, ov::P}) {
        // The first key's game is still in the world when the second round begins, and the exact
        // object count and indexes below need an empty one.
        world.deleteAllObjects();
        new GameStart;
        session.step();
        // Held keys and releases start nothing.
        GameSession::key(key, ov::KEY_DOWN);
        // The title has had its step by now, so it is the kind of key action that makes it ignore
        // these two events, not its age.
        GameSession::key(key, ov::KEY_RELEASED);
        EXPECT_EQ(count("Hero"), 0);
        GameSession::key(key);
        const ov::ObjectList& objects = world.getAllObjects();
        // The title is still listed at index 0 because it is only marked for deletion; the update
        // below removes it and brings its count to 0.
        ASSERT_EQ(objects.size(), 4u);  // title, controller, ship, reticle
        EXPECT_EQ(objects[1]->getType(), "WaveController");
        EXPECT_EQ(objects[2]->getType(), "Hero");
        EXPECT_TRUE(gameMusic().paused);
        world.update();
        EXPECT_EQ(count("GameStart"), 0);
    }
}

TEST_F(GameStartTest, LShowsTheLeaderboardWithTheMusicStillPlaying) {
    new GameStart;
    session.step();
    GameSession::key(ov::L);
    EXPECT_EQ(leaderboards(), 1);
    EXPECT_TRUE(gameMusic().playing);
    world.update();
    EXPECT_EQ(count("GameStart"), 0);
}

TEST_F(GameStartTest, EscapeEndsTheGameAndLeavesTheTitleAndTheMusic) {
    new GameStart;
    session.step();
    GameSession::key(ov::ESCAPE);
    EXPECT_TRUE(ov::GameManager::getInstance().getGameOver());
    world.update();
    // The update would have removed a title marked for deletion, so Escape sets the flag without
    // marking it.
    EXPECT_EQ(count("GameStart"), 1);
    EXPECT_TRUE(gameMusic().playing);
    // Any other key does nothing.
    for (ov::KeyCode key : {ov::SPACE, ov::A, ov::NUM1, ov::TAB}) {
        GameSession::key(key);
    }
    // The title alone is left, so neither Escape nor the four other keys made an object.
    EXPECT_EQ(world.getAllObjects().size(), 1u);
}

TEST_F(GameStartTest, TwoChoicesInOneStepMakeOnlyTheFirst) {
    new GameStart;
    session.step();
    GameSession::key(ov::RETURN);
    GameSession::key(ov::P);
    GameSession::key(ov::L);
    // The title stays in the world until the next update and still receives P and L, so it has to
    // remember that Return was already taken. Otherwise there would be two ships and a
    // leaderboard.
    EXPECT_EQ(count("Hero"), 1);
    EXPECT_EQ(count("WaveController"), 1);
    EXPECT_EQ(leaderboards(), 0);

    world.deleteAllObjects();
    new GameStart;
    session.step();
    // The same rule with the leaderboard chosen first: the repeated L must not open a second one,
    // nor Return start a game behind it.
    GameSession::key(ov::L);
    GameSession::key(ov::L);
    GameSession::key(ov::RETURN);
    EXPECT_EQ(leaderboards(), 1);
    EXPECT_EQ(count("Hero"), 0);
}

TEST_F(GameStartTest, KeysCountOnlyFromTheScreensFirstStep) {
    // As when the leaderboard's Enter makes the title in the middle of a step: a second
    // Enter of that step finds the new title before it was ever shown.
    new GameStart;
    GameSession::key(ov::RETURN);
    GameSession::key(ov::ESCAPE);
    EXPECT_EQ(count("Hero"), 0);
    // The early Escape is dropped as well, not kept for later: the flag stays false.
    EXPECT_FALSE(ov::GameManager::getInstance().getGameOver());
    // One step is enough to make the title listen, and the same Return now starts a game.
    session.step();
    GameSession::key(ov::RETURN);
    EXPECT_EQ(count("Hero"), 1);
}
