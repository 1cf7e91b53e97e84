// The game's icon files, painted at build time by the same code that paints the window icon:
//   ov-icon SPRITE FONT OUT_DIR SIZE...
// writes OUT_DIR/zavronis-SIZE.png for each size and OUT_DIR/zavronis.ico holding them all.
// The frame, colour, font size and cell shape are the game's, so the 32-pixel picture is the
// window icon itself; larger sizes draw the frame with a proportionally larger font instead of
// enlarging the small picture. At 16 and 24 pixels, where the characters shrink to thin
// strokes, a simpler drawing of the ship takes their place (SmallShip).
#include <SFML/Graphics/Font.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "engine/media/DisplayManager.h"
#include "engine/media/FrameIcon.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteReader.h"
#include "game/flow/GameEntry.h"
#include "tools/icon/IcoFile.h"
#include "tools/icon/SmallShip.h"

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "ov-icon: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        return fail("usage: ov-icon SPRITE FONT OUT_DIR SIZE...");
    }
    const std::string spritePath = argv[1];
    const std::string outDir = argv[3];
    std::ifstream in(spritePath);
    std::unique_ptr<ov::Sprite> ship;
    if (!in || ov::SpriteReader(spritePath).read(in, "player", ship) != 0) {
        return fail("cannot read the sprite " + spritePath);
    }
    sf::Font font;
    if (!font.loadFromFile(argv[2])) {
        return fail(std::string("cannot read the font ") + argv[2]);
    }
    configureZavronisDisplay();
    const ov::DisplayManager& display = ov::DisplayManager::getInstance();
    const ov::Frame frame = ship->getFrame(ship->getFrameCount() / 2);
    const sf::Color color = ov::DisplayManager::toRGB(ship->getColor());

    ov::IcoFile ico;
    for (int i = 4; i < argc; ++i) {
        const auto size = static_cast<unsigned>(std::strtoul(argv[i], nullptr, 10));
        const float scale = std::max(1.0f, std::ceil(static_cast<float>(size) /
                                                     static_cast<float>(ov::FrameIcon::ICON_SIZE)));
        ov::FrameIcon painter(
            font, static_cast<unsigned>(display.getCharSize() * scale),
            sf::Vector2f(display.getCellWidth() * scale, display.getCellHeight() * scale));
        const sf::Image icon = ov::hasSmallShip(size)
                                   ? ov::paintSmallShip(size, color)
                                   : painter.paint(frame, ship->getTransparency(), color, size);
        const std::string png = outDir + "/zavronis-" + std::to_string(size) + ".png";
        if (icon.getSize().x == 0 || !icon.saveToFile(png) || ico.addPng(png, size) != 0) {
            return fail("cannot paint or write " + png);
        }
    }
    return ico.write(outDir + "/zavronis.ico") == 0 ? 0 : fail("cannot write the icon file");
}
