#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/render/PngWriter.h"

namespace engine {

bool Renderer::saveScreenshot(const std::string& path)
{
    int w = 0;
    int h = 0;
    const std::vector<uint8_t> pixels = readPixels(w, h);
    if (pixels.empty()) {
        logAt(LogLevel::Error, "screenshot %s: the renderer has no pixels", path.c_str());
        return false;
    }
    if (!writePng(path, pixels.data(), w, h)) {
        logAt(LogLevel::Error, "screenshot %s: cannot write the file", path.c_str());
        return false;
    }
    return true;
}

} // namespace engine
