/*
 * Adds explosion nodes to a parent at a fixed interval and removes them when it is destroyed.
 * update turns frame time into whole intervals and calls createBomb for each, which builds a
 * sprite or a particle system by the row's display value and places it at random. The list keeps a
 * reference to each node added, even after its animation has taken it off the parent.
 */
#include "Classes/CreatureForVW/FullScreenBomb.h"

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Support/TPLSingleton.h"
#include "Classes/CreatureForVW/BombSprite.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Support/GameLog.h"
#include "Classes/Support/StringUtil.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"

namespace Zephra {

FullScreenBomb::FullScreenBomb(engine::Node* parent, int bombId) : m_parent(parent), m_bombId(bombId) {}

FullScreenBomb::~FullScreenBomb()
{
    // Sprites that finished have already left the parent; the reference in the list keeps the
    // pointer valid here.
    for (auto& node : m_nodes) node->removeFromParentAndCleanup(true);
}

void FullScreenBomb::update(float dt)
{
    m_time += dt;
    // A hair of tolerance: 0.1 + 0.05 must count as three whole intervals.
    while (m_time >= kInterval - 1e-5f) {
        // The remainder carries over: from zero, a frame of 0.12 s makes two bombs and leaves 0.02
        // s for the next.
        m_time -= kInterval;
        createBomb();
    }
}

void FullScreenBomb::createBomb()
{
    if (m_parent == nullptr) return;
    const bbCfg* cfg = nullptr;
    try {
        cfg = TPLSingleton<CConfigureMgr>::getSingleton().getBombCfg(m_bombId);
    } catch (const std::exception&) {
        cfg = nullptr;
    }
    if (cfg == nullptr) {
        gameLog(LML_WARNING, "FullScreenBomb::createBomb, faild");
        return;
    }
    CreatureManager* creatures = CreatureManager::shareCreatureManager();
    engine::Node* node = nullptr;
    if (cfg->display == 1) {
        std::string base, ext, path;
        StringUtil::splitFullFilename(cfg->model, base, ext, path);
        AnimaionPara once;
        once.repeatCount = 1;
        engine::ActionInterval* anim = creatures->createActionByPlist(cfg->model, once);
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(base + "_1.png");
        // Without the first frame an empty sprite is used, so the animation still has a node to
        // run on.
        if (sprite == nullptr) sprite = engine::Sprite::create();
        // RemoveSelf comes after the animation, which is why it plays once: an endless one would
        // never reach the removal.
        if (anim != nullptr) sprite->runAction(engine::Sequence::create(anim, engine::RemoveSelf::create()));
        node = sprite;
    } else if (cfg->display == 2) {
        node = engine::ParticleSystem::create(cfg->model);
    }
    // Other display values end here, as does a particle system that could not be made.
    if (node == nullptr) return;
    const engine::Rect& bomb = creatures->getBombRect();
    // With origin x 10, width 400 and a random 0.25, x becomes 110.
    node->setPosition(bomb.origin.x + engine::random01() * bomb.size.width,
                      bomb.origin.y + engine::random01() * bomb.size.height);
    node->setRotation(engine::random01() * 360.f);
    node->setScale(creatures->getBombScale());
    m_parent->addChild(node, BombSprite::kZOrder);
    m_nodes.emplace_back(node);
}

} // namespace Zephra
