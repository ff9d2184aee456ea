/*
 * Turns sprite sheets into frame animations, runs them on nodes, and passes one yes/no question to
 * the app shell. The running helper gets a single cycle from the creating helper and wraps it in a
 * repeating action. A failure while building comes back as nullptr, so callers must check before
 * using the action.
 */
#include "Classes/Scene/ScreenSupport.h"
#include "Classes/Support/GameLog.h"

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Node.h"

namespace Zephra {

engine::ActionInterval* createSheetAnimation(const std::string& plist, float speed)
{
    if (!engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(plist)) {
        gameLog(LML_WARNING, "animation sheet %s cannot be read", plist.c_str());
        return nullptr;
    }
    // The frames are looked up by the sheet's name without its extension: "fire.plist" gives
    // "fire".
    std::string base = engine::FileUtils::baseName(plist);
    const auto dot = base.rfind('.');
    if (dot != std::string::npos) base.erase(dot);
    // A speed of 0 or less counts as 1. Speed 2 gives 24 frames per second, so a frame lasts 1/24
    // s.
    const float fps = 12.f * (speed > 0.f ? speed : 1.f);
    engine::Animation* animation = engine::Animation::createWithNumberedFrames(base, 1.f / fps);
    if (animation == nullptr) return nullptr;
    return engine::Animate::create(animation);
}

engine::Action* runSheetAnimation(engine::Node* node, const std::string& plist, float speed, int times)
{
    if (node == nullptr) return nullptr;
    engine::ActionInterval* cycle = createSheetAnimation(plist, speed);
    if (cycle == nullptr) return nullptr;
    // Zero and negative counts leave here, so the unsigned cast below gets a positive number.
    if (times <= 0) return node->runAction(engine::RepeatForever::create(cycle));
    return node->runAction(engine::Repeat::create(cycle, static_cast<unsigned>(times)));
}

bool askShellIsOpenMusic(bool* answer)
{
    return engine::PlatformBridge::getInstance()->callStaticBooleanMethod("com/Korvane/Game/testGame",
                                                                         "isOpenMusic", "()Z", answer);
}

} // namespace Zephra
