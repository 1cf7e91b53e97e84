// libFuzzer target: any bytes fed to the sprite reader. It must never crash, leak, hang or
// allocate beyond the input's size, and every sprite it accepts must be consistent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "engine/media/Sprite.h"
#include "engine/media/SpriteReader.h"

namespace {

// What every accepted sprite promises its users: frames of exactly the header's size,
// no more of them than the header asked for.
void checkSprite(const ov::Sprite& sprite) {
    if (sprite.getWidth() < 0 || sprite.getHeight() < 0 || sprite.getFrameCount() < 0 ||
        sprite.getFrameCount() > sprite.getFrameCapacity() || sprite.getSlowdown() < 0) {
        std::abort();
    }
    const std::size_t cells =
        static_cast<std::size_t>(sprite.getWidth()) * static_cast<std::size_t>(sprite.getHeight());
    for (int i = 0; i < sprite.getFrameCount(); ++i) {
        const ov::Frame frame = sprite.getFrame(i);
        if (frame.getWidth() != sprite.getWidth() || frame.getHeight() != sprite.getHeight() ||
            frame.getString().size() != cells) {
            std::abort();
        }
    }
    if (!sprite.getFrame(sprite.getFrameCount()).getString().empty()) {
        std::abort();
    }
}

}  // namespace

// The log stays stopped, so messages cost nothing and no log file grows with every input;
// the message texts are covered by the unit tests.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    ov::SpriteReader reader("fuzz.txt");
    std::unique_ptr<ov::Sprite> sprite;
    if (reader.read(in, "fuzz", sprite) == 0) {
        if (sprite == nullptr || reader.getVersion() < 0) {
            std::abort();
        }
        checkSprite(*sprite);
    }
    return 0;
}
