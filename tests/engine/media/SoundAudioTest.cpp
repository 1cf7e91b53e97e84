// Sound effects: loading with the path rule, the store's limit and messages, and what a
// play really sounds like, recorded by OpenAL Soft's wave-file backend. Every test runs in
// its own process, so each gets its own audio configuration.
#include "engine/media/Sound.h"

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
const float kSilence = 0.01f;

void sleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

class SoundTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(ov::LogManager::getInstance().startUp(), 0);
        ov::LogManager::getInstance().setFlush(true);
        ASSERT_EQ(resources.startUp(), 0);
        ASSERT_TRUE(ovtest::writeWav(dir.path() + "/sounds/tone.wav",
                                     ovtest::sineRamp(0.3f, 441.0f, 0.5f, 0.5f, kRate), kRate));
        ASSERT_TRUE(ovtest::writeWav(dir.path() + "/sounds/long.wav",
                                     ovtest::sineRamp(0.6f, 441.0f, 0.5f, 0.5f, kRate), kRate));
    }
    void TearDown() override {
        resources.shutDown();
        ov::LogManager::getInstance().shutDown();
    }

    // Destroys every audio object, which closes the device and completes the recording.
    std::vector<float> stopAndRecord() {
        resources.shutDown();
        std::vector<float> levels;
        EXPECT_TRUE(capture.readLevels(levels));
        return levels;
    }

    static std::vector<std::string> messagesAfterStartUp() {
        std::vector<std::string> texts = ovtest::logTexts();
        while (!texts.empty() && texts.front() != "ResourceManager started up!") {
            texts.erase(texts.begin());
        }
        if (!texts.empty()) {
            texts.erase(texts.begin());
        }
        return texts;
    }

    ovtest::TempDir dir;
    ovtest::AudioCapture capture{dir.path()};  // before any audio object exists
    ov::ResourceManager& resources = ov::ResourceManager::getInstance();
};

TEST_F(SoundTest, LoadsFromTheSoundsFolderWithTheNameAsPassed) {
    dir.write("sounds/not-a-sound.wav", "plain text\n");
    dir.write("beside.wav", dir.read("sounds/tone.wav"));
    EXPECT_EQ(resources.loadSound("../sounds/tone.wav", "tone"), 0);
    EXPECT_EQ(resources.loadSound("../sounds/missing.wav", "missing"), -1);
    EXPECT_EQ(resources.loadSound("not-a-sound.wav", "text"), -1);
    EXPECT_EQ(resources.loadSound("beside.wav", "beside"), -1);

    EXPECT_EQ(messagesAfterStartUp(),
              (std::vector<std::string>{
                  "Successfully loaded sound \"../sounds/tone.wav\" as tone",
                  "ERROR: Unable to load sound ../sounds/missing.wav",
                  "ERROR: Unable to load sound not-a-sound.wav",
                  "ERROR: Unable to load sound beside.wav",
              }));
    ASSERT_NE(resources.getSound("tone"), nullptr);
    EXPECT_TRUE(resources.getSound("tone")->isLoaded());
    EXPECT_EQ(resources.getSound("tone")->getLabel(), "tone");
    for (const char* label : {"missing", "text", "beside", "Tone"}) {
        EXPECT_EQ(resources.getSound(label), nullptr) << label;
    }
}

TEST_F(SoundTest, TheFirstSoundLoadedUnderALabelWins) {
    ASSERT_EQ(resources.loadSound("long.wav", "shot"), 0);
    ASSERT_EQ(resources.loadSound("tone.wav", "shot"), 0);
    const ov::Sound* shot = resources.getSound("shot");
    ASSERT_NE(shot, nullptr);
    ASSERT_NE(shot->getVoice().getBuffer(), nullptr);
    EXPECT_NEAR(shot->getVoice().getBuffer()->getDuration().asSeconds(), 0.6f, 0.01f);
}

// A full store refuses before it reads the file: the missing file is never reported.
TEST_F(SoundTest, HoldsAHundredSoundsThenRefuses) {
    for (int i = 0; i < ov::MAX_SOUNDS; ++i) {
        ASSERT_EQ(resources.loadSound("tone.wav", "s" + std::to_string(i)), 0);
    }
    EXPECT_EQ(resources.loadSound("no-such.wav", "extra"), -1);
    EXPECT_EQ(messagesAfterStartUp().back(), "ERROR: Sound array full");
    EXPECT_EQ(resources.getSound("extra"), nullptr);
}

TEST_F(SoundTest, AnUnloadedSoundDoesNotPlay) {
    ov::Sound sound;
    sound.play(false);
    EXPECT_EQ(sound.getVoice().getStatus(), sf::SoundSource::Stopped);
}

TEST_F(SoundTest, PlaysTheWholeSoundOnce) {
    ASSERT_EQ(resources.loadSound("tone.wav", "tone"), 0);
    resources.getSound("tone")->play(false);
    sleepMs(1000);
    const std::vector<float> levels = stopAndRecord();

    std::size_t first = levels.size();
    std::size_t last = 0;
    float peak = 0.0f;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i] > kSilence) {
            first = std::min(first, i);
            last = i;
        }
        peak = std::max(peak, levels[i]);
    }
    ASSERT_LT(first, levels.size()) << "nothing was heard";
    EXPECT_GT(peak, 0.1f);
    // The mixer keeps every sample, so the sound spans its 0.3 s in the recording.
    EXPECT_NEAR(static_cast<double>(last - first) / kRate, 0.3, 0.01);
}

// With a constant signal, two voices at once would sound twice as loud wherever they
// overlap; the restarted single voice never exceeds one play's level.
TEST_F(SoundTest, PlayingAgainRestartsTheOneVoice) {
    ASSERT_TRUE(ovtest::writeWav(dir.path() + "/sounds/flat.wav",
                                 std::vector<float>(kRate / 2, 0.3f), kRate));
    ASSERT_EQ(resources.loadSound("flat.wav", "flat"), 0);
    ov::Sound* flat = resources.getSound("flat");
    flat->play(false);
    sleepMs(900);  // well after the first play ended: the level of one voice
    flat->play(false);
    sleepMs(100);
    flat->play(false);
    sleepMs(1000);
    const std::vector<float> env = ovtest::envelope(stopAndRecord(), kWindow);

    // The first play, then silence, then the restarted voice.
    std::size_t i = 0;
    while (i < env.size() && env[i] <= kSilence) {
        ++i;
    }
    float single = 0.0f;
    for (; i < env.size() && env[i] > kSilence; ++i) {
        single = std::max(single, env[i]);
    }
    while (i < env.size() && env[i] <= kSilence) {
        ++i;
    }
    ASSERT_LT(i, env.size()) << "the second play was not heard";
    float again = 0.0f;
    std::size_t heard = 0;
    for (; i < env.size(); ++i) {
        again = std::max(again, env[i]);
        heard += env[i] > kSilence ? 1 : 0;
    }
    EXPECT_GT(single, 0.05f);
    EXPECT_LT(again, single * 1.2f);
    EXPECT_GT(again, single * 0.8f);
    // The last play ran to its end: at least its 0.5 s were heard after the restarts.
    EXPECT_GE(heard, 50u);
}

// Without any audio device SFML complains on its own, but loading goes on, playing is
// skipped without a sound, and the engine logs nothing wrong, only one warning once it is
// asked after the loads. OpenAL Soft's null backend is a device that plays into nothing; a
// driver list naming no backend leaves no device.
struct DeviceCase {
    const char* name;
    const char* drivers;
    bool audible;
};

void PrintTo(const DeviceCase& c, std::ostream* os) {
    *os << c.drivers;
}

class NoDeviceTest : public testing::TestWithParam<DeviceCase> {};

TEST_P(NoDeviceTest, LoadsAndPlaysWithoutAnErrorAndWarnsOnceOfSilence) {
    ovtest::TempDir dir;
    ovtest::AudioCapture drivers(dir.path(), GetParam().drivers);
    ASSERT_TRUE(ovtest::writeWav(dir.path() + "/sounds/tone.wav",
                                 ovtest::sineRamp(0.3f, 441.0f, 0.5f, 0.5f, kRate), kRate));
    ASSERT_EQ(ov::LogManager::getInstance().startUp(), 0);
    ov::ResourceManager& resources = ov::ResourceManager::getInstance();
    ASSERT_EQ(resources.startUp(), 0);
    resources.warnIfSilent();  // nothing loaded yet: nothing to be silent

    EXPECT_EQ(resources.loadSound("tone.wav", "tone"), 0);
    EXPECT_EQ(resources.loadMusic("tone.wav", "music"), 0);
    ov::Sound* sound = resources.getSound("tone");
    ov::Music* music = resources.getMusic("music");
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(sound->isLoaded());
    EXPECT_TRUE(music->isLoaded());
    EXPECT_EQ(sound->isAudible(), GetParam().audible);
    EXPECT_EQ(music->isAudible(), GetParam().audible);
    for (int round = 0; round < 3; ++round) {
        sound->play(false);
        music->play(true);
        sleepMs(50);
        music->pause();
    }
    resources.warnIfSilent();
    resources.warnIfSilent();
    resources.shutDown();
    ov::LogManager::getInstance().shutDown();

    EXPECT_TRUE(ovtest::logHas("Successfully loaded sound \"tone.wav\" as tone"));
    EXPECT_EQ(ovtest::logCountStartingWith("ERROR"), 0);
    EXPECT_EQ(ovtest::logCountStartingWith("WARNING"), GetParam().audible ? 0 : 1);
    EXPECT_EQ(ovtest::logHas("WARNING: No audio device could be opened, so sounds and music stay "
                             "silent."),
              !GetParam().audible);
}

INSTANTIATE_TEST_SUITE_P(Drivers, NoDeviceTest,
                         testing::Values(DeviceCase{"NullDevice", "null", true},
                                         DeviceCase{"NoDeviceAtAll", "no-such-driver", false}),
                         [](const testing::TestParamInfo<DeviceCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
