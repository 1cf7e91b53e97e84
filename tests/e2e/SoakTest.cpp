// The long run: several whole games of random aiming, firing, switching and overloading in
// the real binary, restarted from the title each time, for ZAVRONIS_SOAK_SECONDS (300 by
// default). No crash, no sanitizer report, no ERROR line, and the resident memory of the
// second half of the run stays at the level of the first. Label soak: the test command runs
// it only when OV_SOAK=1 is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "tests/e2e/GameLog.h"
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/GameScreens.h"
#include "tests/support/LogReader.h"

using namespace ovtest;

namespace {

double soakSeconds() {
    const char* seconds = std::getenv("ZAVRONIS_SOAK_SECONDS");
    return seconds != nullptr && std::atof(seconds) > 0.0 ? std::atof(seconds) : 300.0;
}

class RandomPlayer {
public:
    RandomPlayer(GameProcess& game, unsigned seed) : m_game(game), m_random(seed) {}

    // One move in a game: aim somewhere, press or let go of the button, switch, overload.
    bool play() {
        ++moves;
        switch (pick(10)) {
            case 0:
            case 1:
            case 2:
                return m_game.pointAt(static_cast<float>(pick(120)), static_cast<float>(pick(30)));
            case 3:
                return m_game.buttonDown();
            case 4:
                return m_game.buttonUp();
            case 5: {
                static const char* const keys[] = {"1", "2", "3", "4",    "5",
                                                   "6", "a", "d", "Left", "Right"};
                return m_game.key(keys[pick(10)]);
            }
            case 6:
                return m_game.click(pick(2) == 0 ? 4 : 5);
            case 7:
                return m_game.key("space");
            default:
                return true;  // a moment of doing nothing
        }
    }

    // A name of a few letters, saved.
    bool typeName() {
        m_game.buttonUp();
        const int letters = 1 + pick(8);
        for (int i = 0; i < letters; ++i) {
            if (!m_game.key(std::string(1, static_cast<char>('a' + pick(26))))) {
                return false;
            }
        }
        ++games;
        return m_game.key("Return");
    }

    int moves = 0;
    int games = 0;

private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    GameProcess& m_game;
    std::mt19937 m_random;
};

long median(std::vector<long> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

TEST(Soak, SeveralRandomGamesWithoutACrashAReportOrGrowingMemory) {
    GameProcess game;
    ASSERT_TRUE(game.ready());
    // A small quarantine, so that the sanitizer's own holding of freed memory does not look
    // like growth.
    const char* asan = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS",
           ((asan != nullptr ? std::string(asan) + ":" : std::string()) + "quarantine_size_mb=16")
               .c_str(),
           1);
    const unsigned seed = std::random_device{}();
    std::cout << "soak: seed " << seed << " (ZAVRONIS_SEED and the player's moves)\n";
    ASSERT_TRUE(game.launch(seed));
    RandomPlayer player(game, seed);

    const double seconds = soakSeconds();
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    std::vector<long> firstHalf;
    std::vector<long> secondHalf;
    double nextSample = 0.0;
    while (elapsed() < seconds) {
        ASSERT_TRUE(game.process().running()) << game.process().describeEnd() << "\n"
                                              << game.output();
        if (elapsed() >= nextSample) {
            (elapsed() < seconds / 2 ? firstHalf : secondHalf).push_back(game.residentKb());
            nextSample += 5.0;
        }
        const Screenshot shot = game.screenshot("soak");
        if (hudShown(shot)) {
            for (int i = 0; i < 5; ++i) {
                ASSERT_TRUE(player.play());
            }
        } else if (nameEntryShown(shot)) {
            ASSERT_TRUE(player.typeName());
        } else if (titleShown(shot) || leaderboardShown(shot)) {
            ASSERT_TRUE(game.key("Return"));
        }
    }

    // Out from wherever the run ended: the name entry and the game-over screen take no
    // Escape, so they are passed first.
    ASSERT_TRUE(waitUntil(
        [&] {
            const Screenshot shot = game.screenshot("soak-end");
            if (nameEntryShown(shot)) {
                player.typeName();
            } else if (!gameOverShown(shot)) {
                game.key("Escape");
            }
            return game.process().waitForExit(1.0) != -1 || !game.process().running();
        },
        EXIT_SECONDS * 2));
    EXPECT_EQ(game.process().waitForExit(EXIT_SECONDS), 0) << game.process().describeEnd();

    const std::string output = game.output();
    EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << output;
    EXPECT_EQ(output.find("runtime error"), std::string::npos) << output;
    EXPECT_TRUE(wholeRunLogged(logTexts()));
    EXPECT_GE(player.games, 3) << "games finished in " << seconds << " s";

    const long early = median(firstHalf);
    const long late = median(secondHalf);
    const long highest = std::max(*std::max_element(firstHalf.begin(), firstHalf.end()),
                                  *std::max_element(secondHalf.begin(), secondHalf.end()));
    std::cout << "soak: " << seconds << " s, " << player.games << " games, " << player.moves
              << " moves; resident memory median " << early / 1024 << " MiB in the first half, "
              << late / 1024 << " MiB in the second, highest " << highest / 1024 << " MiB\n";
    RecordProperty("games", player.games);
    RecordProperty("rss_first_half_kib", static_cast<int>(early));
    RecordProperty("rss_second_half_kib", static_cast<int>(late));
    EXPECT_LE(late, early + early / 4 + 16 * 1024) << "memory grows";
}
