// One whole game with the real objects and the real world, from the title screen to the
// name entry, with a fixed seed and no input but the key that starts it: the ship is left
// alone until the enemies have destroyed it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/loop/GameManager.h"
#include "engine/world/WorldManager.h"
#include "game/combat/Hero.h"
#include "game/combat/WaveController.h"
#include "game/flow/GameOver.h"
#include "game/flow/GameStart.h"
#include "game/flow/InputPlayerName.h"
#include "game/flow/ScreenShaker.h"
#include "game/flow/Star.h"
#include "tests/support/GameSession.h"

namespace {

using ovtest::GameSession;

template <typename T>
T* find() {
    for (ov::Object* object : ov::WorldManager::getInstance().getAllObjects()) {
        if (auto* found = dynamic_cast<T*>(object)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

TEST(WholeGame, TheShipLeftAloneSurvivesTenHitsAndTheWavesSurvivedAreReported) {
    GameSession session;
    ASSERT_TRUE(session.ready());
    std::srand(2024);
    ov::WorldManager& world = ov::WorldManager::getInstance();
    world.setViewFollowing(new ScreenShaker);
    for (int i = 0; i < STAR_COUNT; ++i) {
        new Star;
    }
    new GameStart;
    ov::GameManager::getInstance().setGameOver(false);
    session.step();
    GameSession::key(ov::RETURN);

    std::vector<int> shield;
    int waveStarts = 0;
    int waveClears = 0;
    int wavesAtDeath = -1;
    int lastWave = 0;
    bool between = true;
    Hero* hero = find<Hero>();
    ASSERT_NE(hero, nullptr);
    for (int i = 0; i < 20000 && find<Hero>() != nullptr; ++i) {
        session.step();
        auto* controller = find<WaveController>();
        if (controller != nullptr) {
            if (controller->getWaveNumber() != lastWave) {
                EXPECT_EQ(controller->getWaveNumber(), lastWave + 1);
                EXPECT_TRUE(between) << "a wave starts only after the pause";
                lastWave = controller->getWaveNumber();
                ++waveStarts;
            }
            if (controller->isBetweenWaves() && !between) {
                EXPECT_GE(controller->getFallen(), controller->getSpawned());
                EXPECT_TRUE(controller->getPending().empty());
                ++waveClears;
            }
            between = controller->isBetweenWaves();
        }
        if (find<Hero>() == nullptr) {
            break;
        }
        if (shield.empty() || hero->getShieldIntegrity() != shield.back()) {
            shield.push_back(hero->getShieldIntegrity());
        }
        if (hero->getReticle() == nullptr && wavesAtDeath < 0) {
            wavesAtDeath = hero->getWavesAtDeath();
        }
    }
    ASSERT_EQ(find<Hero>(), nullptr) << "the ship was never destroyed";
    EXPECT_EQ(shield, (std::vector<int>{100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0}));
    EXPECT_GE(waveStarts, 1);
    EXPECT_GE(waveClears, waveStarts - 1);
    EXPECT_EQ(wavesAtDeath, lastWave - 1);

    auto* gameOver = find<GameOver>();
    ASSERT_NE(gameOver, nullptr);
    EXPECT_EQ(gameOver->getWavesSurvived(), wavesAtDeath);
    EXPECT_EQ(find<WaveController>(), nullptr);
    const int entryAt = session.stepUntil([] { return find<InputPlayerName>() != nullptr; }, 100);
    ASSERT_GE(entryAt, 0);
    EXPECT_EQ(find<InputPlayerName>()->getWavesSurvived(), wavesAtDeath);
    // Everything the game made is still owned by the world; the sanitizer build checks
    // that nothing was touched after it was deleted and that nothing leaks at shut-down.
}
