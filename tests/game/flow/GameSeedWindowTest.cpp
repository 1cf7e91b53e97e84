// ZAVRONIS_SEED, the tests' way to replay a run: a number in it seeds every random choice;
// anything else leaves the seed at the time in seconds.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/loop/GameManager.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"
#include "game/flow/GameEntry.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Where the program entry put its stars, started with ZAVRONIS_SEED set to `seed`. The stars
// take their rows and columns from the random generator, so they show what it was seeded
// with. The engine starts once per process, so each start runs in a child of its own.
std::vector<ov::Vector> starsOfTheGame(const std::string& seed) {
    const ovtest::TempDir dir;
    for (const char* part : {"sprites", "sounds", "ov-font.ttf"}) {
        fs::copy(fs::path(OV_RUN_DIR) / part, fs::path(dir.path()) / part,
                 fs::copy_options::recursive);
    }
    const pid_t child = fork();
    if (child == 0) {
        setenv("ZAVRONIS_SEED", seed.c_str(), 1);
        std::ofstream out("stars.txt");
        if (startZavronis() == 0) {
            for (const ov::Object* object : ov::WorldManager::getInstance().getAllObjects()) {
                if (object->getType() == "Star") {
                    out << object->getPosition().getX() << ' ' << object->getPosition().getY()
                        << '\n';
                }
            }
        }
        out.close();
        ov::GameManager::getInstance().shutDown();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::vector<ov::Vector> positions;
    std::istringstream in(dir.read("stars.txt"));
    float x = 0.0f;
    float y = 0.0f;
    while (in >> x >> y) {
        positions.emplace_back(x, y);
    }
    return positions;
}

}  // namespace

TEST(GameSeed, ANumberSeedsTheStarFieldTheSameEveryTime) {
    const std::vector<ov::Vector> stars = starsOfTheGame("4242");
    ASSERT_EQ(stars.size(), 32u);
    EXPECT_EQ(starsOfTheGame("4242"), stars);
    EXPECT_NE(starsOfTheGame("4243"), stars);
}

TEST(GameSeed, AnythingElseLeavesTheTimeAsTheSeed) {
    const std::time_t before = std::time(nullptr);
    const std::vector<ov::Vector> stars = starsOfTheGame("12x");
    const std::time_t after = std::time(nullptr);
    ASSERT_EQ(stars.size(), 32u);
    bool byTheTime = false;
    for (std::time_t second = before; second <= after && !byTheTime; ++second) {
        byTheTime = starsOfTheGame(std::to_string(second)) == stars;
    }
    EXPECT_TRUE(byTheTime) << "no second from " << before << " to " << after;
    EXPECT_NE(starsOfTheGame("12"), stars);
}
