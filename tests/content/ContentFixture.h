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
};

} // namespace contenttest
