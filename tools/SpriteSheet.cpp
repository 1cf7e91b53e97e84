// Renders the game's sprites through the engine's own drawing and saves screenshots:
//   sprite-sheet sheet FILE.png   every sprite, frame by frame, labelled with its name
//   sprite-sheet title FILE.png   the title picture over a star field, as the game shows it
//   sprite-sheet hud FILE.png     the ship and the HUD sprites where the ship draws them,
//                                 with sample texts where the ship writes them, and a
//                                 few enemies, shots and a drop around it for scale
// Run it in the run directory (ov-font.ttf and sprites/) with an X display (xvfb-run).
// The sheet's window is wider and taller than the game's, with the game's cell size, and
// every frame sits on a field of dim dots so that transparent cells can be told from
// drawn blanks.
#include <SFML/Graphics.hpp>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/LogManager.h"
#include "engine/core/Utility.h"
#include "engine/core/Vector.h"
#include "engine/media/DisplayManager.h"
#include "engine/media/ResourceManager.h"
#include "engine/media/Sprite.h"
#include "game/common/Field.h"
#include "game/flow/AssetTable.h"

namespace {

constexpr int SHEET_COLUMNS = 240;
constexpr int MARGIN = 2;
constexpr int GAP = 2;

// One sprite's place on the sheet: its label line at `top`, then rows of frames.
struct Placement {
    const ov::Sprite* sprite;
    std::string caption;
    int left;
    int top;
    int framesPerRow;
};

ov::Sprite* sprite(const std::string& label) {
    return ov::ResourceManager::getInstance().getSprite(label);
}

std::string captionOf(const ov::Sprite& s) {
    return s.getLabel() + "  " + ov::toString(s.getWidth()) + "x" + ov::toString(s.getHeight()) +
           "  " + ov::toString(s.getFrameCount()) +
           (s.getFrameCount() == 1 ? " frame" : " frames") + "  slowdown " +
           ov::toString(s.getSlowdown());
}

int framesPerRow(const ov::Sprite& s) {
    const int room = SHEET_COLUMNS - 2 * MARGIN + GAP;
    return std::max(1, std::min(s.getFrameCount(), room / (s.getWidth() + GAP)));
}

int blockWidth(const Placement& p) {
    const int frames = p.framesPerRow * (p.sprite->getWidth() + GAP) - GAP;
    return std::max(frames, static_cast<int>(p.caption.size()));
}

int blockHeight(const Placement& p) {
    const int rows = (p.sprite->getFrameCount() + p.framesPerRow - 1) / p.framesPerRow;
    return 1 + rows * (p.sprite->getHeight() + 1);
}

// Flows the sprites left to right in table order, wrapping to a new band when one does not
// fit. Returns the rows the sheet needs.
int layOut(std::vector<Placement>& placements) {
    int x = MARGIN;
    int y = MARGIN;
    int bandHeight = 0;
    for (const AssetEntry& entry : spriteAssets()) {
        const ov::Sprite* s = sprite(entry.label);
        if (s == nullptr || s->getFrameCount() == 0) {
            continue;
        }
        Placement p{s, captionOf(*s), 0, 0, framesPerRow(*s)};
        if (x > MARGIN && x + blockWidth(p) > SHEET_COLUMNS - MARGIN) {
            x = MARGIN;
            y += bandHeight + 1;
            bandHeight = 0;
        }
        p.left = x;
        p.top = y;
        x += blockWidth(p) + 2 * GAP;
        bandHeight = std::max(bandHeight, blockHeight(p));
        placements.push_back(p);
    }
    return y + bandHeight + MARGIN;
}

// Left-aligned text: drawString centres, so move the centre right by half the length.
void writeAt(float left, float row, const std::string& text, ov::Color color) {
    const float centre = left + static_cast<float>(text.size() / 2);
    ov::DisplayManager::getInstance().drawString(ov::Vector(centre, row), text, color);
}

void drawDots(int left, int top, int width, int height) {
    ov::DisplayManager& display = ov::DisplayManager::getInstance();
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            display.drawCh(ov::Vector(static_cast<float>(left + c), static_cast<float>(top + r)),
                           '.', ov::SLATE);
        }
    }
}

void drawPlacement(const Placement& p) {
    writeAt(static_cast<float>(p.left), static_cast<float>(p.top), p.caption, ov::WHITE);
    const int w = p.sprite->getWidth();
    const int h = p.sprite->getHeight();
    for (int f = 0; f < p.sprite->getFrameCount(); ++f) {
        const int left = p.left + (f % p.framesPerRow) * (w + GAP);
        const int top = p.top + 1 + (f / p.framesPerRow) * (h + 1);
        drawDots(left, top, w, h);
        // Centred drawing puts column j at centre - w/2 + j: the frame starts at `left`.
        p.sprite->drawFrame(f, ov::Vector(static_cast<float>(left) + static_cast<float>(w) / 2.0f,
                                          static_cast<float>(top) + static_cast<float>(h) / 2.0f));
    }
}

// A fixed scatter of stars (the game's are random; the screenshots stay the same).
void drawStars(int count) {
    unsigned seed = 12345u;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fffu;
    };
    for (int i = 0; i < count; ++i) {
        const ov::Sprite* star = sprite("star" + ov::toString(static_cast<int>(next() % 3)));
        const float x = static_cast<float>(next() % FIELD_COLUMNS);
        const float y = static_cast<float>(next() % FIELD_ROWS);
        if (star != nullptr) {
            star->drawFrame(static_cast<int>(next() % 3), ov::Vector(x, y));
        }
    }
}

void drawSprite(const std::string& label, int frame, ov::Vector where) {
    const ov::Sprite* s = sprite(label);
    if (s != nullptr) {
        s->drawFrame(frame, where);
    }
}

// A text centred the way the ship centres its panel texts: half a column right for an even
// length.
void drawPanelText(float left, float row, const std::string& text, ov::Color color) {
    const float h = text.size() % 2 == 0 ? 0.5f : 0.0f;
    ov::DisplayManager::getInstance().drawString(ov::Vector(left + h, row), text, color);
}

// A few of the game's objects around the ship, to judge sizes against the HUD.
void drawField() {
    drawSprite("basic-enemy", 0, ov::Vector(22, 11));
    drawSprite("fast-enemy", 0, ov::Vector(97, 7));
    drawSprite("tricky-enemy", 0, ov::Vector(36, 6));
    drawSprite("tough-enemy", 0, ov::Vector(102, 21));
    drawSprite("shooter-enemy", 0, ov::Vector(84, 26));
    drawSprite("enemy-bullet", 0, ov::Vector(76, 23));
    for (int i = 0; i < 5; ++i) {
        drawSprite("swarm-enemy", i % 4, ov::Vector(8.0f + 6.0f * i, 25.0f + (i % 2) * 2.0f));
    }
    drawSprite("explosion", 3, ov::Vector(46, 21));
    drawSprite("w_bullet", 0, ov::Vector(60, 21));
    drawSprite("w_plasma", 0, ov::Vector(72, 13));
    // An ammunition drop draws its weapon's letter half a cell up and left of its position.
    drawSprite("ammo", 0, ov::Vector(80, 12));
    ov::DisplayManager::getInstance().drawCh(ov::Vector(79.5f, 11.5f), 'S', ov::ORANGE);
}

void drawHud() {
    ov::DisplayManager& display = ov::DisplayManager::getInstance();
    drawStars(32);
    drawField();
    const float cx = FIELD_VIEW.getCenter().getX();
    drawSprite("player", 2, FIELD_BOUNDARY.getCenter() + ov::Vector(0, -1));
    drawSprite("hud-status", 0, ov::Vector(cx, 2));
    drawSprite("hud-weapons", 0, ov::Vector(cx, 33));
    display.drawString(ov::Vector(cx, 0.5f), "SHIELD INTEGRITY: 100%", ov::CYAN);
    const char* names[] = {"MISSILE", "LASER", "SPREAD", "BOMB", "PLASMA", "RAPID"};
    const char* counts[] = {"---", "3", "0", "12", "4", "15"};
    const int selected = 0;
    const int flashing = 3;
    for (int i = 0; i < 6; ++i) {
        const float left = cx - 25.0f + 10.0f * static_cast<float>(i) - 0.5f;
        ov::Color color = ov::WHITE;
        if (i == selected) {
            drawSprite("hud-selection", 0, ov::Vector(left + 0.5f, 32.5f));
            color = ov::YELLOW;
        }
        if (i == flashing) {
            color = ov::ORANGE;
        }
        drawPanelText(left, 33.5f, names[i], color);
        drawPanelText(left, 34.5f, counts[i], std::string(counts[i]) == "0" ? ov::RED : color);
    }
    display.drawCh(ov::Vector(60, 18), '+', ov::RED);
}

void drawTitle() {
    drawStars(32);
    drawSprite("gamestart", 0, ov::Vector(60, 18));
}

int startDisplay(int columns, int rows) {
    ov::DisplayManager& display = ov::DisplayManager::getInstance();
    display.setTitle("ZAVRONIS sprites");
    display.setHorizontal(columns);
    display.setVertical(rows);
    display.setHorizontalPixels(columns * WINDOW_PIXELS_X / FIELD_COLUMNS);
    display.setVerticalPixels(rows * WINDOW_PIXELS_Y / FIELD_ROWS);
    return display.startUp();
}

int loadSprites() {
    ov::ResourceManager& resources = ov::ResourceManager::getInstance();
    resources.startUp();
    int failures = 0;
    for (const AssetEntry& entry : spriteAssets()) {
        if (resources.loadSprite(entry.file, entry.label) != 0) {
            std::fprintf(stderr, "sprite-sheet: %s did not load (see orvane.log)\n", entry.file);
            ++failures;
        }
    }
    return failures;
}

int save(const std::string& path) {
    const sf::Image image = ov::DisplayManager::getInstance().captureFrame();
    if (!image.saveToFile(path)) {
        std::fprintf(stderr, "sprite-sheet: cannot write %s\n", path.c_str());
        return -1;
    }
    return 0;
}

int run(const std::string& mode, const std::string& path) {
    if (loadSprites() != 0) {
        return 1;
    }
    int columns = FIELD_COLUMNS;
    int rows = FIELD_ROWS;
    std::vector<Placement> placements;
    int legendRow = 0;
    if (mode == "sheet") {
        columns = SHEET_COLUMNS;
        legendRow = layOut(placements);
        rows = legendRow + MARGIN;
        rows += (3 - rows % 3) % 3;  // whole pixels: a cell is 64/3 pixels tall
    } else if (mode != "title" && mode != "hud") {
        std::fprintf(stderr, "usage: sprite-sheet sheet|title|hud FILE.png\n");
        return 2;
    }
    if (startDisplay(columns, rows) != 0) {
        std::fprintf(stderr, "sprite-sheet: no window (is there an X display?)\n");
        return 1;
    }
    if (mode == "sheet") {
        for (const Placement& p : placements) {
            drawPlacement(p);
        }
        writeAt(MARGIN, static_cast<float>(legendRow),
                "Dim dots: transparent cells. Every other cell is drawn, a blank as a "
                "background block.",
                ov::GREY);
    } else if (mode == "title") {
        drawTitle();
    } else {
        drawHud();
    }
    const int result = save(path) == 0 ? 0 : 1;
    ov::DisplayManager::getInstance().shutDown();
    ov::ResourceManager::getInstance().shutDown();
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sprite-sheet sheet|title|hud FILE.png\n");
        return 2;
    }
    ov::LogManager& log = ov::LogManager::getInstance();
    log.startUp();
    log.setLogLevel(ov::LOG_INFO);
    const int result = run(argv[1], argv[2]);
    log.shutDown();
    return result;
}
