// Sound effects: loading with the path rule, the store's limit and messages, and what a
// play really sounds like, recorded by OpenAL Soft's wave-file backend. Every test runs in
// its own process, so each gets its own audio configuration.
#include "engine/media/Sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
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

// What was heard, as runs of windows above silence: where each starts and ends (in
// windows of the envelope) and its typical level, the median of its windows.
struct Heard {
    std::size_t from;
    std::size_t to;
    float level;
};

std::vector<Heard> heardRuns(const std::vector<float>& env) {
    std::vector<Heard> runs;
    for (std::size_t i = 0; i < env.size();) {
        if (env[i] <= kSilence) {
            ++i;
            continue;
        }
        const std::size_t from = i;
        while (i < env.size() && env[i] > kSilence) {
            ++i;
        }
        std::vector<float> levels(env.begin() + static_cast<long>(from),
                                  env.begin() + static_cast<long>(i));
        std::nth_element(levels.begin(), levels.begin() + static_cast<long>(levels.size() / 2),
                         levels.end());
        runs.push_back({from, i, levels[levels.size() / 2]});
    }
    return runs;
}

// Each play's own volume and the master volume multiply; a pitch of 2 plays the sound in
// half its time. One play on the sound's own voice and one on the pool's sound alike.
TEST_F(SoundTest, VolumePitchAndTheMasterVolumeShapeEachPlay) {
    ASSERT_TRUE(ovtest::writeWav(dir.path() + "/sounds/flat.wav",
                                 std::vector<float>(kRate / 2, 0.4f), kRate));
    ASSERT_EQ(resources.loadSound("flat.wav", "flat"), 0);
    ov::Sound* flat = resources.getSound("flat");
    flat->play(false);
    sleepMs(700);
    flat->playVoice();
    sleepMs(700);
    flat->playVoice({0.5f, 1.0f, 0.0f});
    sleepMs(700);
    resources.setSoundVolume(0.5f);
    flat->play(false);
    sleepMs(700);
    flat->playVoice({0.5f, 2.0f, 0.0f});
    sleepMs(700);
    resources.setSoundVolume(7.0f);        // held at 1
    flat->playVoice({-3.0f, 1.0f, 0.0f});  // held at 0: nothing to hear
    sleepMs(300);
    const std::vector<Heard> runs = heardRuns(ovtest::envelope(stopAndRecord(), kWindow));

    ASSERT_EQ(runs.size(), 5u);
    const float full = runs[0].level;
    EXPECT_GT(full, 0.1f);
    const float expected[] = {1.0f, 1.0f, 0.5f, 0.5f, 0.25f};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_NEAR(runs[i].level / full, expected[i], 0.03f) << "play " << i;
    }
    // 0.5 s in 10 ms windows, and a quarter second at twice the pitch.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(static_cast<double>(runs[i].to - runs[i].from), 50.0, 2.0) << "play " << i;
    }
    EXPECT_NEAR(static_cast<double>(runs[4].to - runs[4].from), 25.0, 2.0);
    EXPECT_EQ(resources.getSoundVolume(), 1.0f);
}

// A voice already playing follows the master volume at once.
TEST_F(SoundTest, TheMasterVolumeReachesVoicesThatPlay) {
    ASSERT_TRUE(
        ovtest::writeWav(dir.path() + "/sounds/flat.wav", std::vector<float>(kRate, 0.4f), kRate));
    ASSERT_EQ(resources.loadSound("flat.wav", "flat"), 0);
    resources.getSound("flat")->playVoice();
    sleepMs(400);
    resources.setSoundVolume(0.25f);
    sleepMs(900);
    const std::vector<float> env = ovtest::envelope(stopAndRecord(), kWindow);
    const std::vector<Heard> runs = heardRuns(env);
    ASSERT_EQ(runs.size(), 1u);
    const Heard& run = runs[0];
    ASSERT_NEAR(static_cast<double>(run.to - run.from), 100.0, 2.0);
    EXPECT_NEAR(env[run.to - 10] / env[run.from + 10], 0.25f, 0.02f);
}

TEST_F(SoundTest, PanPlacesAMonoSoundBetweenTheSpeakers) {
    ASSERT_TRUE(ovtest::writeWav(dir.path() + "/sounds/flat.wav",
                                 std::vector<float>(kRate / 4, 0.4f), kRate));
    ASSERT_EQ(resources.loadSound("flat.wav", "flat"), 0);
    ov::Sound* flat = resources.getSound("flat");
    const float pans[] = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f, 9.0f};
    for (const float pan : pans) {
        flat->playVoice({1.0f, 1.0f, pan});
        sleepMs(450);
    }
    resources.shutDown();
    std::vector<std::vector<float>> channels;
    ASSERT_TRUE(capture.readChannels(channels));
    ASSERT_EQ(channels.size(), 2u);
    const std::vector<float> left = ovtest::envelope(channels[0], kWindow);
    const std::vector<float> right = ovtest::envelope(channels[1], kWindow);
    std::vector<float> both(left.size());
    for (std::size_t i = 0; i < both.size(); ++i) {
        both[i] = std::max(left[i], right[i]);
    }
    const std::vector<Heard> runs = heardRuns(both);
    ASSERT_EQ(runs.size(), std::size(pans));
    std::vector<float> shares;  // of the right speaker in what both speakers play
    for (const Heard& run : runs) {
        const std::size_t middle = (run.from + run.to) / 2;
        shares.push_back(right[middle] / (left[middle] + right[middle]));
    }
    EXPECT_LT(shares[0], 0.01f);  // all left
    EXPECT_GT(shares[1], 0.05f);
    EXPECT_LT(shares[1], 0.45f);
    EXPECT_NEAR(shares[2], 0.5f, 0.01f);
    EXPECT_NEAR(shares[3], 1.0f - shares[1], 0.01f);
    EXPECT_GT(shares[4], 0.99f);               // all right
    EXPECT_NEAR(shares[5], shares[4], 0.01f);  // held at 1
}

// Quick plays of one sound add up, four at most: the fifth takes the voice that started
// first, which stops, so the sound lasts until a second after the fifth play. The plays'
// times are taken as they happen, so a slow sleep moves what is expected with them.
TEST_F(SoundTest, QuickPlaysOverlapOnFourVoicesAndTheOldestGivesWay) {
    ASSERT_TRUE(
        ovtest::writeWav(dir.path() + "/sounds/flat.wav", std::vector<float>(kRate, 0.2f), kRate));
    ASSERT_EQ(resources.loadSound("flat.wav", "flat"), 0);
    ov::Sound* flat = resources.getSound("flat");
    std::vector<int> playing;
    std::vector<std::size_t> playedAt;  // in 10 ms windows after the first play
    const auto first = std::chrono::steady_clock::now();
    for (int play = 0; play < 5; ++play) {
        playedAt.push_back(
            static_cast<std::size_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - first)
                                         .count() /
                                     10));
        flat->playVoice();
        playing.push_back(flat->getPlayingVoices());
        sleepMs(200);
    }
    sleepMs(1200);
    EXPECT_EQ(playing, (std::vector<int>{1, 2, 3, 4, 4}));
    EXPECT_EQ(flat->getPlayingVoices(), 0);
    const std::vector<float> env = ovtest::envelope(stopAndRecord(), kWindow);
    const std::vector<Heard> runs = heardRuns(env);
    ASSERT_EQ(runs.size(), 1u);
    const std::size_t start = runs[0].from;
    const float one = env[start + playedAt[1] / 2];
    EXPECT_GT(one, 0.05f);
    // Halfway between the plays, then between the ends of the four voices left.
    const std::size_t second = 100;  // windows
    const struct {
        std::size_t at;
        float voices;
    } expected[] = {
        {(playedAt[1] + playedAt[2]) / 2, 2},
        {(playedAt[2] + playedAt[3]) / 2, 3},
        {(playedAt[3] + playedAt[4]) / 2, 4},
        {(playedAt[4] + playedAt[1] + second) / 2, 4},
        {(playedAt[1] + playedAt[2]) / 2 + second, 3},
        {(playedAt[2] + playedAt[3]) / 2 + second, 2},
        {(playedAt[3] + playedAt[4]) / 2 + second, 1},
    };
    for (const auto& e : expected) {
        EXPECT_NEAR(env[start + e.at] / one, e.voices, 0.1f) << "at " << e.at * 10 << " ms";
    }
    EXPECT_NEAR(static_cast<double>(runs[0].to - start), static_cast<double>(playedAt[4] + second),
                3.0);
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
