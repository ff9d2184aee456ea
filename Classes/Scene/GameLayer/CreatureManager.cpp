/*
 * Builds battle units on request and keeps the pointer to the current battle layer that the
 * lookups and the pause go through. A unit factory makes the object, places it and adds it to the
 * parent under a fixed z-order and tag. Bullets take a longer path: CreaturePoolManager is asked
 * first, and the bullet then goes into a batch node that is made on the first shot. Emitters,
 * teams and plist actions are handed back unattached. The battle layer should be set current
 * before its first bullet is made, because a new bullet batch takes its layer help from the
 * current layer.
 */
#include "Classes/Scene/GameLayer/CreatureManager.h"

#include <cctype>
#include <exception>

#include "Classes/BulletEmitter/BulletEmitter.h"
#include "Classes/CombineEffect/SceneEffect.h"
#include "Classes/Config/ConfigureMgr.h"
#include "Classes/CreatureForVW/GameBullet.h"
#include "Classes/CreatureForVW/GameMissile.h"
#include "Classes/MissileEmitter/MissileEmitter.h"
#include "Classes/CreatureForVW/Boss.h"
#include "Classes/CreatureForVW/DropSprite.h"
#include "Classes/CreatureForVW/GameMonster.h"
#include "Classes/CreatureForVW/GameTanker.h"
#include "Classes/CreatureForVW/SuperPlane.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Scene/GameLayer/CreaturePoolManager.h"
#include "Classes/Scene/GameLayer/CustomSpriteBatchNode.h"
#include "Classes/Support/TPLSingleton.h"
#include "Classes/Progress/MusicManager.h"
#include "Classes/Scene/GameLayer/GameLayer.h"
#include "Classes/Scene/GameLayer/MonsterTeam.h"
#include "Classes/Support/GameLog.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"

namespace Zephra {

namespace {

// Null until the first share call and again after a purge, so pointers taken before a purge must
// not be used afterwards.
CreatureManager* g_creatureManager = nullptr;

constexpr int kWarningSound = 17;
constexpr const char* kWarningAnimation = "jinggao.plist";

// Sets the node first and then its descendants, depth first. No earlier state is recorded, so
// resuming reaches every node of the subtree, whoever paused it.
void setPausedRecursively(engine::Node* node, bool paused)
{
    if (paused) {
        node->pause();
    } else {
        node->resume();
    }
    for (engine::Node* child : node->getChildren()) setPausedRecursively(child, paused);
}

// Ignores case, so "a.PLIST" passes. A match guarantees at least six characters, which
// createActionByPlist relies on when it cuts the extension off.
bool endsWithPlist(const std::string& name)
{
    const std::string ext = ".plist";
    // Without this the unsigned subtraction in the loop would wrap round for names shorter than
    // the extension.
    if (name.size() < ext.size()) return false;
    for (std::size_t i = 0; i < ext.size(); ++i) {
        // tolower is undefined for negative values, and a plain char may be negative for non-ASCII
        // bytes, hence the cast to unsigned char first.
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[name.size() - ext.size() + i])));
        if (c != ext[i]) return false;
    }
    return true;
}

} // namespace

CreatureManager* CreatureManager::shareCreatureManager()
{
    if (g_creatureManager == nullptr) g_creatureManager = new CreatureManager();
    return g_creatureManager;
}

// Deletes only the manager; the current layer is not owned and lives on. The next share call
// builds a new manager with fresh rectangles and no layer.
void CreatureManager::purgeCreatureManager()
{
    delete g_creatureManager;
    g_creatureManager = nullptr;
}

// The window size is read once, here. A 480 x 800 window gives a valid rectangle of (-40, -40,
// 560, 880), which is a margin of 40 on all four sides, and a control rectangle of (0, 82, 480,
// 718), whose top edge still meets the window's top at 82 + 718 = 800.
CreatureManager::CreatureManager()
{
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    m_validRect = engine::Rect(-40.f, -40.f, win.width + 80.f, win.height + 80.f);
    m_controlRect = engine::Rect(0.f, 82.f, win.width, win.height - 82.f);
    m_screenRect = engine::Rect(0.f, 0.f, win.width, win.height);
    m_bombRect = m_screenRect;
}

SuperPlane* CreatureManager::createSupperPlane(engine::Node* parent, const engine::Vec2& point)
{
    if (parent == nullptr) return nullptr;
    SuperPlane* plane = SuperPlane::create();
    if (plane == nullptr) return nullptr;
    plane->setPosition(point);
    parent->addChild(plane, kZPlane, kTagPlane);
    return plane;
}

// Team and position are set before addChild, so whatever runs on being added already finds them. A
// null answer is not always a failure: the boss warning kind shows its animation and has no unit
// to return.
GameMonster* CreatureManager::createMonster(engine::Node* parent, const engine::Vec2& point,
                                            const __MonsterPara& para)
{
    if (parent == nullptr) return nullptr;
    GameMonster* monster = nullptr;
    int z = kZMonster;
    switch (para.kind) {
    case MK_MONSTER: monster = GameMonster::create(para.id); break;
    case MK_TANKER:
        monster = GameTanker::create(para.id);
        z = kZTanker;
        break;
    case MK_BOSS: monster = Boss::create(para.id); break;
    case MK_BOSS_WARNING: showBossWarning(parent); return nullptr;
    default: return nullptr;
    }
    if (monster == nullptr) return nullptr;
    monster->setMonsterTeam(para.team);
    monster->setPosition(point);
    parent->addChild(monster, z, kTagMonster);
    monster->setVisible(true);
    return monster;
}

void CreatureManager::showBossWarning(engine::Node* parent)
{
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    AnimaionPara warning;
    // The count must be above 0: an endless animation would never let the sequence below reach the
    // fade and the removal. At speed 0.25 each frame lasts (1/24) / 0.25 = 1/6 s.
    warning.repeatCount = 10;
    warning.speed = 0.25f;
    engine::ActionInterval* animation = createActionByPlist(kWarningAnimation, warning);
    // The sound timer hangs on the sprite made below, so without a usable sheet there is neither
    // picture nor sound.
    if (animation == nullptr) return;
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setPosition(win.width / 2.f, win.height / 2.f + 50.f);
    parent->addChild(sprite);
    sprite->runAction(engine::Sequence::create(animation, engine::FadeOut::create(0.5f),
                                               engine::RemoveSelf::create(true)));
    // Four times, a second apart, on the sprite's own clock so that a pause
    // holds the sound too.
    sprite->schedule([](float) {
        if (MusicManager* music = shareMusicManager()) music->playMusic(kWarningSound);
    }, "warningSound", 1.f, 3, 0.f);
}

MonsterTeam* CreatureManager::createMonsterTeam(engine::Node* parent, const engine::Vec2& point,
                                                const __MonsterTeamPara& para)
{
    MonsterTeam* team = nullptr;
    // A throwing create is turned into null, so both kinds of failure end in the same warning and
    // the same null answer.
    try {
        team = MonsterTeam::create(para.teamId);
    } catch (const std::exception&) {
        team = nullptr;
    }
    if (team == nullptr) {
        gameLog(LML_WARNING, "CreatureManager::createMonsterTeam: no team %d", para.teamId);
        return nullptr;
    }
    team->setParent(parent);
    team->setOriginPosition(point);
    return team;
}

SceneEffect* CreatureManager::createSceneEffect(engine::Node* parent, const engine::Vec2& point,
                                                const __SceneEffectPara& para)
{
    SceneEffect* effect = SceneEffect::create(para.effectId);
    // Unlike the plane, monster, drop and missile factories, a null parent does not stop the
    // creation: the effect is returned without position or parent.
    if (effect == nullptr || parent == nullptr) return effect;
    effect->setPosition(point);
    parent->addChild(effect, kZSceneEffect, kTagSceneEffect);
    return effect;
}

DropSprite* CreatureManager::createDropItem(engine::Node* parent, const engine::Vec2& point, int dropItemId)
{
    if (parent == nullptr) return nullptr;
    // The drop batch is only looked up, never made here, so it must already hang on the parent.
    // The batch's addChild also enters the drop in the layer's drop list, by its tag.
    auto* batch = dynamic_cast<CustomSpriteBatchNode*>(parent->getChildByTag(kTagDropBatch));
    if (batch == nullptr) {
        gameLog(LML_WARNING, "CreatureManager::createDropItem: the battle has no drop batch");
        return nullptr;
    }
    DropSprite* drop = DropSprite::create(dropItemId);
    if (drop == nullptr) return nullptr;
    drop->setPosition(point);
    batch->addChild(drop, kZDrop, kTagDrop);
    return drop;
}

GameMissile* CreatureManager::createGameMissile(engine::Node* parent, const engine::Vec2& point, const vbCfg* cfg)
{
    if (parent == nullptr) return nullptr;
    GameMissile* missile = GameMissile::create(cfg);
    if (missile == nullptr) return nullptr;
    missile->setPosition(point);
    parent->addChild(missile, kZMissile, kTagMissile);
    return missile;
}

// The placement mode matters only when the pool has no spare: a request with mode 0 succeeds with
// a pooled bullet and fails without one. Callers get a raw pointer that they do not own; the
// batch's hold keeps the bullet alive.
GameBullet* CreatureManager::createBullet(engine::Node* parent, const engine::Vec2& point, const __BulletPara& para)
{
    if (parent == nullptr) return nullptr;
    // Held here until the batch holds it: a pooled bullet has no other owner.
    engine::RefPtr<GameBullet> bullet;
    if (engine::RefPtr<CollisionSprite> spare = CreaturePoolManager::shareCreaturePoolManager()->getBullet(para.bulletId)) {
        // The cast is unchecked, so only GameBullet objects may be put into the pool. Here a spare
        // gets a new power and, further down, a new position; other state is left as the pool gave
        // it.
        bullet = static_cast<GameBullet*>(spare.get());
        bullet->setPower(para.power);
    } else if (para.mode == 1 || para.mode == 2) {
        bullet = GameBullet::create(para.power, para.bulletId);
    } else {
        gameLog(LML_WARNING, "CreatureManager::createBullet: bullet %d has placement mode %d", para.bulletId, para.mode);
    }
    if (!bullet) return nullptr;
    bullet->setPosition(point);
    const bool planeSide = para.tag == kTagPlaneBullet;
    // Every tag other than the player's goes to the monster batch.
    const int batchTag = planeSide ? kTagPlaneBulletBatch : kTagMonsterBulletBatch;
    engine::Node* batch = parent->getChildByTag(batchTag);
    if (batch == nullptr) {
        const std::string& picture = TPLSingleton<CConfigureMgr>::getSingleton().getDisplay().BulletPicture;
        CustomSpriteBatchNode* created = CustomSpriteBatchNode::create(picture, kBatchCapacity);
        if (created == nullptr) return nullptr;
        // World and help have to be set before the first bullet goes in, because the batch's
        // addChild passes its world on to the bullet and registers it with the help. A batch under
        // a layer gets both; one under a single unit gets only that unit's world, and no help is
        // set here.
        if (auto* layer = dynamic_cast<GameLayer*>(parent)) {
            created->setCollisionWorld(layer->getWorld());
            created->setLayerHelp(getCurrentLayerHelp());
        } else if (auto* unit = dynamic_cast<CollisionSprite*>(parent)) {
            created->setCollisionWorld(unit->getCollisionWorld());
        }
        parent->addChild(created, planeSide ? kZPlaneBulletBatch : kZMonsterBulletBatch, batchTag);
        batch = created;
    }
    batch->addChild(bullet.get(), para.zOrder, para.tag);
    return bullet.get();
}

BulletEmitter* CreatureManager::createBulletEmitter(const BulletEmitterParam& param)
{
    if (param.effectCfg == nullptr) return nullptr;
    // The effect row names a bullet, and the bullet's row names the emitter kind, so a missing
    // bullet row means no emitter.
    const btCfg* bullet = TPLSingleton<CConfigureMgr>::getSingleton().getBulletCfg(param.effectCfg->bulletId);
    if (bullet == nullptr) return nullptr;
    BulletEmitter* emitter = BulletEmitter::createForType(bullet->emitterType);
    // An emitter whose init fails is deleted here, so the caller never receives, or has to free, a
    // half-built one.
    if (emitter != nullptr && !emitter->init(param)) {
        delete emitter;
        emitter = nullptr;
    }
    return emitter;
}

MissileEmitter* CreatureManager::createMissileEmitter(const MissileEmitterParam& param)
{
    if (param.info == nullptr) return nullptr;
    // The kind comes straight from the given row, with no second lookup as for bullets. A failed
    // init is handled the same way.
    MissileEmitter* emitter = MissileEmitter::createForType(param.info->emitterType);
    if (emitter != nullptr && !emitter->init(param)) {
        delete emitter;
        emitter = nullptr;
    }
    return emitter;
}

engine::ActionInterval* CreatureManager::createActionByPlist(const std::string& plist, const AnimaionPara& para)
{
    if (!endsWithPlist(plist)) {
        gameLog(LML_WARNING, "CreatureManager::createSpriteFramesByPlist, resourceName is not .plist");
        return nullptr;
    }
    // The sheet's frames must be in the cache before the animation is built from their names.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(plist);
    // Six is the length of ".plist". The folder goes too, since frame names carry only the file
    // base: "fx/boom.plist" becomes "fx/boom" and then "boom".
    std::string base = plist.substr(0, plist.size() - 6);
    const std::size_t slash = base.find_last_of('/');
    if (slash != std::string::npos) base = base.substr(slash + 1);
    // A speed of 0 or less counts as 1, which also avoids dividing by zero. Speed 2 gives 1/48 s
    // per frame.
    const float speed = para.speed > 0.f ? para.speed : 1.f;
    engine::Animation* animation = engine::Animation::createWithNumberedFrames(base, (1.f / 24.f) / speed);
    if (animation == nullptr) return nullptr;
    engine::FiniteTimeAction* cycle = engine::Animate::create(animation);
    if (para.cyclePause > 0.f) cycle = engine::Sequence::create(cycle, engine::DelayTime::create(para.cyclePause));
    // With repeatCount 3, cyclePause 0.5 and groupPause 2, three cycles run with 0.5 s after each,
    // then 2 s more pass, and this repeats for ever. With groupPause 0 the action ends after the
    // third cycle. Without a positive repeatCount, groupPause is ignored.
    if (para.repeatCount > 0) {
        engine::ActionInterval* repeated = engine::Repeat::create(cycle, static_cast<unsigned>(para.repeatCount));
        if (para.groupPause > 0.f) {
            return engine::RepeatForever::create(
                engine::Sequence::create(repeated, engine::DelayTime::create(para.groupPause)));
        }
        return repeated;
    }
    return engine::RepeatForever::create(cycle);
}

void CreatureManager::setCurrentGameLayer(GameLayer* layer)
{
    m_currentLayer = layer;
    m_paused = false;
}

// The comparison protects a newer battle: an old layer that lets go after another became current
// gets false and changes nothing.
bool CreatureManager::releaseCurrentGameLayer(GameLayer* layer)
{
    if (layer == nullptr || layer != m_currentLayer) return false;
    m_currentLayer = nullptr;
    m_paused = false;
    return true;
}

SuperPlane* CreatureManager::getMainRolePlane() const
{
    return m_currentLayer ? m_currentLayer->getMainRolePlane() : nullptr;
}

SuperPlane* CreatureManager::getFriendHelpPlane() const
{
    return m_currentLayer ? m_currentLayer->getFriendHelpPlane() : nullptr;
}

GameLayerHelp* CreatureManager::getCurrentLayerHelp() const
{
    return m_currentLayer ? m_currentLayer->getGameLayerHelp() : nullptr;
}

void CreatureManager::removeFromParent(engine::Node* node)
{
    if (node != nullptr) node->removeFromParentAndCleanup(true);
}

void CreatureManager::pauseGameLayer()
{
    // Without a battle there is nothing to hold, and no mark may be left that
    // would swallow the next battle's pause.
    if (m_paused || m_currentLayer == nullptr) return;
    // Set before the notification goes out, so a listener sees IsPause() as true and a nested
    // pause call returns at once. Nodes added to the layer after the walk below are not paused by
    // it.
    m_paused = true;
    setPausedRecursively(m_currentLayer, true);
    engine::NotificationCenter::getInstance()->postNotification("event_pause");
}

// Does nothing unless a pause is marked, and unlike the pause it posts no notification.
void CreatureManager::resumeGameLayer()
{
    if (!m_paused) return;
    m_paused = false;
    if (m_currentLayer != nullptr) setPausedRecursively(m_currentLayer, false);
}

// This and the next two getters read the hero's record, not the plane, so they need no current
// layer.
int CreatureManager::getPlaneAttack() const
{
    return CHero::getSingleton().GetInt(HeroProperty::Attack);
}

int CreatureManager::getPlaneCurrentHp() const
{
    return CHero::getSingleton().GetInt(HeroProperty::Hp);
}

int CreatureManager::getPlaneLifeCount() const
{
    return CHero::getSingleton().GetInt(HeroProperty::Life);
}

} // namespace Zephra
