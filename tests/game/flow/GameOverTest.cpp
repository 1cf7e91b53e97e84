// The game-over screen: the waves survived it is given, the end of the wave controller, its
// lifetime, and the name entry that its removal opens (but not at shut-down).
#include "game/flow/GameOver.h"

#include <gtest/gtest.h>

#include "engine/loop/GameManager.h"
#include "engine/world/WorldManager.h"
#include "game/combat/WaveController.h"
#include "game/flow/GameMusic.h"
#include "game/flow/InputPlayerName.h"
#include "tests/support/GameSession.h"

namespace {

using ovtest::GameSession;

// Follows the game-over screen from its making to what its removal sets off. A screen is made by
// showGameOver or directly, the session is stepped until the animation has run out, and the
// removal then starts the music and opens an InputPlayerName that receives the same wave count.
// The game-over flag in GameManager decides whether that last part happens, so it is set before
// the screen goes. The name entry is found by its class, and a null result means that none is
// open.
InputPlayerName* nameEntry() {
    for (ov::Object* object : ov::WorldManager::getInstance().getAllObjects()) {
        if (auto* entry = dynamic_cast<InputPlayerName*>(object)) {
            return entry;
        }
    }
    return nullptr;
}

// A wave controller that has started `waves` waves.
WaveController* controllerAt(GameSession& session, int waves) {
    // The world holds the controller from its construction, so callers need not delete it.
    auto* controller = new WaveController;
    while (controller->getWaveNumber() < waves) {
        session.step();
        // The enemies of each step are removed at once, so they do not pile up while the loop
        // waits for the wave number to rise.
        ov::WorldManager::getInstance().deleteObjectsOfType("Enemy");
    }
    return controller;
}

class GameOverTest : public testing::Test {
protected:
    // The flag must be false or the screen's removal would open nothing. With the music paused
    // here, music that plays later was started by the screen.
    void SetUp() override {
        ASSERT_TRUE(session.ready());
        ov::GameManager::getInstance().setGameOver(false);
        pauseGameMusic();  // as during a game
    }

    GameSession session{false};
    ov::WorldManager& world = ov::WorldManager::getInstance();
};

}  // namespace

TEST_F(GameOverTest, ItKeepsTheWavesSurvivedAndEndsTheController) {
    // Both values differ from the controller's three waves, so the count can only have come from
    // the argument; 0 covers a game lost in its first wave.
    for (int survived : {0, 2}) {
        // Without this the second round would find the first round's screen as well, and the size
        // check would fail.
        world.deleteAllObjects();
        controllerAt(session, 3);
        showGameOver(survived);
        const ov::ObjectList screens = world.objectsOfType("GameOver");
        ASSERT_EQ(screens.size(), 1u);
        EXPECT_EQ(static_cast<GameOver*>(screens.front())->getWavesSurvived(), survived);
        EXPECT_TRUE(world.objectsOfType("WaveController").empty());
    }
}

TEST_F(GameOverTest, ItShowsSixStepsAFrameAndItsRemovalOpensTheNameEntry) {
    controllerAt(session, 2);
    auto* screen = new GameOver(1);
    EXPECT_EQ(screen->getType(), "GameOver");
    EXPECT_EQ(screen->getAnimation().getName(), "gameover");
    EXPECT_EQ(screen->getPosition(), ov::Vector(60, 18));
    // Ten frames of six steps last 60 steps, so after 59 the screen must still be there and the
    // next step ends it.
    session.steps(59);  // ten frames of six steps
    EXPECT_EQ(world.objectsOfType("GameOver").size(), 1u);
    EXPECT_EQ(nameEntry(), nullptr);
    EXPECT_FALSE(gameMusic().playing);
    session.step();
    EXPECT_TRUE(world.objectsOfType("GameOver").empty());
    ASSERT_NE(nameEntry(), nullptr);
    EXPECT_EQ(nameEntry()->getWavesSurvived(), 1);
    EXPECT_EQ(nameEntry()->getPosition(), ov::Vector(62, 20));
    EXPECT_EQ(nameEntry()->getAltitude(), 5);
    EXPECT_TRUE(gameMusic().playing);
}

TEST_F(GameOverTest, AtShutDownItNeitherStartsTheMusicNorOpensTheNameEntry) {
    new GameOver(0);
    ov::GameManager::getInstance().setGameOver(true);
    // Ids are handed out in sequence, so a name entry made during the deletion would leave a gap
    // even if it was deleted in the same call: after id 5 the next object would get 7 instead of
    // 6.
    const int lastId = (new ov::Object)->getId();
    world.deleteAllObjects();
    EXPECT_EQ((new ov::Object)->getId(), lastId + 1);
    EXPECT_FALSE(gameMusic().playing);
}

TEST(GameOverWithoutSprite, ItGoesAtItsFirstStepAndTheNameEntryFollows) {
    GameSession session(false, {"sprites/spr_gameover.txt"});
    ASSERT_TRUE(session.ready());
    // This test does not use the fixture, so it has to clear the flag itself.
    ov::GameManager::getInstance().setGameOver(false);
    new GameOver(0);
    session.step();
    EXPECT_TRUE(ov::WorldManager::getInstance().objectsOfType("GameOver").empty());
    EXPECT_NE(nameEntry(), nullptr);
}
