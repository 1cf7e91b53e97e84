// Music: loading with the path rule, the store's limit and messages, and how play, pause
// and looping sound, recorded by OpenAL Soft's wave-file backend. The test music is a tone
// that grows louder from start to end, so its level in the recording tells where in the
// piece the stream was.
#include "engine/media/Music.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/LogManager.h"
#include "engine/media/ResourceManager.h"
#include "tests/support/AudioCapture.h"
#include "tests/support/LogReader.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavWriter.h"

namespace {

const unsigned kRate = ovtest::AudioCapture::rate();
const std::size_t kWindow = kRate / 100;  // 10 ms
const float kSilence = 0.005f;

void sleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The mean of env[from, to), 0 when empty.
float meanLevel(const std::vector<float>& env, std::size_t from, std::size_t to) {
    float sum = 0.0f;
    for (std::size_t i = from; i < to && i < env.size(); ++i) {
        sum += env[i];
    }
    return to > from ? sum / static_cast<float>(to - from) : 0.0f;
}

// The first window from `from` on where the music fell to less than half its level of the
// window before without going silent: the piece started again. env.size() when none.
std::size_t findRestart(const std::vector<float>& env, std::size_t from) {
    for (std::size_t i = from + 1; i < env.size(); ++i) {
        if (env[i] > kSilence && env[i] < env[i - 1] * 0.5f) {
            return i;
        }
    }
    return env.size();
}

class MusicTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(ov::LogManager::getInstance().startUp(), 0);
        ov::LogManager::getInstance().setFlush(true);
        ASSERT_EQ(resources.startUp(), 0);
        // Two seconds from a whisper to loud.
        ASSERT_TRUE(ovtest::writeWav(dir.path() + "/sounds/rising.wav",
                                     ovtest::sineRamp(2.0f, 441.0f, 0.05f, 0.6f, kRate), kRate));
        ASSERT_TRUE(ovtest::writeWav(dir.path() + "/sounds/short.wav",
                                     ovtest::sineRamp(0.5f, 441.0f, 0.3f, 0.3f, kRate), kRate));
    }
    void TearDown() override {
        resources.shutDown();
        ov::LogManager::getInstance().shutDown();
    }

    // Destroys every audio object, which closes the device and completes the recording;
    // the recording's level in 10 ms windows.
    std::vector<float> stopAndRecord() {
        resources.shutDown();
        std::vector<float> levels;
        EXPECT_TRUE(capture.readLevels(levels));
        return ovtest::envelope(levels, kWindow);
    }

    ovtest::TempDir dir;
    ovtest::AudioCapture capture{dir.path()};  // before any audio object exists
    ov::ResourceManager& resources = ov::ResourceManager::getInstance();
};

TEST_F(MusicTest, LoadsFromTheSoundsFolderAndLogsOnlyFailures) {
    dir.write("sounds/not-music.wav", "plain text\n");
    EXPECT_EQ(resources.loadMusic("../sounds/rising.wav", "theme"), 0);
    EXPECT_EQ(resources.loadMusic("../sounds/missing.wav", "missing"), -1);
    EXPECT_EQ(resources.loadMusic("not-music.wav", "text"), -1);

    const std::vector<std::string> texts = ovtest::logTexts();
    const std::vector<std::string> expected = {
        "ResourceManager started up!",
        "ERROR: Unable to load music ../sounds/missing.wav",
        "ERROR: Unable to load music not-music.wav",
    };
    ASSERT_GE(texts.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(texts.end() - 3, texts.end()), expected);
    ASSERT_NE(resources.getMusic("theme"), nullptr);
    EXPECT_TRUE(resources.getMusic("theme")->isLoaded());
    EXPECT_EQ(resources.getMusic("missing"), nullptr);
    EXPECT_EQ(resources.getMusic("text"), nullptr);
    EXPECT_EQ(resources.getMusic("Theme"), nullptr);
}

TEST_F(MusicTest, TheFirstMusicLoadedUnderALabelWins) {
    ASSERT_EQ(resources.loadMusic("short.wav", "theme"), 0);
    ASSERT_EQ(resources.loadMusic("rising.wav", "theme"), 0);
    ASSERT_NE(resources.getMusic("theme"), nullptr);
    EXPECT_NEAR(resources.getMusic("theme")->getStream().getDuration().asSeconds(), 0.5f, 0.01f);
}

// A full store refuses before it opens the file: the missing file is never reported.
TEST_F(MusicTest, HoldsFiftyPiecesThenRefuses) {
    for (int i = 0; i < ov::MAX_MUSICS; ++i) {
        ASSERT_EQ(resources.loadMusic("short.wav", "m" + std::to_string(i)), 0);
    }
    EXPECT_EQ(resources.loadMusic("no-such.wav", "extra"), -1);
    EXPECT_EQ(ovtest::logTexts().back(), "ERROR: Music array full");
    EXPECT_EQ(resources.getMusic("extra"), nullptr);
}

TEST_F(MusicTest, UnloadedMusicIgnoresPlayAndPause) {
    ov::Music music;
    music.play(true);
    EXPECT_EQ(music.getStream().getStatus(), sf::SoundSource::Stopped);
    music.pause();
    EXPECT_EQ(music.getStream().getStatus(), sf::SoundSource::Stopped);
}

TEST_F(MusicTest, PlayAfterPauseResumesWhereItStoppedAndKeepsLooping) {
    ASSERT_EQ(resources.loadMusic("rising.wav", "theme"), 0);
    ov::Music* theme = resources.getMusic("theme");
    theme->play(true);
    sleepMs(800);
    theme->pause();
    EXPECT_EQ(theme->getStream().getStatus(), sf::SoundSource::Paused);
    sleepMs(600);
    theme->play(true);
    sleepMs(2500);  // the rest of the piece, then into its second round
    const std::vector<float> env = stopAndRecord();

    // start: first sound; pause: first silent window after it; resume: the next sound.
    std::size_t start = 0;
    while (start < env.size() && env[start] <= kSilence) {
        ++start;
    }
    std::size_t pause = start;
    while (pause < env.size() && env[pause] > kSilence) {
        ++pause;
    }
    std::size_t resume = pause;
    while (resume < env.size() && env[resume] <= kSilence) {
        ++resume;
    }
    ASSERT_LT(resume, env.size()) << "no pause followed by more music";
    EXPECT_GE(resume - pause, 30u) << "the pause should be heard as about 0.6 s of silence";

    // Around the pause the levels match, and they are far above the opening level, which
    // a restart would have brought back.
    const float opening = meanLevel(env, start + 1, start + 5);
    const float before = meanLevel(env, pause - 5, pause - 1);
    const float after = meanLevel(env, resume + 1, resume + 5);
    EXPECT_GT(before, opening * 2.0f);
    EXPECT_NEAR(after / before, 1.0f, 0.15f);

    // Looping: after the resume the piece comes to its end and starts again.
    const std::size_t restart = findRestart(env, resume + 2);
    ASSERT_LT(restart, env.size()) << "the music did not loop";
    EXPECT_NEAR(meanLevel(env, restart + 1, restart + 5) / opening, 1.0f, 0.3f);
}

TEST_F(MusicTest, PlayWhilePlayingStartsAgain) {
    ASSERT_EQ(resources.loadMusic("rising.wav", "theme"), 0);
    ov::Music* theme = resources.getMusic("theme");
    theme->play(true);
    sleepMs(1000);
    theme->play(true);
    sleepMs(600);
    const std::vector<float> env = stopAndRecord();

    std::size_t start = 0;
    while (start < env.size() && env[start] <= kSilence) {
        ++start;
    }
    ASSERT_LT(start, env.size()) << "nothing was heard";
    const float opening = meanLevel(env, start + 1, start + 5);
    // The drop back to the opening level; the stream may fall silent for a moment while it
    // refills, so the level after it is taken after any silence.
    std::size_t drop = start + 2;
    while (drop < env.size() && env[drop] > kSilence && env[drop] >= env[drop - 1] * 0.5f) {
        ++drop;
    }
    std::size_t again = drop;
    while (again < env.size() && env[again] <= kSilence) {
        ++again;
    }
    ASSERT_LT(again + 5, env.size()) << "the music never started again";
    EXPECT_GT(meanLevel(env, drop - 5, drop - 1), opening * 2.0f);
    EXPECT_NEAR(meanLevel(env, again + 1, again + 5) / opening, 1.0f, 0.3f);
}

// The master volume for music reaches a stream loaded before or after it is set, and one
// that plays; the sounds' master volume leaves music alone.
TEST_F(MusicTest, TheMasterVolumeForMusicScalesEveryStream) {
    ASSERT_TRUE(ovtest::writeWav(dir.path() + "/sounds/flat.wav",
                                 std::vector<float>(kRate * 2, 0.4f), kRate));
    ASSERT_EQ(resources.loadMusic("flat.wav", "first"), 0);
    resources.setMusicVolume(0.5f);
    ASSERT_EQ(resources.loadMusic("flat.wav", "second"), 0);
    resources.setSoundVolume(0.1f);
    resources.getMusic("first")->play(false);
    sleepMs(300);
    resources.setMusicVolume(0.25f);
    sleepMs(300);
    resources.getMusic("first")->pause();
    resources.setMusicVolume(1.0f);
    resources.getMusic("second")->play(false);
    sleepMs(300);
    EXPECT_EQ(resources.getMusic("second")->getVolume(), 1.0f);
    const std::vector<float> env = stopAndRecord();

    std::size_t start = 0;
    while (start < env.size() && env[start] <= kSilence) {
        ++start;
    }
    ASSERT_LT(start + 85, env.size()) << "too little was heard";
    const float half = env[start + 15];
    EXPECT_GT(half, 0.05f);
    EXPECT_NEAR(env[start + 45] / half, 0.5f, 0.03f);  // a quarter, after a half
    EXPECT_NEAR(env[start + 75] / half, 2.0f, 0.06f);  // the second at the full volume
}

}  // namespace
