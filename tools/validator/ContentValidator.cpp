/*
 * Runs one whole validation pass over a folder. The engine's file lookup is pointed at it, the
 * content is loaded, and the check groups then work on one shared Validation object. Problems from
 * all steps go into the same list, and the result is true when that list is still empty at the
 * end.
 */
#include "tools/validator/ContentValidator.h"

#include <filesystem>

#include "Classes/ResourcePacker/UpdateFileManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "tools/validator/Checks.h"

namespace zvalidate {

namespace {

void clearCaches()
{
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
}

} // namespace

bool ContentValidator::run()
{
    // Starting from an empty list keeps a second run() from repeating the problems of the first.
    m_problems = ProblemList();
    std::error_code error;
    const std::filesystem::path root = std::filesystem::absolute(m_root, error);
    if (error || !std::filesystem::is_directory(root, error)) {
        m_problems.add(kind::kMissingFile, m_root, "-", "-", "not a folder");
        m_summary.clear();
        return false;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(root.string());
    files->setSearchPaths({""});
    clearCaches();

    Validation v(m_problems);
    v.root = root.string();
    checkConfigFiles(v);
    loadContent(v.content, m_problems);
    checkReferences(v);
    checkMaps(v);
    checkFixedIds(v);
    // Comes last because checks such as checkFixedIds() hand in art names through require().
    v.art.resolve();

    m_summary = std::to_string(v.content.loaded.size()) + " tables, " + std::to_string(v.maps.size()) +
                " maps, " + std::to_string(v.art.sheetCount()) + " sheets, " + std::to_string(v.art.shapeCount()) +
                " shapes, " + std::to_string(v.sounds) + " sounds, " + std::to_string(v.uiFiles) + " UI files";
    Zephra::UpdateFileManager::purgeUpdateFileManager();
    files->setFileListener(nullptr);
    clearCaches();
    return m_problems.empty();
}

} // namespace zvalidate
