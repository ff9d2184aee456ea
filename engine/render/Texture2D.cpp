/*
 * Decodes image bytes into tightly packed RGBA pixels and turns them into a GL texture on demand.
 * Decoding ends in initWithPixels, which only stores the buffer; the upload waits until glNameFor
 * is called with a context generation. The stored generation tells whether the GL name still means
 * something, so a new context leads to a fresh upload from the kept pixels. Wrapped textures have
 * no pixels and are valid only in the generation they came with.
 */
#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/GlState.h"

namespace engine {

Texture2D::Texture2D() = default;

Texture2D::~Texture2D()
{
    // A name from a replaced context may denote another texture in the live one, so it must not be
    // deleted there. Wrapped names are left to whoever created them.
    if (m_owned && m_glName != 0 && m_glGeneration == gl::liveGeneration()) {
        glDeleteTextures(1, &m_glName);
    }
}

bool Texture2D::initWithImageData(const std::vector<unsigned char>& bytes, const std::string& nameForLog)
{
    if (bytes.empty()) {
        logAt(LogLevel::Error, "texture %s: no data", nameForLog.c_str());
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream, even when decoding fails.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (loaded == nullptr) {
        logAt(LogLevel::Error, "texture %s: cannot decode (%s)", nameForLog.c_str(), IMG_GetError());
        return false;
    }
    // ABGR8888 names a packed 32-bit value; on a little-endian machine its bytes lie in memory as
    // R, G, B, A, the order glTexImage2D is given below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        logAt(LogLevel::Error, "texture %s: cannot convert (%s)", nameForLog.c_str(), SDL_GetError());
        return false;
    }
    const int w = rgba->w;
    const int h = rgba->h;
    std::vector<uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < h; ++y) {
        // Surface rows may be padded, so they are copied one by one: the source advances by pitch,
        // the target by w * 4.
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch),
                    static_cast<std::size_t>(w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return initWithPixels(std::move(pixels), w, h);
}

bool Texture2D::initWithPixels(std::vector<uint8_t> rgba, int width, int height)
{
    // A 2x3 picture must bring exactly 24 bytes, because the upload reads that many without
    // further checks. A rejected buffer leaves the object unchanged.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        logAt(LogLevel::Error, "texture: bad pixel buffer %dx%d (%zu bytes)", width, height, rgba.size());
        return false;
    }
    m_pixels = std::move(rgba);
    m_width = width;
    m_height = height;
    m_glGeneration = 0;
    m_glName = 0;
    return true;
}

// Only records the wish, so it needs no current GL context; glNameFor applies it.
void Texture2D::setAntiAlias(bool on)
{
    if (m_linear != on) {
        m_linear = on;
        m_filterDirty = true;
    }
}

void Texture2D::wrapGlTexture(unsigned name, unsigned contextGeneration, int width, int height)
{
    m_owned = false;
    m_flipped = true;
    m_glName = name;
    m_glGeneration = contextGeneration;
    m_width = width;
    m_height = height;
    m_pixels.clear();
}

unsigned Texture2D::glNameFor(unsigned contextGeneration) const
{
    if (m_glName != 0 && m_glGeneration == contextGeneration) {
        if (m_filterDirty && m_owned) {
            glBindTexture(GL_TEXTURE_2D, m_glName);
            const GLint filter = m_linear ? GL_LINEAR : GL_NEAREST;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            m_filterDirty = false;
        }
        return m_glName;
    }
    // Wrapped textures cannot be rebuilt in another context, as their content exists only on the
    // GL side.
    if (!m_owned || m_pixels.empty()) {
        return 0;
    }
    glGenTextures(1, &m_glName);
    glBindTexture(GL_TEXTURE_2D, m_glName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.data());
    // GL's default minification filter expects mipmaps, and none are uploaded, so a filter must be
    // set for the texture to be complete.
    const GLint filter = m_linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // OpenGL ES 2 requires clamping for textures whose sides are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_glGeneration = contextGeneration;
    m_filterDirty = false;
    return m_glName;
}

} // namespace engine
