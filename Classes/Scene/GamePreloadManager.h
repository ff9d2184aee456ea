#pragma once
// GamePreloadManager: the sprite sheets battles and the equipment screens
// need, listed in "PreResource.cfg" (section "resource"; keys "Collision",
// "Bullet", "Bomb", "Explode", "Drop", "Invincibility", each with several
// values), and the physics shapes preloaded at start-up.
//
// A user count tracks who needs the sheets: every preload adds one, every
// removeUnUsedResource takes one off (never below 0), and unused frames and
// textures are released only when no user is left. So a battle opened from
// an equipment screen keeps its sheets when that screen closes.
//
// The shape cache belongs to the collision module: it installs the shape
// loader (one call per "Collision" file) and the purge; without them the
// files are only logged.
#include <functional>
#include <string>
#include <vector>

#include "Classes/Config/ConfigFile.h"

namespace Zephra {

class GamePreloadManager {
public:
    static constexpr const char* kFileName = "PreResource.cfg";
    static constexpr const char* kSection = "resource";

    using ShapeLoader = std::function<void(const std::string& shapeFile)>;
    using ShapePurge = std::function<void()>;
    // Releases combined-effect resources nothing references (the skill module installs it).
    using EffectRelease = std::function<void()>;

    ~GamePreloadManager();

    bool init();
    void preloadUsedResource();
    void preloadEquipLayerResource();
    void removeUnUsedResource();
    void removeUnUsedFrameAndTexture();

    int getUserCount() const { return m_userCount; }
    std::vector<std::string> getFiles(const std::string& key) const;

    static void setShapeLoader(ShapeLoader loader);
    static void setShapePurge(ShapePurge purge);
    static void setEffectRelease(EffectRelease release);

private:
    void addSheets(const char* key);

    ConfigFile m_config;
    int m_userCount = 0;
};

GamePreloadManager* shareGamePreloadManager();
void purgeGamePreloadManager();
// What a screen does when it goes: removeUnUsedFrameAndTexture on the manager,
// or, once the manager is purged (shut-down), the release itself without
// bringing a new manager up.
void releaseScreenResources();

} // namespace Zephra
