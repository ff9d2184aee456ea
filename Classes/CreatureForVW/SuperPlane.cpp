/*
 * Runs the player's plane: hits and pickups, the main gun with its timed super form, bombs,
 * missiles and the effects of rewards. Skills are the centre of it: they are started by id, and a
 * gun skill is stopped by the same id, so m_mainGunSkill must match what is playing. Contacts only
 * queue drops, and update pays them before it advances the emitters. Hit points are kept in m_hp
 * and copied to the hero record when they change. Initialized starts the skills and the bomb
 * observer, and uninitialized takes them down along with the timers.
 */
#include "Classes/CreatureForVW/SuperPlane.h"

#include <cmath>

#include "Classes/BulletEmitter/BulletEmitter.h"
#include "Classes/CombineEffect/GameEffectManager.h"
#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Config/Exception.h"
#include "Classes/CreatureForVW/BombEvent.h"
#include "Classes/CreatureForVW/DropSprite.h"
#include "Classes/CreatureForVW/DynamicSpriteHelp.h"
#include "Classes/CreatureForVW/EquipSprite.h"
#include "Classes/CreatureForVW/SupperBulletEvent.h"
#include "Classes/CreatureForVW/UnitLook.h"
#include "Classes/MissileEmitter/MissileEmitter.h"
#include "Classes/Progress/EquipmentManager.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/MusicManager.h"
#include "Classes/Progress/Strengthen.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/GameLayerHelp.h"
#include "Classes/Support/GameLog.h"
#include "Classes/Support/StringUtil.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"

namespace Zephra {

namespace {

const char* const kTimerStartInvincible = "start_invincible";
const char* const kTimerHurtInvincible = "hurt_invincible";
const char* const kTimerFireSound = "fire_sound";
const char* const kTimerStutter = "stutter";

// The stutter waits 0.3 s and then ticks every 0.05 s. The repeat count is only a ceiling, because
// the second tick removes the timer.
constexpr float kStutterDelay = 0.3f;
constexpr float kStutterInterval = 0.05f;
constexpr unsigned kStutterRepeats = 1000;
constexpr double kStutterFrame = 0.2;
constexpr int kRandomGunFirst = 1000;
constexpr int kRandomGunCount = 30;   // 1000 … 1029

enum DropType : int {
    DT_Gold = 1,
    DT_Bomb = 2,
    DT_Repair = 3,
    DT_SuperBullet = 4,
    DT_FreeBomb = 5,
    DT_GunChange = 6,
};

CHero& hero()
{
    return CHero::getSingleton();
}

const Display& display()
{
    return TPLSingleton<CConfigureMgr>::getSingleton().getDisplay();
}

GameLayerHelp* battleHelp()
{
    return CreatureManager::shareCreatureManager()->getCurrentLayerHelp();
}

void playSound(int id)
{
    if (id > 0) shareMusicManager()->playMusic(id);
}

} // namespace

SuperPlane* SuperPlane::create()
{
    return engine::createAutoreleased<SuperPlane>();
}

SuperPlane* SuperPlane::create(int planeId)
{
    return engine::createAutoreleased<SuperPlane>(planeId);
}

SuperPlane::SuperPlane() : DynamicSprite(CST_PLANE) {}

SuperPlane::~SuperPlane()
{
    // Covers a plane destroyed without uninitialized, whose observer callback would otherwise hold
    // a dead pointer.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

int SuperPlane::bodySkillFor(int planeId)
{
    switch (planeId) {
    case 14: return 15001;
    case 6: return 15000;
    case 10: return 15002;
    default: return 15003;
    }
}

bool SuperPlane::init()
{
    m_battlePlane = true;
    // Set before the call to init(planeId), which fills the entity only when it is still null.
    m_entity = &hero();
    m_hp = m_entity->GetInt(HeroProperty::MaxHp);
    EquipmentManager& equips = EquipmentManager::getSingleton();
    if (!init(equips.GetEquipmentByType(enum_equip_plane))) return false;

    // A slot with id 0 or less is empty and adds nothing to the plane.
    for (EquipType type : {enum_equip_attach1, enum_equip_attach2, enum_equip_gun, enum_equip_shell}) {
        const int id = equips.GetEquipmentByType(type);
        if (id > 0) loadEquip(id, type);
    }

    // Start-of-battle invincibility, shown by its own animation.
    setInvincibleState(true);
    AnimaionPara para;
    para.name = "Wudi_2";
    para.speed = 0.3f;
    if (engine::ActionInterval* anim =
            CreatureManager::shareCreatureManager()->createActionByPlist("Wudi_2.plist", para)) {
        engine::Sprite* shield = engine::Sprite::create();
        shield->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        shield->runAction(anim);
        addChild(shield, -70, kInvincibleTag);
    }
    // Scheduled whether or not the shield animation could be made, so the invincibility ends even
    // without a picture.
    scheduleOnce([this](float) { endInvincibility(); }, kTimerStartInvincible, kStartInvincibleTime);
    return true;
}

bool SuperPlane::init(int planeId)
{
    if (!UnitSprite::init()) return false;
    m_planeId = planeId;
    if (m_entity == nullptr) m_entity = &hero();
    CConfigureMgr& cfgs = TPLSingleton<CConfigureMgr>::getSingleton();
    m_planeCfg = cfgs.getEquipCfg(planeId);
    if (m_planeCfg == nullptr) {
        gameLog(LML_WARNING, "SuperPlane::init faild,can not find %d resource", planeId);
        return false;
    }
    if (!dressUnit(*this, m_planeCfg->model, m_planeCfg->skeletonId)) {
        gameLog(LML_WARNING, "SuperPlane::init faild,can not find %d resource", planeId);
        return false;
    }
    setShapeName(m_planeCfg->bodyShape);
    return true;
}

void SuperPlane::endInvincibility()
{
    setInvincibleState(false);
    removeChildByTag(kInvincibleTag);
}

// ---- unit overrides ----

bool SuperPlane::collision(CollisionSprite* other)
{
    if (!isActive() || other == nullptr || !other->isActive()) return false;
    // Tested ahead of the invincibility check, so drops can be picked up while hits are ignored.
    if (other->getCollisionSpriteType() == CST_DROP) {
        // Rewards may start skills that add units: paid after the physics step.
        m_pendingDrops.pushBack(static_cast<DropSprite*>(other));
        return true;
    }
    if (getInvincibleState()) return false;

    m_hp -= other->getPower();
    m_entity->SetInt(HeroProperty::Hp, m_hp);
    engine::NotificationCenter::getInstance()->postNotification(kEventHeroHurt);
    hurtEffect(this, display().PlayerColorFadeTime, toColor3B(display().PlayerHurtColor));
    // One hit opens a short window in which further contacts return false, so overlapping enemies
    // cannot drain hit points on every physics step.
    setInvincibleState(true);
    scheduleOnce([this](float) { setInvincibleState(false); }, kTimerHurtInvincible, kHurtInvincibleTime);
    // The record is held at 0 while m_hp keeps the real result: 30 hit points less a power of 50
    // leaves m_hp at -20.
    if (m_hp < 1) m_entity->SetInt(HeroProperty::Hp, 0);
    return true;
}

int SuperPlane::getPower()
{
    return m_entity != nullptr ? m_entity->GetInt(HeroProperty::Attack) : 0;
}

void SuperPlane::destroyWithExplode()
{
    Explode(1);
}

void SuperPlane::getCollisionFilter(b2Filter& filter)
{
    // In Box2D two fixtures with the same positive group collide whatever their masks say. Against
    // other groups the category and mask bits decide.
    filter.categoryBits = 1;
    filter.maskBits = 1;
    filter.groupIndex = 1;
}

void SuperPlane::initialized()
{
    DynamicSprite::initialized();
    engine::NotificationCenter::getInstance()->addObserver(this, kEventFireBomb, [this](engine::Ref* object) {
        // A notification with no object, or one of another class, fails the cast and fires
        // nothing.
        if (auto* event = dynamic_cast<CBombEvent*>(object)) fireBomb(event->getKind());
    });
    playSkill(bodySkillFor(m_planeId));
    playMainGun();
}

int SuperPlane::currentMainGunSkill() const
{
    DynamicSpriteHelp* help = peekDynamicSpriteHelp();
    // A gun set on the skill helper takes precedence over the equipped one, and 0 or less means
    // none is set.
    if (help != nullptr && help->getMainGunBullet() > 0) return help->getMainGunBullet();
    return EquipmentManager::getSingleton().getMainGunSkill();
}

void SuperPlane::playMainGun()
{
    // The old gun must stop before the id is overwritten, as nothing else here remembers it.
    if (m_mainGunSkill > 0) stopSkill(m_mainGunSkill);
    m_mainGunSkill = currentMainGunSkill();
    playSkill(m_mainGunSkill);
}

void SuperPlane::uninitialized()
{
    // Passing false keeps the ordinary gun from starting again on a plane that is leaving. It runs
    // before the base teardown because it still stops and plays skills.
    stopSupperBullet(false);
    stopFireMissile();
    engine::NotificationCenter::getInstance()->removeObserver(this, kEventFireBomb);
    if (isScheduled(kTimerStutter)) {
        unschedule(kTimerStutter);
        // The saved interval is put back only while the slow frame is in force. Before the first
        // tick it may be unset or left from an earlier stutter.
        if (m_stutterCounter > 0) engine::Director::getInstance()->setAnimationInterval(m_intervalBeforeStutter);
        m_stutterCounter = 0;
    }
    unschedule(kTimerHurtInvincible);
    unschedule(kTimerStartInvincible);
    DynamicSprite::uninitialized();
    // Skills stopping stop their guns; anything left goes with the plane.
    m_emitters.clear();
    // Clearing the map bypasses stopFire, so the shared sound timer has to be removed here.
    unschedule(kTimerFireSound);
}

bool SuperPlane::checkSpriteValid(const engine::Rect& rect)
{
    UnitSprite::checkSpriteValid(rect);   // the children; the plane itself is never culled
    return true;
}

void SuperPlane::startFire(int emitterKey, const beCfg* row)
{
    // A key that is already firing keeps its emitter, so a repeated start does not double the gun.
    if (row == nullptr || m_emitters.count(emitterKey) != 0) return;
    BulletEmitterParam param;
    param.effectCfg = row;
    param.attack = getPower();
    param.owner = this;
    param.parent = getParent();
    param.tag = CreatureManager::kTagPlaneBullet;
    param.zOrder = -40;
    // The muzzle offset follows the plane's scale, so shots still leave from the drawn gun.
    param.offset = row->offset * getScale();
    BulletEmitter* emitter = CreatureManager::shareCreatureManager()->createBulletEmitter(param);
    if (emitter == nullptr) return;
    emitter->setDirection(Vector2(0.f, 1.f));
    m_emitters[emitterKey].reset(emitter);

    m_fireSound = row->soundId;
    const int sound = m_fireSound;
    schedule([sound](float) { playSound(sound); }, kTimerFireSound, kFireSoundInterval);
}

void SuperPlane::stopFire(int emitterKey)
{
    m_emitters.erase(emitterKey);
    // One sound timer serves all the guns, so it runs until the last emitter is gone.
    if (m_emitters.empty()) unschedule(kTimerFireSound);
}

bool SuperPlane::isFireSoundRunning() const
{
    return isScheduled(kTimerFireSound);
}

int SuperPlane::getHpPercent()
{
    const int maxHp = m_entity != nullptr ? m_entity->GetInt(HeroProperty::MaxHp) : 0;
    // No maximum counts as full health and avoids dividing by 0. Otherwise the division drops the
    // fraction: 2 of 300 gives 0 percent while the plane still has hit points.
    if (maxHp < 1) return 100;
    return m_hp * 100 / maxHp;
}

void SuperPlane::update(float dt)
{
    if (!m_pendingDrops.empty()) {
        engine::RefVector<DropSprite> drops;
        // The queue is emptied by the swap before any reward is paid, so a drop queued meanwhile
        // waits for the next frame and cannot disturb the loop.
        drops.swap(m_pendingDrops);
        for (DropSprite* drop : drops) handleDropReward(drop);
    }
    if (m_supperBulletTime > 0.f) {
        m_supperBulletTime -= dt;
        // Rewards and the end of the super bullet may stop guns, which erases emitters. Both come
        // before the emitter loop so that the map does not change under it.
        if (m_supperBulletTime <= 0.f) stopSupperBullet(true);
    }
    for (auto& entry : m_emitters) entry.second->update(dt);
    if (m_missileEmitter) m_missileEmitter->update(dt);
    DynamicSprite::update(dt);
}

// ---- weapons ----

void SuperPlane::fireBomb(int kind)
{
    switch (kind) {
    case CBombEvent::Ordinary:
        if (m_entity->GetInt(HeroProperty::Bomb) > 0) {
            playSkill(kSkillBomb);
            m_entity->AddInt(HeroProperty::Bomb, -1);
        }
        break;
    case CBombEvent::Free:
        playSkill(kSkillFreeBomb);
        break;
    case CBombEvent::BlackHole:
        if (m_entity->GetInt(HeroProperty::Heidong) > 0) {
            // Stopped first so that a black hole still running starts afresh.
            stopSkill(kSkillBlackHole);
            playSkill(kSkillBlackHole);
            m_entity->AddInt(HeroProperty::Heidong, -1);
        }
        break;
    default:
        break;
    }
    if (GameLayerHelp* help = battleHelp()) help->addBombFired();
}

void SuperPlane::startFireMissile(int viceBulletId)
{
    const ViceBulletInfo* info = nullptr;
    try {
        info = TPLSingleton<CConfigureMgr>::getSingleton().getViceBulletInfo(viceBulletId);
    } catch (const Exception&) {
        info = nullptr;
    }
    // An unknown id, whether the lookup throws or returns null, leaves the present missile emitter
    // in place.
    if (info == nullptr) return;
    m_missileId = viceBulletId;
    MissileEmitterParam param;
    param.info = info;
    param.parent = getParent();
    param.owner = this;
    param.attack = getPower();
    // Replacing the pointer also deletes the previous emitter, so one missile weapon is active at
    // a time.
    m_missileEmitter.reset(CreatureManager::shareCreatureManager()->createMissileEmitter(param));
}

void SuperPlane::stopFireMissile()
{
    m_missileEmitter.reset();
}

void SuperPlane::hurtEffect(engine::Node* node, float time, const engine::Color3B& colour)
{
    if (node == nullptr) return;
    GameEffectManager* effects = GameEffectManager::shareGameEffectManager();
    effects->hurtEffect(node, time, colour);
    effects->hurtEffect(node, 0.5f);
    // Works on a copy of the child list, and tints only the equipment so that other children, such
    // as the shield, keep their colours.
    for (engine::Node* child : node->copyChildren()) {
        if (dynamic_cast<EquipSprite*>(child) == nullptr) continue;
        effects->hurtEffect(child, time, colour);
        effects->hurtEffect(child, 0.5f);
    }
}

// ---- drops ----

void SuperPlane::handleDropReward(DropSprite* drop)
{
    const dtCfg* cfg = drop != nullptr ? drop->getDtCfg() : nullptr;
    if (cfg == nullptr) return;
    GameLayerHelp* help = battleHelp();
    const int value = cfg->value;
    switch (cfg->type) {
    case DT_Gold:
        if (help) help->addGoldPicked(value);
        m_entity->AddInt(HeroProperty::Gold, value);
        playSound(12);
        break;
    case DT_Bomb:
        if (help) help->addBombPicked(value);
        m_entity->AddInt(HeroProperty::Bomb, value);
        playSound(14);
        break;
    case DT_Repair: {
        const int maxHp = m_entity->GetInt(HeroProperty::MaxHp);
        // The value is a percentage of the maximum, cut to whole points. With 25 and a maximum of
        // 999 it adds 249, so 900 hit points become 1149 and are then held to 999.
        m_hp += static_cast<int>(static_cast<float>(value) / 100.f * static_cast<float>(maxHp));
        if (m_hp > maxHp) m_hp = maxHp;
        m_entity->SetInt(HeroProperty::Hp, m_hp);
        if (help) help->addHpRestored(value);
        playSound(13);
        break;
    }
    case DT_SuperBullet:
        startSupperBullet();
        break;
    case DT_FreeBomb:
        playSkill(kSkillFreeBomb);
        startStutter();
        break;
    case DT_GunChange: {
        const int id = cfg->id;
        if (id == 10002) {
            // This row ends a super bullet first, which starts the ordinary gun again; the stop
            // below then silences it. The other accepted ids, 10003 to 10005, let the super bullet
            // run on.
            stopSupperBullet(true);
        } else if (id < 10003 || id > 10005) {
            return;
        }
        if (m_mainGunSkill > 0) stopSkill(m_mainGunSkill);
        int gun = kRandomGunFirst + static_cast<int>(engine::random01() * kRandomGunCount);
        // A random value of 0.5 gives gun 1015. A value of exactly 1 would give 1030, one past the
        // range, and is pulled back to 1029.
        if (gun >= kRandomGunFirst + kRandomGunCount) gun = kRandomGunFirst + kRandomGunCount - 1;
        // A super bullet still running fires the new gun's super form, so its
        // end hands the plane the new gun rather than no gun at all.
        if (m_supperBulletKind != 0) gun += kSuperGunOffset;
        m_mainGunSkill = gun;
        playSkill(m_mainGunSkill);
        break;
    }
    default:
        break;
    }
}

void SuperPlane::startStutter()
{
    if (m_stutterCounter > 0) {
        // A stutter is mid-way: put the frame back before starting again.
        engine::Director::getInstance()->setAnimationInterval(m_intervalBeforeStutter);
    }
    m_stutterCounter = 0;
    schedule([this](float) { onStutterTick(); }, kTimerStutter, kStutterInterval, kStutterRepeats, kStutterDelay);
}

void SuperPlane::onStutterTick()
{
    engine::Director* director = engine::Director::getInstance();
    // The first tick saves the current interval and makes a frame last 0.2 s, about five a second.
    // The next tick restores it and ends the timer.
    if (m_stutterCounter == 0) {
        m_intervalBeforeStutter = director->getAnimationInterval();
        director->setAnimationInterval(kStutterFrame);
        m_stutterCounter = 1;
        return;
    }
    director->setAnimationInterval(m_intervalBeforeStutter);
    m_stutterCounter = 0;
    unschedule(kTimerStutter);
}

void SuperPlane::startSupperBullet()
{
    // Ending the running one takes its offset off the gun id. Otherwise the offset would be added
    // twice and name a different skill.
    if (m_supperBulletTime > 0.f) stopSupperBullet(true);
    if (m_mainGunSkill > 0) stopSkill(m_mainGunSkill);
    m_supperBulletKind = 1;
    // The upgrade lengthens the time by a fraction: a duration of 10 with a value of 0.2 lasts 12
    // seconds.
    m_supperBulletTime = display().SupperBulletDuration * (1.f + Strengthen::getSingleton().getStrengthenValue(2));
    m_mainGunSkill += kSuperGunOffset;
    gameLog(LML_DEBUG, "%d", m_mainGunSkill);
    playSkill(m_mainGunSkill);
}

void SuperPlane::stopSupperBullet(bool restore)
{
    // The kind marks a running super bullet, so calls without one return before any skill or id is
    // touched.
    if (m_supperBulletKind == 0) return;
    setInvincibleState(false);
    removeChildByTag(kInvincibleTag);
    stopSkill(display().LeftSlide);
    playSkill(display().Stand);
    ENGINE_ASSERT(m_mainGunSkill > kSuperGunOffset - 1, "supper bullet id must be gerate than 20000");
    // Must come before the offset is subtracted, since the super form is playing under the larger
    // id.
    stopSkill(m_mainGunSkill);
    stopFireMissile();
    if (restore) {
        m_mainGunSkill -= kSuperGunOffset;
        playSkill(m_mainGunSkill);
    }
    // The event is a local object, so observers may read it during the post but must not keep it.
    CSupperBulletEvent event(m_supperBulletKind);
    engine::NotificationCenter::getInstance()->postNotification(kEventStopSupperBullet, &event);
    m_supperBulletTime = 0.f;
    m_supperBulletKind = 0;
    removeChildByTag(kSuperBulletTag);
}

} // namespace Zephra
