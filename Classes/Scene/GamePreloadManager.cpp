/*
 * Loads the frame sheets named in a settings file for the screens that need them and frees them
 * when the last user is done. The two preload methods raise a shared user count and
 * removeUnUsedResource lowers it, so calls must come in pairs. Collision shapes and effects are
 * reached through hooks kept outside the manager, which therefore outlast a purge and can be set
 * before it exists.
 */
#include "Classes/Scene/GamePreloadManager.h"
#include "Classes/Support/GameLog.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace Zephra {

namespace {

GamePreloadManager*& instanceSlot()
{
    // Returned by reference so that creating and purging change the same pointer.
    static GamePreloadManager* instance = nullptr;
    return instance;
}

struct Hooks {
    GamePreloadManager::ShapeLoader shapeLoader;
    GamePreloadManager::ShapePurge shapePurge;
    GamePreloadManager::EffectRelease effectRelease;
};

Hooks& hooks()
{
    static Hooks h;
    return h;
}

void releaseUnusedFramesAndTextures()
{
    // Frames hold references to their textures, so they must go first; in the other order those
    // textures would still count as used.
    engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    engine::TextureCache::getInstance().removeUnusedTextures();
}

} // namespace

GamePreloadManager* shareGamePreloadManager()
{
    GamePreloadManager*& slot = instanceSlot();
    if (slot == nullptr) slot = new GamePreloadManager();
    return slot;
}

void purgeGamePreloadManager()
{
    delete instanceSlot();
    instanceSlot() = nullptr;
}

void releaseScreenResources()
{
    // Looks at the slot directly so that a mere clean-up does not create a manager. With one
    // present, its user count decides whether anything is freed.
    if (GamePreloadManager* manager = instanceSlot()) {
        manager->removeUnUsedFrameAndTexture();
    } else {
        releaseUnusedFramesAndTextures();
    }
}

GamePreloadManager::~GamePreloadManager()
{
    if (hooks().shapePurge) hooks().shapePurge();
}

void GamePreloadManager::setShapeLoader(ShapeLoader loader)
{
    hooks().shapeLoader = std::move(loader);
}

void GamePreloadManager::setShapePurge(ShapePurge purge)
{
    hooks().shapePurge = std::move(purge);
}

void GamePreloadManager::setEffectRelease(EffectRelease release)
{
    hooks().effectRelease = std::move(release);
}

bool GamePreloadManager::init()
{
    m_config.load(kFileName, "\t:=", true);
    for (const std::string& file : getFiles("Collision")) {
        // The loader must be set before init runs, as files met without it are only logged.
        if (hooks().shapeLoader) {
            hooks().shapeLoader(file);
        } else {
            gameLog(LML_DEBUG, "GamePreloadManager: no shape cache for %s", file.c_str());
        }
    }
    return true;
}

std::vector<std::string> GamePreloadManager::getFiles(const std::string& key) const
{
    return m_config.getMultiSetting(key, kSection);
}

void GamePreloadManager::addSheets(const char* key)
{
    for (const std::string& sheet : getFiles(key)) engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
}

void GamePreloadManager::preloadUsedResource()
{
    ++m_userCount;
    for (const char* key : {"Bullet", "Explode", "Drop", "Invincibility", "Bomb"}) addSheets(key);
}

void GamePreloadManager::preloadEquipLayerResource()
{
    ++m_userCount;
    for (const char* key : {"Bullet", "Bomb"}) addSheets(key);
}

void GamePreloadManager::removeUnUsedResource()
{
    // Decided before the count drops: with two users the first call goes from 2 to 1 and returns,
    // the second from 1 to 0 and frees. At 0 the call still frees, and the count never turns
    // negative.
    const bool lastUser = m_userCount <= 1;
    if (m_userCount > 0) --m_userCount;
    if (!lastUser) return;
    // Runs before the caches are swept, so that whatever the hook lets go can be freed in the same
    // pass.
    if (hooks().effectRelease) hooks().effectRelease();
    releaseUnusedFramesAndTextures();
}

void GamePreloadManager::removeUnUsedFrameAndTexture()
{
    if (m_userCount <= 0) releaseUnusedFramesAndTextures();
}

} // namespace Zephra
