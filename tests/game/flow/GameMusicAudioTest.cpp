// The background music's start and pause rules, on a real stream (OpenAL Soft's wave-file
// device): a second start neither restarts nor stops the piece, a pause of music that does
// not play does nothing, and a start after a pause goes on where the piece stopped.
#include "game/flow/GameMusic.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/LogManager.h"
#include "engine/media/Music.h"
#include "engine/media/ResourceManager.h"
#include "tests/support/AudioCapture.h"
#include "tests/support/GameSession.h"
#include "tests/support/TempDir.h"

namespace {

using Status = sf::SoundSource::Status;

class GameMusicTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.ready());
        ASSERT_NE(music, nullptr);
        ASSERT_TRUE(music->isAudible());
    }

    Status status() const { return music->getStream().getStatus(); }
    float offset() const { return music->getStream().getPlayingOffset().asSeconds(); }

    // Waits, at most five seconds, until the stream has played past `seconds`.
    bool playedPast(float seconds) const {
        for (int i = 0; i < 500 && offset() <= seconds; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return offset() > seconds;
    }

    ovtest::TempDir audioDir;
    ovtest::AudioCapture capture{audioDir.path()};  // before any audio object exists
    ovtest::GameSession session{false};
    ov::Music* music = ov::ResourceManager::getInstance().getMusic("game-music");
};

TEST_F(GameMusicTest, FirstUseTakesTheGameMusicStopped) {
    EXPECT_EQ(gameMusic().music, music);
    EXPECT_FALSE(gameMusic().playing);
    EXPECT_FALSE(gameMusic().paused);
    EXPECT_EQ(status(), sf::SoundSource::Stopped);
}

TEST_F(GameMusicTest, StartingTwicePlaysOnce) {
    startGameMusic();
    ASSERT_EQ(status(), sf::SoundSource::Playing);
    EXPECT_TRUE(music->getStream().getLoop());
    ASSERT_TRUE(playedPast(0.2f));
    const float before = offset();
    startGameMusic();
    EXPECT_EQ(status(), sf::SoundSource::Playing);
    EXPECT_GE(offset(), before) << "the second start restarted the piece";
    EXPECT_TRUE(gameMusic().playing);
    EXPECT_FALSE(gameMusic().paused);
}

TEST_F(GameMusicTest, PausingMusicThatDoesNotPlayDoesNothing) {
    pauseGameMusic();
    EXPECT_EQ(status(), sf::SoundSource::Stopped);
    EXPECT_FALSE(gameMusic().playing);
    EXPECT_FALSE(gameMusic().paused);

    startGameMusic();
    pauseGameMusic();
    pauseGameMusic();
    EXPECT_EQ(status(), sf::SoundSource::Paused);
    EXPECT_FALSE(gameMusic().playing);
    EXPECT_TRUE(gameMusic().paused);
}

TEST_F(GameMusicTest, StartAfterAPauseGoesOnWhereItStopped) {
    startGameMusic();
    ASSERT_TRUE(playedPast(0.2f));
    pauseGameMusic();
    ASSERT_EQ(status(), sf::SoundSource::Paused);
    const float pausedAt = offset();
    startGameMusic();
    EXPECT_EQ(status(), sf::SoundSource::Playing);
    EXPECT_GE(offset(), pausedAt);
    EXPECT_TRUE(gameMusic().playing);
    EXPECT_FALSE(gameMusic().paused);
}

// Without a "game-music" the record keeps its flags and calls nothing.
TEST(GameMusicWithout, MusicOnlyChangesTheFlags) {
    ovtest::TempDir dir;
    ASSERT_EQ(ov::LogManager::getInstance().startUp(), 0);
    ASSERT_EQ(ov::ResourceManager::getInstance().startUp(), 0);
    EXPECT_EQ(gameMusic().music, nullptr);
    startGameMusic();
    EXPECT_TRUE(gameMusic().playing);
    pauseGameMusic();
    EXPECT_FALSE(gameMusic().playing);
    EXPECT_TRUE(gameMusic().paused);
    startGameMusic();
    EXPECT_TRUE(gameMusic().playing);
    EXPECT_FALSE(gameMusic().paused);
    ov::ResourceManager::getInstance().shutDown();
    ov::LogManager::getInstance().shutDown();
}

}  // namespace
