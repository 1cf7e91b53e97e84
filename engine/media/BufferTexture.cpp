/*
 * Keeps a block of bytes in an OpenGL buffer that shaders can read as a texture of unsigned
 * integers. The buffer functions are looked up at run time, and create refuses to work unless all
 * were found. After create has set the size, update rewrites parts of the buffer and bind attaches
 * the texture to a unit. These calls need an active OpenGL context; the destructor gets one for
 * itself.
 */
#include "engine/media/BufferTexture.h"

#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>
#include <cstddef>

namespace ov {

namespace {

// The names of OpenGL 1.3 to 3.1 that the system's OpenGL headers need not have.
constexpr GLenum TEXTURE0 = 0x84C0;
constexpr GLenum TEXTURE_BUFFER = 0x8C2A;
constexpr GLenum DYNAMIC_DRAW = 0x88E8;
constexpr GLenum RGBA32UI = 0x8D70;
constexpr GLenum R8UI = 0x8232;

// APIENTRY gives the pointers the calling convention of the system's OpenGL, which differs from
// the default on 32-bit Windows.
struct Functions {
    void(APIENTRY* activeTexture)(GLenum) = nullptr;
    void(APIENTRY* genBuffers)(GLsizei, GLuint*) = nullptr;
    void(APIENTRY* deleteBuffers)(GLsizei, const GLuint*) = nullptr;
    void(APIENTRY* bindBuffer)(GLenum, GLuint) = nullptr;
    void(APIENTRY* bufferData)(GLenum, std::ptrdiff_t, const void*, GLenum) = nullptr;
    void(APIENTRY* bufferSubData)(GLenum, std::ptrdiff_t, std::ptrdiff_t, const void*) = nullptr;
    void(APIENTRY* texBuffer)(GLenum, GLenum, GLuint) = nullptr;

    bool complete() const {
        return activeTexture != nullptr && genBuffers != nullptr && deleteBuffers != nullptr &&
               bindBuffer != nullptr && bufferData != nullptr && bufferSubData != nullptr &&
               texBuffer != nullptr;
    }
};

// The pointer type is deduced from the member passed in, so the cast always matches its
// declaration. The second name is tried only when the first gives null.
template <typename Function>
void lookUp(Function& function, const char* name, const char* otherName = nullptr) {
    function = reinterpret_cast<Function>(sf::Context::getFunction(name));
    if (function == nullptr && otherName != nullptr) {
        function = reinterpret_cast<Function>(sf::Context::getFunction(otherName));
    }
}

const Functions& functions() {
    // The lookup runs once and its result is kept for the life of the program, so a function not
    // found the first time is not looked for again.
    static const Functions loaded = [] {
        Functions f;
        lookUp(f.activeTexture, "glActiveTexture", "glActiveTextureARB");
        lookUp(f.genBuffers, "glGenBuffers", "glGenBuffersARB");
        lookUp(f.deleteBuffers, "glDeleteBuffers", "glDeleteBuffersARB");
        lookUp(f.bindBuffer, "glBindBuffer", "glBindBufferARB");
        lookUp(f.bufferData, "glBufferData", "glBufferDataARB");
        lookUp(f.bufferSubData, "glBufferSubData", "glBufferSubDataARB");
        lookUp(f.texBuffer, "glTexBuffer", "glTexBufferARB");
        return f;
    }();
    return loaded;
}

}  // namespace

bool BufferTexture::isAvailable() {
    return functions().complete();
}

BufferTexture::~BufferTexture() {
    if (m_buffer != 0 || m_texture != 0) {
        // The object may die where no context is active, and the deletions need one. An object
        // that holds nothing skips the lock.
        const TransientContextLock lock;
        destroy();
    }
}

void BufferTexture::destroy() {
    if (m_texture != 0) {
        glDeleteTextures(1, &m_texture);
    }
    if (m_buffer != 0) {
        functions().deleteBuffers(1, &m_buffer);
    }
    // Zeroed names make a second destroy harmless, and the zero size goes with them so that update
    // has nothing to write to.
    m_texture = 0;
    m_buffer = 0;
    m_size = 0;
}

bool BufferTexture::create(Format format, std::size_t bytes) {
    if (!isAvailable() || bytes == 0) {
        return false;
    }
    // The former contents go before the new buffer is made, so a failure further down leaves the
    // object empty, not with its old data.
    destroy();
    const Functions& gl = functions();
    // Errors left by earlier calls are cleared first; otherwise the check at the end would blame
    // this creation for them.
    while (glGetError() != GL_NO_ERROR) {
    }
    gl.genBuffers(1, &m_buffer);
    gl.bindBuffer(TEXTURE_BUFFER, m_buffer);
    // The null pointer reserves the space without filling it: the contents are undefined until
    // update writes them.
    gl.bufferData(TEXTURE_BUFFER, static_cast<std::ptrdiff_t>(bytes), nullptr, DYNAMIC_DRAW);
    gl.bindBuffer(TEXTURE_BUFFER, 0);
    glGenTextures(1, &m_texture);
    glBindTexture(TEXTURE_BUFFER, m_texture);
    gl.texBuffer(TEXTURE_BUFFER, format == Format::RGBA32UI ? RGBA32UI : R8UI, m_buffer);
    glBindTexture(TEXTURE_BUFFER, 0);
    if (glGetError() != GL_NO_ERROR) {
        destroy();
        return false;
    }
    m_size = bytes;
    return true;
}

void BufferTexture::update(std::size_t offset, std::size_t bytes, const void* data) {
    // A range that does not fit is ignored as a whole, without a report: with a size of 100,
    // offset 90 takes 10 bytes but not 11.
    if (m_buffer == 0 || bytes == 0 || offset + bytes > m_size) {
        return;
    }
    const Functions& gl = functions();
    gl.bindBuffer(TEXTURE_BUFFER, m_buffer);
    gl.bufferSubData(TEXTURE_BUFFER, static_cast<std::ptrdiff_t>(offset),
                     static_cast<std::ptrdiff_t>(bytes), data);
    gl.bindBuffer(TEXTURE_BUFFER, 0);
}

void BufferTexture::bind(unsigned unit) const {
    const Functions& gl = functions();
    // Units are numbered consecutively from TEXTURE0, so unit 3 is TEXTURE0 + 3.
    gl.activeTexture(TEXTURE0 + unit);
    glBindTexture(TEXTURE_BUFFER, m_texture);
    // Unit 0 is made active again because later code that binds a texture without choosing a unit
    // would otherwise change this one.
    gl.activeTexture(TEXTURE0);
}

}  // namespace ov
