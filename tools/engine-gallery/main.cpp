// engine-gallery: one scene per visual feature of the engine (GalleryRun.h:
// in a window, or --headless --screenshot-dir DIR, one PNG per feature), and
// previews of a UI file or a tile map for content authors (Preview.h). Here:
// the command line.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/platform/SdlWindow.h"
#include "tools/engine-gallery/GalleryRun.h"
#include "tools/engine-gallery/Preview.h"

int main(int argc, char** argv)
{
    static const char* kUsage =
        "usage: engine-gallery [--headless --screenshot-dir DIR]\n"
        "       engine-gallery (--ui FILE | --map FILE) [--headless --screenshot PNG] [--seconds S]\n";
    bool headless = false;
    std::string dir;
    gallery::Preview preview;
    for (int i = 1; i < argc; ++i) {
        // An option given last, without its value, matches no branch that needs one, so it ends in
        // the usage text and status 2 like an unknown option.
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--headless") == 0) {
            headless = true;
        } else if (std::strcmp(argv[i], "--screenshot-dir") == 0 && hasValue) {
            dir = argv[++i];
        } else if (std::strcmp(argv[i], "--ui") == 0 && hasValue) {
            preview.uiFile = argv[++i];
        } else if (std::strcmp(argv[i], "--map") == 0 && hasValue) {
            preview.mapFile = argv[++i];
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && hasValue) {
            preview.screenshot = argv[++i];
        } else if (std::strcmp(argv[i], "--seconds") == 0 && hasValue) {
            // Text that is not a number parses as 0 and a negative number is raised to 0, so "abc"
            // and "-3" both give 0 seconds.
            preview.seconds = std::max(0.f, std::strtof(argv[++i], nullptr));
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    const bool previewing = !preview.uiFile.empty() || !preview.mapFile.empty();
    if (previewing) {
        // A preview shows either a UI file or a map; naming both is wrong usage and is refused
        // before anything is opened.
        if (!preview.uiFile.empty() && !preview.mapFile.empty()) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        if (headless) {
            // The default name is filled in only for a headless preview, so in a window an empty
            // name still means that no screenshot was asked for.
            if (preview.screenshot.empty()) preview.screenshot = "preview.png";
            return gallery::runPreviewHeadless(preview);
        }
        engine::SdlWindow window;
        if (!window.open("engine gallery preview")) return 1;
        // Declared after the window has opened, so the app is also destroyed before the window
        // when main returns.
        gallery::PreviewApp app(preview);
        return window.run(app);
    }
    // The directory matters only on this path; without --headless the gallery opens its window and
    // dir goes unused.
    if (headless) return gallery::runGalleryHeadless(dir.empty() ? std::string("gallery") : dir);
    return gallery::runGalleryWindow();
}
