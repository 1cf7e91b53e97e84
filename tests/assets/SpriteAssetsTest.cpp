// The game's sprite files as the game loads them: every file of the asset table reads
// without a complaint, the sizes and frame counts that the game's objects rely on hold, and
// the HUD's texts, drawn where the ship draws them, fall on transparent cells of the HUD
// sprites and between their lines. The layout check also runs on bad fixtures, to show
// that it catches the faults it is for.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/LogManager.h"
#include "engine/core/Vector.h"
#include "engine/media/ResourceManager.h"
#include "engine/media/Sprite.h"
#include "game/flow/AssetTable.h"
#include "tests/support/LogReader.h"
#include "tests/support/TempDir.h"

namespace {

// ---- geometry: where drawFrame and drawString put their cells (cells are unit squares
// whose top-left corner is the drawn position)

bool overlaps(float a, float b) {
    return std::fabs(a - b) < 1.0f;
}

bool drawn(const ov::Sprite& sprite, char c) {
    return sprite.getTransparency() == 0 || c != sprite.getTransparency();
}

// Left edges of the cells of `text` centred on x.
std::vector<float> textColumns(const std::string& text, float x) {
    const float start = x - std::floor(static_cast<float>(text.size()) / 2.0f);
    std::vector<float> columns;
    for (std::size_t i = 0; i < text.size(); ++i) {
        columns.push_back(start + static_cast<float>(i));
    }
    return columns;
}

struct PlacedCell {
    float x;
    float y;
    char c;
};

// The drawn cells of one frame of `sprite` centred on `centre`.
std::vector<PlacedCell> drawnCells(const ov::Sprite& sprite, int frame, ov::Vector centre) {
    const ov::Frame f = sprite.getFrame(frame);
    const float left = centre.getX() - static_cast<float>(f.getWidth()) / 2.0f;
    const float top = centre.getY() - static_cast<float>(f.getHeight()) / 2.0f;
    std::vector<PlacedCell> cells;
    for (int i = 0; i < f.getHeight(); ++i) {
        for (int j = 0; j < f.getWidth(); ++j) {
            const char c = f.getString()[static_cast<std::size_t>(i * f.getWidth() + j)];
            if (drawn(sprite, c)) {
                cells.push_back({left + static_cast<float>(j), top + static_cast<float>(i), c});
            }
        }
    }
    return cells;
}

// Describes what is wrong with `text` centred on `at` over the sprite centred on `centre`:
// a drawn cell overlapping one of its characters, or no drawn cell on its very row within
// `reach` columns on one side (the text is not framed). Empty when the text sits in a frame.
std::string layoutFault(const ov::Sprite& sprite, ov::Vector centre, const std::string& text,
                        ov::Vector at, float reach) {
    const std::vector<float> columns = textColumns(text, at.getX());
    const float first = columns.front();
    const float end = columns.back() + 1.0f;
    for (int f = 0; f < sprite.getFrameCount(); ++f) {
        bool leftWall = false;
        bool rightWall = false;
        for (const PlacedCell& cell : drawnCells(sprite, f, centre)) {
            if (!overlaps(cell.y, at.getY())) {
                continue;
            }
            for (float x : columns) {
                if (overlaps(cell.x, x)) {
                    return "frame " + std::to_string(f) + " draws '" + std::string(1, cell.c) +
                           "' under \"" + text + "\"";
                }
            }
            // A wall half a row off the text's row looks crooked: it must share the row.
            if (std::fabs(cell.y - at.getY()) > 0.01f) {
                continue;
            }
            leftWall = leftWall || (cell.x + 1.0f <= first && cell.x + 1.0f > first - reach);
            rightWall = rightWall || (cell.x >= end && cell.x < end + reach);
        }
        if (!leftWall || !rightWall) {
            return "frame " + std::to_string(f) + " leaves \"" + text + "\" open on the " +
                   (leftWall ? "right" : "left");
        }
    }
    return "";
}

// ---- the ship's HUD, as the ship draws it with the view at rest

const ov::Vector STATUS_CENTRE(60.0f, 2.0f);
const float STATUS_ROW = 0.5f;
const float WAVE_LABEL_ROW = 2.0f;
const ov::Vector WEAPONS_CENTRE(60.0f, 33.0f);
const float NAME_ROW = 33.5f;
const float COUNT_ROW = 34.5f;
const float SELECTION_ROW = 32.5f;

// Slot i's texts are centred on L, half a column further for an even length.
float slotTextX(int slot, const std::string& text) {
    const float l = 60.0f - 25.0f + 10.0f * static_cast<float>(slot) - 0.5f;
    return l + (text.size() % 2 == 0 ? 0.5f : 0.0f);
}

float slotCentre(int slot) {
    return 35.0f + 10.0f * static_cast<float>(slot);
}

// ---- the fixture: the repository's sprites loaded the way the game loads them

class SpriteAssets : public ::testing::Test {
protected:
    void SetUp() override {
        for (const AssetEntry& entry : spriteAssets()) {
            const std::string name = std::string(entry.file).substr(std::string("../").size());
            ASSERT_TRUE(ovtest::copyFile(std::string(OV_SOURCE_DIR) + "/" + name, name)) << name;
        }
        ASSERT_EQ(ov::LogManager::getInstance().startUp(), 0);
        ov::LogManager::getInstance().setFlush(true);
        ov::ResourceManager::getInstance().startUp();
        for (const AssetEntry& entry : spriteAssets()) {
            results.push_back(
                ov::ResourceManager::getInstance().loadSprite(entry.file, entry.label));
        }
    }

    void TearDown() override {
        ov::ResourceManager::getInstance().shutDown();
        ov::LogManager::getInstance().shutDown();
    }

    // The loaded sprite; fails the test when it is missing.
    const ov::Sprite& sprite(const std::string& label) {
        const ov::Sprite* s = ov::ResourceManager::getInstance().getSprite(label);
        if (s == nullptr) {
            ADD_FAILURE() << label << " is not loaded";
            static const ov::Sprite none(0);
            return none;
        }
        return *s;
    }

    ovtest::TempDir dir;
    std::vector<int> results;
};

TEST_F(SpriteAssets, EveryTableSpriteLoadsWholeWithoutErrorOrWarning) {
    const std::vector<AssetEntry>& table = spriteAssets();
    ASSERT_EQ(results.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(results[i], 0) << table[i].label;
        const ov::Sprite& s = sprite(table[i].label);
        EXPECT_GT(s.getFrameCount(), 0) << table[i].label;
        EXPECT_EQ(s.getFrameCount(), s.getFrameCapacity()) << table[i].label;
    }
    for (const std::string& text : ovtest::logTexts()) {
        EXPECT_NE(text.rfind("ERROR", 0), 0u) << text;
        EXPECT_NE(text.rfind("WARNING", 0), 0u) << text;
    }
    EXPECT_EQ(ovtest::logCountStartingWith("Successfully loaded sprite"),
              static_cast<int>(table.size()));
}

// The ship's frame follows the aim from far left (0) to far right (4); its box is 10 x 4.
TEST_F(SpriteAssets, ShipSpritesTurnThroughFiveDistinctFramesOfTheShipBox) {
    for (const char* label : {"player", "player-hit", "player-no-shield"}) {
        const ov::Sprite& s = sprite(label);
        ASSERT_EQ(s.getFrameCount(), 5) << label;
        EXPECT_EQ(s.getWidth(), 10) << label;
        EXPECT_EQ(s.getHeight(), 4) << label;
        for (int a = 0; a < 5; ++a) {
            for (int b = a + 1; b < 5; ++b) {
                EXPECT_NE(s.getFrame(a).getString(), s.getFrame(b).getString())
                    << label << " frames " << a << " and " << b;
            }
        }
    }
}

TEST_F(SpriteAssets, HitAndNoShieldShipsDifferFromTheShipInColourAndShape) {
    const char* labels[] = {"player", "player-hit", "player-no-shield"};
    for (int a = 0; a < 3; ++a) {
        for (int b = a + 1; b < 3; ++b) {
            const ov::Sprite& first = sprite(labels[a]);
            const ov::Sprite& second = sprite(labels[b]);
            EXPECT_NE(first.getColor(), second.getColor()) << labels[a] << " " << labels[b];
            for (int f = 0; f < 5; ++f) {
                EXPECT_NE(first.getFrame(f).getString(), second.getFrame(f).getString())
                    << labels[a] << " and " << labels[b] << " frame " << f;
            }
        }
    }
}

struct SizeRule {
    const char* label;
    int minWidth, maxWidth;
    int minHeight, maxHeight;
    int minFrames, maxFrames;
};

// What the objects built on these sprites rely on: fixed boxes, random start frames
// (stars 0..2, swarms 0..3), lifetimes counted in frames, and the window's 120 x 36 cells.
TEST_F(SpriteAssets, SizesAndFrameCountsFitWhatTheGameReliesOn) {
    const SizeRule rules[] = {
        {"fast-enemy", 1, 5, 1, 3, 1, 99},
        {"swarm-enemy", 1, 7, 1, 4, 4, 99},
        {"basic-enemy", 3, 11, 2, 5, 1, 99},
        {"tough-enemy", 3, 11, 2, 5, 1, 99},
        {"tricky-enemy", 3, 11, 2, 5, 1, 99},
        {"shooter-enemy", 3, 11, 2, 5, 1, 99},
        {"enemy-bullet", 1, 1, 1, 1, 1, 99},
        {"star0", 1, 1, 1, 1, 3, 99},
        {"star1", 1, 1, 1, 1, 3, 99},
        {"star2", 1, 1, 1, 1, 3, 99},
        {"w_bullet", 1, 3, 1, 1, 1, 99},
        {"w_spread", 1, 3, 1, 1, 1, 99},
        {"w_bomb", 1, 3, 1, 1, 1, 99},
        {"w_plasma", 1, 3, 1, 1, 1, 99},
        {"w_rapid", 1, 3, 1, 1, 1, 99},
        {"explosion", 5, 15, 3, 7, 6, 10},
        {"bomb-explosion", 19, 19, 9, 9, 2, 99},
        {"ammo", 3, 7, 3, 3, 1, 99},
        {"ammo-pickup", 3, 11, 1, 5, 3, 10},
        {"gamestart", 40, 116, 10, 32, 1, 99},
        {"gameover", 20, 116, 3, 32, 2, 99},
        {"hud-status", 30, 120, 1, 5, 1, 1},
        {"hud-weapons", 61, 120, 3, 7, 1, 1},
        {"hud-selection", 7, 120, 2, 6, 1, 99},
    };
    for (const SizeRule& rule : rules) {
        const ov::Sprite& s = sprite(rule.label);
        EXPECT_GE(s.getWidth(), rule.minWidth) << rule.label;
        EXPECT_LE(s.getWidth(), rule.maxWidth) << rule.label;
        EXPECT_GE(s.getHeight(), rule.minHeight) << rule.label;
        EXPECT_LE(s.getHeight(), rule.maxHeight) << rule.label;
        EXPECT_GE(s.getFrameCount(), rule.minFrames) << rule.label;
        EXPECT_LE(s.getFrameCount(), rule.maxFrames) << rule.label;
    }
    const ov::Sprite& tough = sprite("tough-enemy");
    const ov::Sprite& toughHit = sprite("tough-enemy-hit");
    EXPECT_EQ(toughHit.getWidth(), tough.getWidth());
    EXPECT_EQ(toughHit.getHeight(), tough.getHeight());
}

// Effects live for (frame count x steps per frame) steps; any other slowdown cuts their
// animation short or never reaches its end.
TEST_F(SpriteAssets, EffectsShowEveryFrameOnceInTheirLifetime) {
    const struct {
        const char* label;
        int stepsPerFrame;
    } effects[] = {{"explosion", 1}, {"ammo-pickup", 1}, {"bomb-explosion", 2}, {"gameover", 6}};
    for (const auto& effect : effects) {
        EXPECT_EQ(sprite(effect.label).getSlowdown(), effect.stepsPerFrame) << effect.label;
    }
}

// Blanks are drawn as background blocks; on the field they would cut black holes into
// whatever lies behind. Only the title and game-over pictures keep blanks, behind words.
TEST_F(SpriteAssets, FieldSpritesPaintNoBlankBlocks) {
    for (const AssetEntry& entry : spriteAssets()) {
        const std::string label = entry.label;
        if (label == "gamestart" || label == "gameover") {
            continue;
        }
        const ov::Sprite& s = sprite(label);
        for (int f = 0; f < s.getFrameCount(); ++f) {
            for (const PlacedCell& cell : drawnCells(s, f, ov::Vector())) {
                EXPECT_NE(cell.c, ' ') << label << " frame " << f;
            }
        }
    }
}

TEST_F(SpriteAssets, StatusLinesLandInsideTheStatusFrame) {
    const ov::Sprite& status = sprite("hud-status");
    for (const char* text : {"SHIELD INTEGRITY: 100%", "SHIELD INTEGRITY: 90%",
                             "SHIELD INTEGRITY: 0%", "!!! SHIELD OVERLOADED !!!"}) {
        EXPECT_EQ(layoutFault(status, STATUS_CENTRE, text, ov::Vector(60.0f, STATUS_ROW), 6.0f),
                  "");
    }
}

// The wave label is drawn in the status sprite's layer, under its centre, half a row off
// the sprite's rows: none of the sprite's cells may cover it.
TEST_F(SpriteAssets, TheWaveLabelFallsOnTransparentCellsOfTheStatusFrame) {
    const ov::Sprite& status = sprite("hud-status");
    for (const char* label : {"WAVE 1", "WAVE 10", "WAVE 100"}) {
        for (float x : textColumns(label, 60.0f)) {
            for (const PlacedCell& cell : drawnCells(status, 0, STATUS_CENTRE)) {
                EXPECT_FALSE(overlaps(cell.x, x) && overlaps(cell.y, WAVE_LABEL_ROW))
                    << label << ": '" << cell.c << "' at " << cell.x << "," << cell.y;
            }
        }
    }
}

// Every name and typical counts, in every slot, against the panel and against the
// selection mark drawn on that slot (every frame of its animation).
TEST_F(SpriteAssets, WeaponNamesAndCountsLandInsideTheirSlots) {
    const ov::Sprite& panel = sprite("hud-weapons");
    const ov::Sprite& mark = sprite("hud-selection");
    const char* names[] = {"MISSILE", "LASER", "SPREAD", "BOMB", "PLASMA", "RAPID"};
    const char* counts[] = {"---", "0", "8", "15", "100"};
    for (int slot = 0; slot < 6; ++slot) {
        const ov::Vector markCentre(slotCentre(slot), SELECTION_ROW);
        for (const char* name : names) {
            const ov::Vector at(slotTextX(slot, name), NAME_ROW);
            EXPECT_EQ(layoutFault(panel, WEAPONS_CENTRE, name, at, 5.0f), "") << "slot " << slot;
            EXPECT_EQ(layoutFault(mark, markCentre, name, at, 5.0f), "") << "slot " << slot;
        }
        for (const char* count : counts) {
            const ov::Vector at(slotTextX(slot, count), COUNT_ROW);
            EXPECT_EQ(layoutFault(panel, WEAPONS_CENTRE, count, at, 5.0f), "") << "slot " << slot;
        }
    }
}

// The drop's letter is drawn at its position - (0.5, 0.5), over the sprite.
TEST_F(SpriteAssets, AmmoLetterCellIsClearOnEveryFrame) {
    const ov::Sprite& ammo = sprite("ammo");
    const ov::Vector drop(30.0f, 10.0f);
    for (int f = 0; f < ammo.getFrameCount(); ++f) {
        for (const PlacedCell& cell : drawnCells(ammo, f, drop)) {
            const bool underLetter =
                overlaps(cell.x, drop.getX() - 0.5f) && overlaps(cell.y, drop.getY() - 0.5f);
            EXPECT_FALSE(underLetter && cell.c != ' ') << "frame " << f << " '" << cell.c << "'";
        }
    }
}

// ---- the layout check itself, on hand-made sprites

// One frame of `rows`, all `width` long, with '~' transparent.
std::unique_ptr<ov::Sprite> makeSprite(int width, const std::vector<std::string>& rows) {
    auto s = std::make_unique<ov::Sprite>(1);
    s->setWidth(width);
    s->setHeight(static_cast<int>(rows.size()));
    s->setTransparency('~');
    std::string cells;
    for (const std::string& row : rows) {
        cells += row;
    }
    s->pushFrame(ov::Frame(width, static_cast<int>(rows.size()), cells));
    return s;
}

TEST(SpriteLayoutCheck, ReportsALineUnderTheTextAnOpenSideAndAcceptsAFrame) {
    // Ten columns centred on x = 5 (cells 0..9), one row centred on y = 0.5 (row 0): the
    // three-letter text centred on 5 takes cells 4, 5 and 6.
    const ov::Vector centre(5.0f, 1.0f);
    const ov::Vector at(5.0f, 0.5f);
    EXPECT_EQ(layoutFault(*makeSprite(10, {"[~~~~~~~~]"}), centre, "ABC", at, 5.0f), "");
    EXPECT_NE(layoutFault(*makeSprite(10, {"[~~~~=~~~]"}), centre, "ABC", at, 5.0f), "");
    EXPECT_NE(layoutFault(*makeSprite(10, {"[~~~~~~~~~"}), centre, "ABC", at, 5.0f), "");
    // A wall beyond reach does not frame the text.
    EXPECT_NE(layoutFault(*makeSprite(10, {"[~~~~~~~~]"}), centre, "ABC", at, 2.0f), "");
    // Half a row off: the sprite's row 0 at y = 0 still overlaps the text at y = 0.5.
    EXPECT_NE(layoutFault(*makeSprite(10, {"[~~~=~~~~]"}), ov::Vector(5.0f, 0.5f), "ABC", at, 5.0f),
              "");
}

}  // namespace
