// A block of memory the GPU's shaders read as a texture of texels in a row (an OpenGL
// buffer texture, GL 3.1): SFML has none, so this one calls OpenGL itself, through the
// functions SFML's context looks up. The grid pass keeps its per-cell records and its atlas
// of coverage boxes in them.
#pragma once

#include <SFML/Window/GlResource.hpp>
#include <cstddef>

namespace ov {

class BufferTexture : sf::GlResource {
public:
    /// What a texel holds: four 32-bit unsigned integers, or one 8-bit one.
    enum class Format { RGBA32UI, R8UI };

    /// Whether the functions it needs are there (a context must be active; checked once).
    static bool isAvailable();

    BufferTexture() = default;
    ~BufferTexture();
    BufferTexture(const BufferTexture&) = delete;
    BufferTexture& operator=(const BufferTexture&) = delete;

    /// Makes room for `bytes` bytes of texels of `format`, dropping what was there. False
    /// (nothing is made) when the driver refuses or isAvailable is false.
    bool create(Format format, std::size_t bytes);
    /// Copies `bytes` bytes from `data` to `offset`; the range must lie within the buffer.
    void update(std::size_t offset, std::size_t bytes, const void* data);
    /// Binds the texture to texture unit `unit` and leaves unit 0 the active one.
    void bind(unsigned unit) const;
    /// The buffer's size in bytes; 0 before create.
    std::size_t getSize() const { return m_size; }

private:
    void destroy();

    unsigned m_buffer = 0;
    unsigned m_texture = 0;
    std::size_t m_size = 0;
};

}  // namespace ov
