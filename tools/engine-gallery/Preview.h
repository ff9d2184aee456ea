#pragma once
// Previews of content files for their authors: a UI file's node tree or a
// tile map, shown alone in a scene, in a window or as one PNG.
#include <string>

#include "engine/platform/Application.h"

namespace gallery {

struct Preview {
    std::string uiFile;
    std::string mapFile;
    std::string screenshot;   // headless: the PNG to write
    float seconds = 0.5f;     // how long the scene runs before the picture
};

int runPreviewHeadless(const Preview& p);

class PreviewApp : public engine::Application {
public:
    explicit PreviewApp(Preview p) : m_preview(std::move(p)) {}
    bool applicationDidFinishLaunching() override;

private:
    Preview m_preview;
};

} // namespace gallery
