// The sprite store: life cycle, the path rule, look-up by label and the store's limit.
#include "engine/media/ResourceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LogManager.h"
#include "tests/support/LogReader.h"
#include "tests/support/TempDir.h"

namespace {

// Builds the text of a one-frame, one-row sprite whose single row is `width` stars, so a width of
// 3 gives the row "***". The width lets a test tell which file a stored sprite came from, and the
// footer's version 3 is the number expected in the success message.
std::string spriteOfWidth(int width) {
    const std::string row(static_cast<std::size_t>(width), '*');
    return "<HEADER>\nframes 1\nwidth " + std::to_string(width) +
           "\nheight 1\ncolor red\nslowdown 1\n</HEADER>\n<BODY>\n" + row +
           "\nend\n</BODY>\n<FOOTER>\nversion 3\n</FOOTER>\n";
}

class ResourceManagerTest : public testing::Test {
protected:
    // The log starts before the resource manager, whose own start-up message the tests read back;
    // TearDown stops the two in the opposite order.
    void SetUp() override {
        ASSERT_EQ(ov::LogManager::getInstance().startUp(), 0);
        ov::LogManager::getInstance().setFlush(true);
        ASSERT_EQ(resources.startUp(), 0);
        dir.write("sprites/wide.txt", spriteOfWidth(3));
        dir.write("sprites/narrow.txt", spriteOfWidth(1));
        // The header is opened but never closed, so the file is found and then fails in parsing
        // rather than in the search.
        dir.write("sprites/broken.txt", "<HEADER>\n");
    }
    void TearDown() override {
        resources.shutDown();
        ov::LogManager::getInstance().shutDown();
    }

    // An empty log gives an empty string, because back() on an empty vector is undefined.
    static std::string lastMessage() {
        const std::vector<std::string> texts = ovtest::logTexts();
        return texts.empty() ? std::string() : texts.back();
    }

    ovtest::TempDir dir;
    // One instance serves the whole process, so sprites loaded by a test would stay visible to a
    // later one in the same process without the shutDown() in TearDown.
    ov::ResourceManager& resources = ov::ResourceManager::getInstance();
};

TEST_F(ResourceManagerTest, ShutDownReleasesEverySprite) {
    EXPECT_TRUE(resources.isStarted());
    ASSERT_EQ(resources.loadSprite("wide.txt", "wide"), 0);
    resources.shutDown();
    EXPECT_FALSE(resources.isStarted());
    EXPECT_EQ(lastMessage(), "Shutting down ResourceManager...");
    // Starting again makes the look-up below run on a live store: a null result then means the
    // sprite was dropped, not merely that the manager is stopped.
    ASSERT_EQ(resources.startUp(), 0);
    EXPECT_EQ(lastMessage(), "ResourceManager started up!");
    EXPECT_EQ(resources.getSprite("wide"), nullptr);
}

TEST_F(ResourceManagerTest, OpensSpritesFolderPlusTheNameAsPassed) {
    // Appended to the sprites folder, this name leads out of it and back in, and the message
    // repeats it unchanged.
    ASSERT_EQ(resources.loadSprite("../sprites/wide.txt", "wide"), 0);
    EXPECT_EQ(lastMessage(),
              "Successfully loaded sprite \"../sprites/wide.txt\" as wide. File version: 3");

    // Nothing is normalised: sprites/./sprites/ does not exist, and a sprite file beside
    // the sprites folder is not found.
    dir.write("loose.txt", spriteOfWidth(2));
    const std::pair<const char*, const char*> missing[] = {
        {"./sprites/wide.txt",
         "ERROR: Unable to locate sprite ./sprites/wide.txt in sprites folder"},
        {"loose.txt", "ERROR: Unable to locate sprite loose.txt in sprites folder"},
    // Windows' file names ignore case: there, Wide.txt is wide.txt.
#ifndef _WIN32
        {"Wide.txt", "ERROR: Unable to locate sprite Wide.txt in sprites folder"},
#endif
    };
    for (const auto& m : missing) {
        SCOPED_TRACE(m.first);
        EXPECT_EQ(resources.loadSprite(m.first, "missing"), -1);
        EXPECT_EQ(lastMessage(), m.second);
    }
    EXPECT_EQ(resources.getSprite("missing"), nullptr);
}

TEST_F(ResourceManagerTest, TheFirstSpriteLoadedUnderALabelWins) {
    ASSERT_EQ(resources.loadSprite("wide.txt", "ship"), 0);
    // A repeated label is no error: the load still returns 0, but the look-up below finds width 3
    // from the first file, not 1 from this one.
    ASSERT_EQ(resources.loadSprite("narrow.txt", "ship"), 0);
    ASSERT_EQ(resources.loadSprite("narrow.txt", "dot"), 0);

    const ov::Sprite* ship = resources.getSprite("ship");
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->getWidth(), 3);
    ASSERT_NE(resources.getSprite("dot"), nullptr);
    EXPECT_EQ(resources.getSprite("dot")->getWidth(), 1);
    // Labels match by exact case, and an unknown or empty label gives null.
    EXPECT_EQ(resources.getSprite("Ship"), nullptr);
    EXPECT_EQ(resources.getSprite("never"), nullptr);
    EXPECT_EQ(resources.getSprite(""), nullptr);
}

// Only stored sprites count towards the limit, and a full store refuses before it looks
// for the file.
TEST_F(ResourceManagerTest, HoldsAThousandSpritesThenRefusesBeforeOpening) {
    // Leaves exactly one place free. If the failed load of broken.txt used it up, the load of
    // "last" would be refused.
    for (int i = 0; i < ov::MAX_SPRITES - 1; ++i) {
        ASSERT_EQ(resources.loadSprite("narrow.txt", "s" + std::to_string(i)), 0);
    }
    EXPECT_EQ(resources.loadSprite("broken.txt", "broken"), -1);
    EXPECT_EQ(lastMessage(), "ERROR: Unable to parse header of sprite \"broken.txt\"");
    ASSERT_EQ(resources.loadSprite("wide.txt", "last"), 0);
    ASSERT_NE(resources.getSprite("last"), nullptr);

    EXPECT_EQ(resources.loadSprite("wide.txt", "one-too-many"), -1);
    EXPECT_EQ(lastMessage(), "ERROR: Sprite array full");
    EXPECT_EQ(resources.loadSprite("no-such-file.txt", "absent"), -1);
    EXPECT_EQ(lastMessage(), "ERROR: Sprite array full");
    EXPECT_EQ(resources.getSprite("one-too-many"), nullptr);
}

}  // namespace
