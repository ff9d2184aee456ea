/*
 * Starts short visual feedback on nodes the caller supplies and keeps no list of what is running.
 * Tags carry the state instead: the hurt and spark calls look for their action tag and burnEffect
 * for its child tag before starting anything, while explosions and bullet bursts share a tag and
 * may pile up. Effects with an end finish through their own actions, so nothing here needs a call
 * each frame.
 */
#include "Classes/CombineEffect/GameEffectManager.h"

#include <exception>

#include "Classes/BulletEmitter/Math.h"
#include "Classes/CombineEffect/ExplodeEffect.h"
#include "Classes/CombineEffect/TrackRows.h"
#include "Classes/Support/GameLog.h"
#include "engine/actions/Actions.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace Zephra {

namespace {
GameEffectManager* s_instance = nullptr;

// An action of that tag still running on the node.
bool isRunning(engine::Node* node, int tag)
{
    engine::Action* action = node->getActionByTag(tag);
    // A finished action can still be attached to the node for a moment; asking isDone lets a new
    // effect start then.
    return action != nullptr && !action->isDone();
}

engine::ActionInterval* tintThereAndBack(float time, const engine::Color3B& colour)
{
    // Each direction takes half the time, so 0.4 s is 0.2 s towards the colour and 0.2 s back to
    // where the node began.
    engine::TintBy* tint = engine::TintBy::create(time / 2.f, colour.r, colour.g, colour.b);
    return engine::Sequence::create(tint, tint->reverse());
}
} // namespace

GameEffectManager* GameEffectManager::shareGameEffectManager()
{
    if (s_instance == nullptr) s_instance = new GameEffectManager();
    return s_instance;
}

void GameEffectManager::purgeGameEffectManager()
{
    // The class is a reference-counted Ref, so it is let go with release instead of delete. The
    // next share call then creates a new instance.
    if (s_instance != nullptr) s_instance->release();
    s_instance = nullptr;
}

void GameEffectManager::hurtEffect(engine::Node* node, float time, const engine::Color3B& colour)
{
    // A call that arrives during a flash is dropped, not queued, along with its time and colour.
    if (node == nullptr || isRunning(node, kTagFlash)) return;
    engine::Action* flash = tintThereAndBack(time, colour);
    flash->setTag(kTagFlash);
    node->runAction(flash);
}

void GameEffectManager::hurtEffect(engine::Node* node, float time)
{
    if (node == nullptr || isRunning(node, kTagBlink)) return;
    // One blink is a fade out and a fade in of an eighth of the time each, and four of them fill
    // it: 0.8 s gives 0.1 s + 0.1 s, four times.
    engine::ActionInterval* blink =
        engine::Sequence::create(engine::FadeOut::create(time / 8.f), engine::FadeIn::create(time / 8.f));
    engine::Action* blinks = engine::Repeat::create(blink, 4);
    blinks->setTag(kTagBlink);
    node->runAction(blinks);
}

void GameEffectManager::sparkEffect(engine::Node* node, float time, const engine::Color3B& colour)
{
    if (node == nullptr || isRunning(node, kTagSpark)) return;
    // This action has no end, so while it stays on the node the check above turns away later
    // calls, and the first colour and time remain in force.
    engine::Action* spark = engine::RepeatForever::create(tintThereAndBack(time, colour));
    spark->setTag(kTagSpark);
    node->runAction(spark);
}

void GameEffectManager::explodeEffect(engine::Node* parent, const engine::Vec2& point, int explodeId)
{
    // A null parent skips the creation and shares the log line below. A missing row logs twice,
    // once in ExplodeEffect and once here.
    ExplodeEffect* explosion = parent != nullptr ? ExplodeEffect::create(explodeId) : nullptr;
    if (explosion == nullptr) {
        gameLog(LML_WARNING, "GameEffectManager::explodeEffect: can not create the explodeEffect(%d)", explodeId);
        return;
    }
    explosion->setPosition(point);
    parent->addChild(explosion, kZExplode, kTagExplode);
}

void GameEffectManager::burnEffect(engine::Node* node, const engine::Vec2& point, int explodeId)
{
    // The test is on the child itself, so a new mark can be added once the old one has been
    // removed. Until then a call with another explodeId does not replace it.
    if (node == nullptr || node->getChildByTag(kTagBurn) != nullptr) return;
    ExplodeEffect* burn = ExplodeEffect::create(explodeId);
    if (burn == nullptr) {
        gameLog(LML_WARNING, "GameEffectManager::burnEffect: can not create the explodeEffect(%d)", explodeId);
        return;
    }
    burn->setPosition(point);
    node->addChild(burn, kZBurn, kTagBurn);
}

void GameEffectManager::createBulletExplode(engine::Node* batchNode, const engine::Vec2& point)
{
    if (batchNode == nullptr) return;
    engine::Sprite* burst = engine::Sprite::createWithFileOrFrame("hit.jpg");
    if (burst == nullptr) return;
    burst->setBlendFunc(engine::BlendFunc::additive());
    burst->setPosition(point);
    burst->setRotation(Math::RangeRandom(0.f, 360.f));
    burst->setScale(0.75f);
    batchNode->addChild(burst, kZExplode, kTagExplode);
    // The scaling multiplies the 0.75 set above, so the burst ends at 1.5. Both spawned actions
    // run together, and the removal waits until they are done.
    burst->runAction(engine::Sequence::create(
        engine::Spawn::create(std::vector<engine::FiniteTimeAction*>{engine::ScaleBy::create(kBurstSeconds, 2.f),
                                                                      engine::FadeOut::create(kBurstSeconds)}),
        engine::RemoveSelf::create(true)));
}

void GameEffectManager::PlayMotionParticleEffect(const engine::Vec2& point, int actionTaskId)
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return;
    engine::ActionInterval* task = nullptr;
    // The lookup may throw; the catch leaves task null, so an exception and a plain null both end
    // the call before any node is created.
    try {
        task = trackConfig().GetTask(actionTaskId, point);
    } catch (const std::exception& error) {
        gameLog(LML_WARNING, "GameEffectManager::PlayMotionParticleEffect: task %d: %s", actionTaskId, error.what());
    }
    if (task == nullptr) return;
    engine::ParticleSystem* flying = engine::ParticleSystem::create("fei.plist");
    if (flying == nullptr) return;
    flying->setPosition(point);
    scene->addChild(flying, kZMotionParticle, kTagMotionParticle);
    // The callback has to come before RemoveSelf: it reads the flying node's parent and position,
    // and once the node is removed it has no parent, so no landing burst would appear.
    flying->runAction(engine::Sequence::create(task, engine::CallFuncN::create([](engine::Node* node) {
        engine::Node* parent = node->getParent();
        if (parent == nullptr) return;
        if (engine::ParticleSystem* landed = engine::ParticleSystem::create("huode.plist")) {
            landed->setPosition(node->getPosition());
            parent->addChild(landed, kZMotionParticle, kTagMotionParticle);
            // The landing burst is a node of its own with its own timer, because the flying one is
            // removed right after this callback.
            landed->runAction(engine::Sequence::create(engine::DelayTime::create(3.f), engine::RemoveSelf::create(true)));
        }
    }), engine::RemoveSelf::create(true)));
}

} // namespace Zephra
