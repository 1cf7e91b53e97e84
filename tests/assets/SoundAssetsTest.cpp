// The generated sounds as the game gets them: every file of the asset table is a 16-bit PCM
// WAV that the audio module decodes, audible, unclipped and of a length the game can use;
// the music is a loop of at least 30 s that joins without a click and sits under the
// effects; no two effects sound alike. The same checks run on bad fixtures, to show that
// each of them catches the fault it is for.
#include <gtest/gtest.h>
#include <SFML/Audio/InputSoundFile.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "game/flow/AssetTable.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavWriter.h"

namespace {

const unsigned RATE = 44100;
const double FULL_SCALE = 32767.0;
const double PEAK_LIMIT = 0.9;    // a sample above this is at or near full scale: clipped
const double SILENCE_RMS = 0.01;  // -40 dBFS over the whole file
const double EDGE_LIMIT = 0.02;   // a first or last sample louder than this clicks
const double SHORTEST = 0.05;     // seconds
const double LONGEST = 1.5;
const double SHORTEST_LOOP = 30.0;
const double MUSIC_HEADROOM_DB = 3.0;  // the music's level under the median effect's

struct Clip {
    unsigned rate = 0;
    unsigned channels = 0;
    std::vector<double> samples;  // -1..1

    double seconds() const { return rate == 0 ? 0.0 : double(samples.size()) / rate; }
};

// Decodes `path` with the audio module that the game plays it with.
bool decode(const std::string& path, Clip& clip) {
    sf::InputSoundFile file;
    if (!file.openFromFile(path)) {
        return false;
    }
    std::vector<sf::Int16> raw(static_cast<std::size_t>(file.getSampleCount()));
    if (file.read(raw.data(), raw.size()) != raw.size()) {
        return false;
    }
    clip.rate = file.getSampleRate();
    clip.channels = file.getChannelCount();
    clip.samples.assign(raw.begin(), raw.end());
    for (double& sample : clip.samples) {
        sample /= FULL_SCALE;
    }
    return true;
}

// The file the resource manager opens for an entry: "sounds/" + the name as passed.
std::string runFile(const AssetEntry& entry) {
    return std::string(OV_RUN_DIR) + "/sounds/" + entry.file;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t little(const std::string& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + std::size_t(i)]);
    }
    return value;
}

// Empty for a mono 16-bit PCM RIFF file at 44100 Hz whose chunk sizes add up to the file.
std::string headerFault(const std::string& bytes) {
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return "not a RIFF WAVE file";
    }
    if (little(bytes, 4, 4) != bytes.size() - 8) {
        return "the RIFF size is not the file's size";
    }
    if (bytes.compare(12, 4, "fmt ") != 0 || little(bytes, 20, 2) != 1 ||
        little(bytes, 22, 2) != 1 || little(bytes, 24, 4) != RATE ||
        little(bytes, 28, 4) != RATE * 2 || little(bytes, 32, 2) != 2 ||
        little(bytes, 34, 2) != 16) {
        return "not mono 16-bit PCM at 44100 Hz";
    }
    std::size_t data = 20 + little(bytes, 16, 4);
    if (data + 8 > bytes.size() || bytes.compare(data, 4, "data") != 0 ||
        little(bytes, data + 4, 4) != bytes.size() - data - 8) {
        return "the data chunk does not fill the file";
    }
    return "";
}

double rms(const std::vector<double>& samples, std::size_t from, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i) {
        sum += samples[i] * samples[i];
    }
    return count == 0 ? 0.0 : std::sqrt(sum / double(count));
}

double peak(const Clip& clip) {
    double largest = 0.0;
    for (double sample : clip.samples) {
        largest = std::max(largest, std::fabs(sample));
    }
    return largest;
}

// How loud a short sound feels: the RMS of its loudest 50 ms.
double loudest(const Clip& clip) {
    std::size_t window = std::min<std::size_t>(RATE / 20, clip.samples.size());
    double best = 0.0;
    for (std::size_t at = 0; at + window <= clip.samples.size(); at += window / 4) {
        best = std::max(best, rms(clip.samples, at, window));
    }
    return best;
}

std::string levelFault(const Clip& clip) {
    if (clip.rate != RATE || clip.channels != 1) {
        return "not mono at 44100 Hz";
    }
    if (rms(clip.samples, 0, clip.samples.size()) < SILENCE_RMS) {
        return "silent";
    }
    if (peak(clip) > PEAK_LIMIT) {
        return "clipped";
    }
    return "";
}

std::string effectFault(const Clip& clip) {
    std::string fault = levelFault(clip);
    if (!fault.empty()) {
        return fault;
    }
    if (clip.seconds() < SHORTEST || clip.seconds() > LONGEST) {
        return "lasts " + std::to_string(clip.seconds()) + " s";
    }
    if (std::fabs(clip.samples.front()) > EDGE_LIMIT ||
        std::fabs(clip.samples.back()) > EDGE_LIMIT) {
        return "starts or ends with a click";
    }
    return "";
}

// The 90th percentile of |x[i] - x[i - 1]| (order 1) or of the second difference (order 2):
// a change that nine pairs of neighbours in ten stay under.
double typicalChange(const std::vector<double>& x, int order) {
    std::vector<double> changes;
    for (std::size_t i = 2; i < x.size(); ++i) {
        changes.push_back(order == 1 ? std::fabs(x[i] - x[i - 1])
                                     : std::fabs(x[i] - 2.0 * x[i - 1] + x[i - 2]));
    }
    if (changes.empty()) {
        return 0.0;
    }
    auto at = changes.begin() + std::ptrdiff_t(changes.size() * 9 / 10);
    std::nth_element(changes.begin(), at, changes.end());
    return *at;
}

// A loop is heard as its last samples followed by its first, so the seam is one more pair
// of neighbours: neither the step across it nor the bend of the wave there may stand out
// from the music's own. A loop cut at a random point fails this about two times in three;
// one whose end is rendered onto its start passes whatever it plays.
std::string loopFault(const Clip& clip) {
    std::string fault = levelFault(clip);
    if (!fault.empty()) {
        return fault;
    }
    if (clip.seconds() < SHORTEST_LOOP) {
        return "lasts " + std::to_string(clip.seconds()) + " s";
    }
    const std::vector<double>& x = clip.samples;
    double last = x[x.size() - 1];
    double beforeLast = x[x.size() - 2];
    double jump = std::fabs(x[0] - last);
    double bend = std::fabs(x[0] - 2.0 * last + beforeLast);
    if (jump > typicalChange(x, 1) || bend > typicalChange(x, 2)) {
        return "clicks where it loops";
    }
    return "";
}

// Four features that tell sounds apart by ear: length, noisiness (zero crossings), brightness
// (the RMS frequency, from the ratio of the slope's RMS to the signal's) and where in time
// the energy lies.
struct Features {
    double seconds;
    double crossings;     // a second
    double brightness;    // Hz
    double energyCentre;  // 0 at the start, 1 at the end
};

Features featuresOf(const Clip& clip) {
    const std::vector<double>& x = clip.samples;
    double crossings = 0.0, slope = 0.0, energy = 0.0, moment = 0.0;
    for (std::size_t i = 1; i < x.size(); ++i) {
        crossings += (x[i - 1] < 0.0) != (x[i] < 0.0) ? 1.0 : 0.0;
        slope += (x[i] - x[i - 1]) * (x[i] - x[i - 1]);
        energy += x[i] * x[i];
        moment += x[i] * x[i] * double(i);
    }
    double ratio = energy > 0.0 ? std::sqrt(slope / energy) : 0.0;
    const double pi = std::acos(-1.0);
    return {clip.seconds(), crossings / clip.seconds(),
            RATE / pi * std::asin(std::min(1.0, ratio / 2.0)),
            energy > 0.0 ? moment / energy / double(x.size()) : 0.0};
}

bool near(double a, double b, double tolerance) {
    return std::fabs(a - b) <= tolerance * std::max(std::fabs(a), std::fabs(b));
}

// Alike: within 15 % on length, noisiness and brightness and 0.1 on the energy's centre.
bool alike(const Features& a, const Features& b) {
    return near(a.seconds, b.seconds, 0.15) && near(a.crossings, b.crossings, 0.15) &&
           near(a.brightness, b.brightness, 0.15) &&
           std::fabs(a.energyCentre - b.energyCentre) <= 0.1;
}

std::string describe(const std::string& name, const Features& f) {
    std::ostringstream text;
    text << name << " (" << f.seconds << " s, " << f.crossings << " crossings/s, " << f.brightness
         << " Hz, energy centre " << f.energyCentre << ")";
    return text.str();
}

std::vector<float> faded(std::vector<float> samples) {
    std::size_t fade = std::min<std::size_t>(samples.size() / 4, RATE / 100);
    for (std::size_t i = 0; i < fade; ++i) {
        float gain = float(i) / float(fade);
        samples[i] *= gain;
        samples[samples.size() - 1 - i] *= gain;
    }
    return samples;
}

// Writes `samples` as a WAV fixture in the working directory and decodes it back.
Clip fixture(const std::string& name, const std::vector<float>& samples) {
    Clip clip;
    EXPECT_TRUE(ovtest::writeWav(name, samples, RATE));
    EXPECT_TRUE(decode(name, clip)) << name;
    return clip;
}

TEST(SoundAssets, EveryEffectIsAudibleUnclippedAndOfAUsableLength) {
    ASSERT_EQ(soundAssets().size(), 20u);
    for (const AssetEntry& entry : soundAssets()) {
        SCOPED_TRACE(entry.label);
        Clip clip;
        ASSERT_TRUE(decode(runFile(entry), clip)) << runFile(entry);
        EXPECT_EQ(effectFault(clip), "");
    }
}

TEST(SoundAssets, EveryFileIsMonoSixteenBitPcmWithAConsistentHeader) {
    std::vector<AssetEntry> entries = soundAssets();
    entries.push_back(musicAsset());
    for (const AssetEntry& entry : entries) {
        SCOPED_TRACE(entry.label);
        EXPECT_EQ(headerFault(readBytes(runFile(entry))), "");
    }
}

TEST(SoundAssets, MusicLoopsForThirtySecondsWithoutAClickAndSitsUnderTheEffects) {
    Clip music;
    ASSERT_TRUE(decode(runFile(musicAsset()), music));
    EXPECT_EQ(loopFault(music), "");

    std::vector<double> effectLevels;
    for (const AssetEntry& entry : soundAssets()) {
        Clip clip;
        ASSERT_TRUE(decode(runFile(entry), clip)) << entry.label;
        effectLevels.push_back(loudest(clip));
    }
    std::nth_element(effectLevels.begin(), effectLevels.begin() + 10, effectLevels.end());
    double musicDb = 20.0 * std::log10(rms(music.samples, 0, music.samples.size()));
    double effectDb = 20.0 * std::log10(effectLevels[10]);
    EXPECT_LE(musicDb, effectDb - MUSIC_HEADROOM_DB);
}

TEST(SoundAssets, NoTwoEffectsSoundAlike) {
    std::vector<std::string> names;
    std::vector<Features> features;
    for (const AssetEntry& entry : soundAssets()) {
        Clip clip;
        ASSERT_TRUE(decode(runFile(entry), clip)) << entry.label;
        names.push_back(entry.label);
        features.push_back(featuresOf(clip));
    }
    for (std::size_t i = 0; i < features.size(); ++i) {
        for (std::size_t j = i + 1; j < features.size(); ++j) {
            EXPECT_FALSE(alike(features[i], features[j]))
                << describe(names[i], features[i]) << " and " << describe(names[j], features[j]);
        }
    }
}

TEST(SoundAssetChecks, CatchSilentClippedMisfitAndClickingEffects) {
    ovtest::TempDir dir;
    std::vector<float> tone = faded(ovtest::sineRamp(0.3f, 440.0f, 0.5f, 0.5f, RATE));
    std::vector<float> step = tone;
    std::fill(step.begin(), step.begin() + 100, 0.5f);  // starts on a jump to half scale
    struct Case {
        const char* name;
        std::vector<float> samples;
        bool good;
    };
    const Case cases[] = {
        {"tone.wav", tone, true},
        {"silent.wav", std::vector<float>(RATE / 4, 0.0f), false},
        {"clipped.wav", faded(ovtest::sineRamp(0.3f, 440.0f, 1.5f, 1.5f, RATE)), false},
        {"short.wav", faded(ovtest::sineRamp(0.03f, 440.0f, 0.5f, 0.5f, RATE)), false},
        {"long.wav", faded(ovtest::sineRamp(2.0f, 440.0f, 0.5f, 0.5f, RATE)), false},
        {"click.wav", step, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(effectFault(fixture(c.name, c.samples)).empty(), c.good) << c.name;
    }
}

TEST(SoundAssetChecks, CatchAShortLoopAndASeamThatClicks) {
    ovtest::TempDir dir;
    // 220.5 Hz is exactly 200 samples a period, so 30 s hold a whole number of periods;
    // turned an eighth of a period, the seam sits where neither slope nor bend is extreme.
    std::vector<float> seamless = ovtest::sineRamp(30.0f, 220.5f, 0.3f, 0.3f, RATE);
    std::rotate(seamless.begin(), seamless.begin() + 25, seamless.end());
    std::vector<float> cut(seamless.begin(), seamless.end() - 50);  // ends a quarter early
    EXPECT_EQ(loopFault(fixture("seamless.wav", seamless)), "");
    EXPECT_NE(loopFault(fixture("cut.wav", cut)), "");
    EXPECT_NE(loopFault(fixture("short.wav", ovtest::sineRamp(29.0f, 220.5f, 0.3f, 0.3f, RATE))),
              "");
}

TEST(SoundAssetChecks, CatchIdenticalEffectsButNotDifferentOnes) {
    ovtest::TempDir dir;
    Clip zap = fixture("zap.wav", faded(ovtest::sineRamp(0.2f, 1500.0f, 0.6f, 0.0f, RATE)));
    Clip quieter = fixture("quieter.wav", faded(ovtest::sineRamp(0.2f, 1500.0f, 0.4f, 0.0f, RATE)));
    Clip hum = fixture("hum.wav", faded(ovtest::sineRamp(0.6f, 110.0f, 0.2f, 0.6f, RATE)));
    EXPECT_TRUE(alike(featuresOf(zap), featuresOf(quieter)));
    EXPECT_FALSE(alike(featuresOf(zap), featuresOf(hum)));
}

TEST(SoundAssetChecks, CatchABadHeader) {
    std::string good = readBytes(runFile(soundAssets().front()));
    ASSERT_EQ(headerFault(good), "");
    std::string eightBit = good;
    eightBit[34] = 8;
    std::string stereo = good;
    stereo[22] = 2;
    std::string truncated = good.substr(0, good.size() - 10);
    for (const std::string* bad : {&eightBit, &stereo, &truncated}) {
        EXPECT_NE(headerFault(*bad), "");
    }
}

}  // namespace
