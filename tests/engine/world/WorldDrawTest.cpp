// Which objects the world draws, in which order, and what it logs about it. The objects
// record their own drawing, so no window is needed.
#include <gtest/gtest.h>

#include "engine/core/LogManager.h"
#include "engine/world/ViewObject.h"
#include "engine/world/WorldManager.h"
#include "tests/support/LogReader.h"
#include "tests/support/Probe.h"
#include "tests/support/TempDir.h"

namespace {

using ovtest::Journal;
using ovtest::Probe;

// A view object that records its drawing instead of drawing text.
class ViewProbe : public ov::ViewObject {
public:
    ViewProbe(Journal& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {
        setType(m_name);
    }
    int draw() override {
        m_journal.push_back(m_name + " drawn");
        return 0;
    }

private:
    Journal& m_journal;
    std::string m_name;
};

class WorldDrawTest : public testing::Test {
protected:
    void SetUp() override { world.setView(ov::Box(ov::Vector(0, 0), 120, 36)); }
    void TearDown() override { world.deleteAllObjects(); }

    Probe* make(const std::string& name, int altitude, ov::Vector at = ov::Vector(10, 10)) {
        auto* probe = new Probe(journal, name, ov::PASSIVE);
        probe->setAltitude(altitude);
        probe->setPosition(at);
        return probe;
    }
    ViewProbe* makeView(const std::string& name, int altitude, ov::Vector at) {
        auto* probe = new ViewProbe(journal, name);
        probe->setAltitude(altitude);
        probe->setPosition(at);
        return probe;
    }

    ov::WorldManager& world = ov::WorldManager::getInstance();
    Journal journal;
};

TEST_F(WorldDrawTest, DrawsLayerByLayerInListOrderWhatOverlapsTheView) {
    make("high", 3);
    make("low1", 0);
    make("top", 5);
    makeView("hud", 5, ov::Vector(500, 500));  // view objects are drawn wherever they are
    make("low2", 0);
    make("mid", 1);
    make("under", -1);
    make("over", 6);
    makeView("hudOver", 6, ov::Vector(10, 10));
    makeView("hudLow", 2, ov::Vector(-50, -50));
    make("away", 0, ov::Vector(200, 10));
    make("edge", 0, ov::Vector(-0.5f, 10));  // its box touches the view's left edge only
    make("peek", 0, ov::Vector(-0.4f, 10));  // its box reaches 0.1 into the view

    world.draw();
    const Journal expected = {"low1 drawn",   "low2 drawn", "peek drawn", "mid drawn",
                              "hudLow drawn", "high drawn", "top drawn",  "hud drawn"};
    EXPECT_EQ(journal, expected);

    // The view is a box of the world: moving it changes what is seen, but not the view objects.
    journal.clear();
    world.setView(ov::Box(ov::Vector(150, 0), 120, 36));
    world.draw();
    const Journal moved = {"away drawn", "hudLow drawn", "hud drawn"};
    EXPECT_EQ(journal, moved);
}

TEST_F(WorldDrawTest, LogsEveryObjectOfEveryLayerAtLevelFour) {
    ovtest::TempDir dir;
    ov::LogManager& log = ov::LogManager::getInstance();
    ASSERT_EQ(log.startUp(), 0);
    const Probe* low = make("Low", 0);
    const Probe* gone = make("Gone", 7);
    const ViewProbe* hud = makeView("Hud", 5, ov::Vector(60, 1));

    log.setLogLevel(4);
    world.draw();
    log.setLogLevel(3);
    world.draw();  // nothing of it is written at level 3
    log.shutDown();

    std::vector<std::string> expected = {"LogManager started up!", "Set log verbosity level to 4."};
    auto line = [](bool drawn, const char* type, const ov::Object* object) {
        return std::string(drawn ? "Drawing " : "Skipped ") + type + " (id " +
               std::to_string(object->getId()) + ")";
    };
    for (int layer = 0; layer <= 5; ++layer) {
        expected.push_back(line(layer == 0, "Low", low));
        expected.push_back(line(false, "Gone", gone));
        expected.push_back(line(layer == 5, "Hud", hud));
        expected.push_back("Objects checked for layer " + std::to_string(layer) + ": 3");
    }
    expected.push_back("Set log verbosity level to 3.");
    expected.push_back("Shutting down LogManager...");
    EXPECT_EQ(ovtest::logTexts(), expected);
    EXPECT_EQ(journal, (Journal{"Low drawn", "Hud drawn", "Low drawn", "Hud drawn"}));
}

}  // namespace
