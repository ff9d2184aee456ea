/*
 * Shows a single UI file or tile map on a plain backdrop, either saved as a PNG or inside an
 * application window. Both ways first add the search paths, then build the scene with
 * previewScene(), then hand it to the director. The gallery's setUp() is not called, so its
 * generated pictures and sheet are not available here.
 */
#include "tools/engine-gallery/Preview.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/formats/TmxMapNode.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiReader.h"
#include "tools/engine-gallery/GalleryScenes.h"

namespace gallery {

using namespace engine;

namespace {

// The folders the game searches, read from "res/Resource.cfg" in the
// resource folder (one "path = X" per line), so names resolve as in the game.
void addGameSearchPaths(const std::string& fileFolder)
{
    FileUtils* fu = FileUtils::getInstance();
    // The previewed file's folder is added first, then the configured folders in their order, and
    // the resource folder last.
    if (!fileFolder.empty()) fu->addSearchPath(fileFolder);
    std::ifstream cfg(std::string(ZEPHRA_RESOURCE_DIR) + "/res/Resource.cfg");
    std::string line;
    // If the file cannot be opened the loop does not run, and the other folders are still added.
    while (std::getline(cfg, line)) {
        const std::size_t eq = line.find('=');
        // Lines without "=" are skipped, and the rest split at the first one: " path = ui " gives
        // the key "path" and the value "ui".
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq);
        std::string value = line.substr(eq + 1);
        auto trim = [](std::string& t) {
            const std::size_t a = t.find_first_not_of(" \t\r");
            const std::size_t b = t.find_last_not_of(" \t\r");
            // A string of blanks has no first character to keep; it becomes empty here, as
            // substr() would throw on npos.
            t = a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
        };
        trim(key);
        trim(value);
        if (key == "path" && !value.empty()) fu->addSearchPath(std::string(ZEPHRA_RESOURCE_DIR) + "/" + value);
    }
    fu->addSearchPath(ZEPHRA_RESOURCE_DIR);
}

// "maps/a.tmx" gives "maps". A bare "a.tmx" gives an empty string, which addGameSearchPaths() does
// not add.
std::string folderOf(const std::string& file)
{
    const std::size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

// nullptr after printing the reader's error.
Scene* previewScene(const Preview& p)
{
    Scene* scene = backdrop({16, 18, 32, 255});
    // The UI file wins when both names are set; the map is read only if there is no UI file.
    if (!p.uiFile.empty()) {
        UiReader* reader = UiReader::create();
        // Lets a layout be read even if it names classes the reader does not know.
        reader->setAllowUnknownClasses(true);
        Node* root = reader->readNodeGraphFromFile(p.uiFile);
        if (root == nullptr) {
            std::fprintf(stderr, "engine-gallery: %s\n", reader->getError().c_str());
            return nullptr;
        }
        scene->addChild(root);
    } else {
        TmxMapNode* map = TmxMapNode::create(p.mapFile);
        if (map == nullptr) {
            std::fprintf(stderr, "engine-gallery: %s: the map cannot be read (see the log)\n", p.mapFile.c_str());
            return nullptr;
        }
        scene->addChild(map);
    }
    return scene;
}

} // namespace

// The status starts as failure, and only a saved picture turns it to 0. Once the renderer is set,
// success and failure share the same ending, so the director lets go of the local renderer before
// it is destroyed.
int runPreviewHeadless(const Preview& p)
{
    auto renderer = HeadlessRenderer::create();
    if (!renderer) {
        std::fputs("engine-gallery: no headless renderer\n", stderr);
        return 1;
    }
    Director* director = Director::getInstance();
    director->setRenderer(renderer.get());
    addGameSearchPaths(folderOf(p.uiFile.empty() ? p.mapFile : p.uiFile));
    int status = 1;
    if (Scene* scene = previewScene(p)) {
        director->runWithScene(scene);
        advance(p.seconds);
        status = renderer->saveScreenshot(p.screenshot) ? 0 : 1;
    }
    director->end();
    director->setRenderer(nullptr);
    return status;
}

// Returns false when the content cannot be read; previewScene() has printed the reason by then.
bool PreviewApp::applicationDidFinishLaunching()
{
    addGameSearchPaths(folderOf(m_preview.uiFile.empty() ? m_preview.mapFile : m_preview.uiFile));
    Scene* scene = previewScene(m_preview);
    if (scene == nullptr) return false;
    Director::getInstance()->runWithScene(scene);
    return true;
}

} // namespace gallery
