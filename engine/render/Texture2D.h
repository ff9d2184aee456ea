#pragma once
// A picture in memory (RGBA, straight alpha, top row first) that the GL renderer
// uploads on first use. The pixels stay in memory so a texture survives the GL
// context being replaced (tests create and destroy headless contexts) and so the
// null renderer still knows every picture's size.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D : public Ref {
public:
    Texture2D();
    ~Texture2D() override;

    // Decodes PNG or JPG bytes (SDL2_image). False (and logged) on bad data.
    bool initWithImageData(const std::vector<unsigned char>& bytes, const std::string& nameForLog);
    // Takes tightly packed RGBA pixels, top row first.
    bool initWithPixels(std::vector<uint8_t> rgba, int width, int height);

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSize() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    const std::vector<uint8_t>& getPixels() const { return m_pixels; }

    // Linear filtering by default (sprites are scaled and rotated all the time).
    void setAntiAlias(bool on);
    bool isAntiAlias() const { return m_linear; }

    // GL side, for the renderer only: the texture name valid in the context of
    // the given generation (uploading when needed); 0 when there is nothing to upload.
    unsigned glNameFor(unsigned contextGeneration) const;
    // Textures that wrap a GL texture drawn into by the renderer (offscreen passes)
    // have their rows bottom-first.
    bool isFlipped() const { return m_flipped; }
    void wrapGlTexture(unsigned name, unsigned contextGeneration, int width, int height);

private:
    std::vector<uint8_t> m_pixels;
    int m_width = 0;
    int m_height = 0;
    bool m_linear = true;
    bool m_flipped = false;
    bool m_owned = true;
    mutable unsigned m_glName = 0;
    mutable unsigned m_glGeneration = 0;
    mutable bool m_filterDirty = true;
};

} // namespace engine
