#pragma once
// Reads the build's resource folder the way the game does: the search paths of
// its "res/Resource.cfg", then the folder itself. Caches are emptied afterwards.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace contenttest {

inline const std::string kResources = std::string(ZEPHRA_BUILD_DIR) + "/resources/";

class ContentFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<std::string> paths;
        std::ifstream cfg(kResources + "res/Resource.cfg");
        ASSERT_TRUE(cfg) << "no " << kResources << "res/Resource.cfg: build the resources target";
        for (std::string line; std::getline(cfg, line);) {
            const auto eq = line.find('=');
            if (line.rfind("path", 0) != 0 || eq == std::string::npos) continue;
            std::string folder = line.substr(eq + 1);
            folder.erase(0, folder.find_first_not_of(" \t"));
            folder.erase(folder.find_last_not_of(" \t\r") + 1);
            paths.push_back(kResources + folder + "/");
        }
        paths.push_back(kResources);
        engine::FileUtils::getInstance()->setSearchPaths(paths);
        // The game's classes are absent here: the reader's warnings about them are expected.
        engine::setConsoleLogEnabled(false);
    }
    void TearDown() override
    {
        engine::setConsoleLogEnabled(true);
        engine::AutoreleasePool::current().drain();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::FileUtils::destroyInstance();
    }

    // An animation sheet "X.plist" holds exactly `frames` frames X_1.png ...
    // (an animation reads up to the first gap), all with one original size so
    // the animation does not jump.
    void expectAnimationSheet(const std::string& base, int frames)
    {
        auto& cache = engine::SpriteFrameCache::getInstance();
        ASSERT_TRUE(cache.addSpriteFramesWithFile(base + ".plist")) << base;
        auto frame = [&](int i) { return cache.getSpriteFrameByName(base + "_" + std::to_string(i) + ".png"); };
        int n = 0;
        while (frame(n + 1) != nullptr) ++n;
        EXPECT_EQ(n, frames) << base;
        if (n == 0) return;
        const engine::Size first = frame(1)->getOriginalSize();
        for (int i = 2; i <= n; ++i) {
            const engine::Size size = frame(i)->getOriginalSize();
            EXPECT_EQ(size.width, first.width) << base << " frame " << i;
            EXPECT_EQ(size.height, first.height) << base << " frame " << i;
        }
    }
};

} // namespace contenttest
