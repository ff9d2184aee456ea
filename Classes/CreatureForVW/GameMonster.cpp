/*
 * Runs an enemy from its table row: picture and hit points at init, entry effect, behaviour and
 * skill on joining the stage, heading and guns each frame, and finally its death. initialized
 * either starts an entry effect, after which BornEffectEnd makes the monster ready, or makes it
 * ready at once. Damage goes through hurt, which credits the kill and deactivates; drops and
 * explosion follow in destroyWithExplode, and uninitialized reports the loss to the tanker or the
 * team. The team also supplies the spawn point's settings, so it must be set before the monster
 * joins the stage.
 */
#include "Classes/CreatureForVW/GameMonster.h"

#include <cmath>

#include "Classes/BulletEmitter/Math.h"
#include "Classes/BulletEmitter/BulletEmitter.h"
#include "Classes/CombineEffect/GameEffectManager.h"
#include "Classes/Config/ConfigureMgr.h"
#include "Classes/CreatureForVW/BossHpEventArg.h"
#include "Classes/CreatureForVW/DropSprite.h"
#include "Classes/CreatureForVW/DynamicSpriteHelp.h"
#include "Classes/CreatureForVW/GameTanker.h"
#include "Classes/CreatureForVW/MonsterAiHelp.h"
#include "Classes/CreatureForVW/MonsterBornEffect.h"
#include "Classes/CreatureForVW/SuperPlane.h"
#include "Classes/CreatureForVW/UnitLook.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/MusicManager.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/GameLayer.h"
#include "Classes/Scene/GameLayer/GameLayerHelp.h"
#include "Classes/Scene/GameLayer/MonsterTeam.h"
#include "Classes/Support/GameLog.h"
#include "Classes/Support/StringUtil.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/NotificationCenter.h"

namespace Zephra {

namespace {

const Display& display()
{
    return TPLSingleton<CConfigureMgr>::getSingleton().getDisplay();
}

} // namespace

GameMonster* GameMonster::create(int monsterId)
{
    return engine::createAutoreleased<GameMonster>(monsterId);
}

GameMonster::GameMonster() : DynamicSprite(CST_MONSTER) {}

GameMonster::GameMonster(int collisionSpriteType) : DynamicSprite(collisionSpriteType) {}

// Defined here, where the helper and emitter types are complete, as the owning pointers need that
// to delete them.
GameMonster::~GameMonster() = default;

bool GameMonster::init(int monsterId)
{
    return initMonsterPlane(monsterId);
}

bool GameMonster::initMonsterPlane(int monsterId)
{
    if (!UnitSprite::init()) return false;
    CConfigureMgr& cfgs = TPLSingleton<CConfigureMgr>::getSingleton();
    m_cfg = cfgs.getMonsterCfg(monsterId);
    if (m_cfg == nullptr) return false;
    if (m_cfg->model.empty()) {
        gameLog(LML_WARNING, "ModelFile is empty, please check monster.csv");
        return false;
    }
    if (!dressUnit(*this, m_cfg->model, m_cfg->skeletonId)) return false;
    // Goes through the override below, so the wish to be visible is false too and update leaves
    // the monster hidden until setVisible(true) is called.
    setVisible(false);
    setScale(m_cfg->scale);
    setShapeName(m_cfg->bodyShape);
    initAttrib();

    // The small hit-point bar, shown only for spawn points that ask for it.
    if (engine::Sprite* back = engine::Sprite::create("UI_kaishiyouxi_bossxuetiao_ditu.png")) {
        back->setPosition(0.f, 0.f);
        back->setScaleX(0.1f);
        back->setScaleY(0.3f);
        back->setVisible(false);
        addChild(back, kHpBarZOrder, kHpBarBackTag);
        // Either picture of the bar may be missing without init failing, so both members are
        // tested before use.
        m_hpBarBack = back;
    }
    if (engine::Sprite* fill = engine::Sprite::create("UI_kaishiyouxi_bossxuetiao_tianchongtu.png")) {
        engine::ProgressTimer* bar = engine::ProgressTimer::create(fill);
        // Fixed at the left edge and changing in width only, so the bar shrinks towards the left.
        bar->setMidpoint(engine::Vec2{0.f, 0.5f});
        bar->setBarChangeRate(engine::Vec2{1.f, 0.f});
        bar->setPercentage(100.f);
        bar->setPosition(0.f, 0.f);
        bar->setScaleX(0.1f);
        bar->setScaleY(0.3f);
        bar->setVisible(false);
        addChild(bar, kHpBarZOrder, kHpBarTag);
        m_hpBar = bar;
    }
    return true;
}

void GameMonster::initAttrib()
{
    m_hp = m_cfg->hp;
    // The maximum stays at the row's value as the divisor for ratio and percentage; only m_hp
    // falls.
    m_maxHp = m_cfg->hp;
    m_power = m_cfg->power;
}

void GameMonster::setMonsterTeam(MonsterTeam* team)
{
    m_team = team;
}

MonsterTeam* GameMonster::getMonsterTeam() const
{
    return m_team.get();
}

const MonterPointInfo* GameMonster::getPointInfo() const
{
    // Null without a team; callers then go without spawn point settings.
    return m_team ? &m_team->getMonsterTeamPointInfo() : nullptr;
}

bool GameMonster::wipeHidesMe() const
{
    return m_bornEffect && m_bornEffect->hidesOwner();
}

bool GameMonster::pointShowHp() const
{
    const MonterPointInfo* point = getPointInfo();
    return point != nullptr && point->showHp;
}

void GameMonster::setVisible(bool visible)
{
    // The wish is stored apart from what is shown. While the entry effect hides its owner, a
    // request to show is only noted, and update carries it out later.
    m_wantsVisible = visible;
    DynamicSprite::setVisible(visible && !wipeHidesMe());
}

// ---- unit overrides ----

void GameMonster::getCollisionFilter(b2Filter& filter)
{
    filter.categoryBits = 2;
    filter.maskBits = 2;
    filter.groupIndex = 2;
}

bool GameMonster::collision(CollisionSprite* other)
{
    if (!isActive() || other == nullptr || !other->isActive() || getInvincibleState()) return false;
    // Touching the player's plane is accepted as a contact but costs the monster no hit points
    // here; other units deal their power.
    if (other->getCollisionSpriteType() != CST_PLANE) hurt(other->getPower());
    return true;
}

void GameMonster::hurt(int damage)
{
    // A dead monster awaits the removal pass: nothing may pay for it again.
    if (!isActive() || getInvincibleState()) return;
    m_hp -= damage;
    // 30 of 120 points gives 0.25, and zero or less gives 0. A maximum below 1 leaves the ratio at
    // 1 and avoids dividing by zero.
    float ratio = 1.f;
    if (m_hp <= 0) {
        ratio = 0.f;
    } else if (m_maxHp >= 1) {
        ratio = static_cast<float>(m_hp) / static_cast<float>(m_maxHp);
    }
    notifyHp(ratio);
    checkSparkEffect();
    if (m_hp >= 1) return;

    // A kill is credited twice: to the current battle, if there is one, and to the hero's own
    // totals.
    if (GameLayerHelp* help = CreatureManager::shareCreatureManager()->getCurrentLayerHelp()) {
        help->addKillCount();
        help->addScore(m_cfg->score);
    }
    CHero& hero = CHero::getSingleton();
    hero.AddInt(HeroProperty::Score, m_cfg->score);
    hero.AddInt(HeroProperty::KillCount, 1);
    // Only ends the active state. This can run inside a physics step, where bodies must not be
    // destroyed, so removal waits; the test at the top turns further hits away, so the kill is
    // credited once.
    deActive();
}

bool GameMonster::checkSparkEffect()
{
    const Display& d = display();
    GameEffectManager* effects = GameEffectManager::shareGameEffectManager();
    // With a maximum of 200 and a critical share of 0.25 the spark starts at 50 points. The
    // killing hit counts as well, since hurt calls this before it deactivates the monster.
    if (isActive() && static_cast<float>(m_hp) <= static_cast<float>(m_maxHp) * d.EnemyHpCritical) {
        effects->sparkEffect(this, d.EnemyHpCriticalSparkTime, toColor3B(d.EnemyHpCriticalColor));
        return true;
    }
    // Above the threshold the flash goes through the helper, so the attachments flash along with
    // the body.
    getDynamicSpriteHelp()->hurtEffect(d.EnemyColorFadeTime, toColor3B(d.EnemyHurtColor));
    return false;
}

int GameMonster::getHpPercent()
{
    if (m_maxHp < 1) return 100;
    // Whole percent with the fraction dropped: 1 of 3 gives 33. A maximum below 1 was answered as
    // full above.
    return m_hp * 100 / m_maxHp;
}

void GameMonster::notifyHp(float ratio)
{
    if (!pointShowHp()) return;
    // The event lives on the stack, so an observer must read the ratio during the call and not
    // keep the pointer.
    CBossHpEventArg event(ratio);
    engine::NotificationCenter::getInstance()->postNotification(kEventBossHp, &event);
}

void GameMonster::destroyWithExplode()
{
    // Explode removes the unit from its parent: keep it alive and read what
    // is needed before that.
    engine::RefPtr<GameMonster> keep(this);
    const int explodeId = m_cfg->explodeId;
    const int deathSound = m_cfg->deathSound;
    // Drops come before the explosion, because their place is this monster's world position, which
    // depends on its still having a parent.
    triggerDrop();
    Explode(explodeId);
    if (deathSound > 0) shareMusicManager()->playMusic(deathSound);
    gameLog(LML_DEBUG, "死亡音效＝%d", deathSound);
}

void GameMonster::triggerDrop()
{
    // A drop id of zero or less means the monster leaves nothing.
    if (m_cfg == nullptr || m_cfg->dropId <= 0) return;
    CreatureManager* creatures = CreatureManager::shareCreatureManager();
    GameLayer* layer = creatures->getCurrentGameLayer();
    if (layer == nullptr) return;
    const DropInfo* drop = TPLSingleton<CConfigureMgr>::getSingleton().getDropInfo(m_cfg->dropId);
    // Read once, so all items of this roll appear at the same point.
    const engine::Vec2 where = getWorldPosition();
    for (int itemId : DropSprite::rollDrop(*drop)) creatures->createDropItem(layer, where, itemId);
}

void GameMonster::initialized()
{
    if (m_cfg == nullptr) return;
    DynamicSprite::initialized();
    // Seeds the last position with the present one, so the first heading taken from movement is
    // not measured from a stale point.
    m_lastPosition = getPosition();
    updateMonsterDir();
    // Announces full hit points, so a bar fed by this event starts at 1.
    notifyHp(1.f);
    const MonterPointInfo* point = getPointInfo();
    if (point != nullptr && point->bornEffect > 0) {
        m_bornEffect = engine::RefPtr<MonsterBornEffect>(new MonsterBornEffect(this));
        m_bornEffect->release();   // the RefPtr holds the one reference
        // With an effect running the monster has neither behaviour nor skill yet; BornEffectEnd
        // starts them.
        if (m_bornEffect->init(point->bornEffect)) return;
        // A type that makes no effect: the monster is ready at once.
        m_bornEffect.reset();
    }
    initMonsterSkill();
}

void GameMonster::initMonsterSkill()
{
    if (m_cfg == nullptr) return;
    if (m_cfg->aiId >= 1) {
        m_ai = std::make_unique<MonsterAiHelp>(this);
        // A helper that cannot be set up is dropped, and update then runs without one.
        if (!m_ai->init(m_cfg->aiId)) m_ai.reset();
    }
    if (m_cfg->skillId >= 1) playSkill(m_cfg->skillId);
}

void GameMonster::BornEffectEnd()
{
    // Protection ends before the skill starts, so the monster can be hurt from the moment it can
    // act.
    setInvincibleState(false);
    initMonsterSkill();
}

void GameMonster::uninitialized()
{
    // A carried monster reports to its tanker and not also to its team, so one loss is not
    // announced twice from here.
    if (auto* tanker = dynamic_cast<GameTanker*>(getParent())) {
        tanker->notifyMonsterDestroy(this);
    } else if (m_team) {
        m_team->notifyMonsterDied();
    }
    // Both were built around this monster, so they go before the base class takes the unit down.
    m_ai.reset();
    m_bornEffect.reset();
    DynamicSprite::uninitialized();
    m_emitters.clear();
}

// ---- guns ----

void GameMonster::startFire(int emitterKey, const beCfg* row)
{
    // One emitter per key: a second start while one is held changes nothing, so a new row needs
    // stopFire first.
    if (row == nullptr || m_emitters.count(emitterKey) != 0) return;
    BulletEmitterParam param;
    param.effectCfg = row;
    param.attack = m_power;
    param.owner = this;
    engine::Node* parent = getParent();
    // Bullets of a carried monster go to the tanker's parent; as children of the tanker they would
    // move along with it.
    if (auto* tanker = dynamic_cast<GameTanker*>(parent)) parent = tanker->getParent();
    param.parent = parent;
    param.tag = CreatureManager::kTagMonsterBullet;
    param.zOrder = -30;
    // The offset grows with the monster's scale, so the muzzle stays at the same spot of the
    // picture.
    param.offset = row->offset * getScale();
    BulletEmitter* emitter = CreatureManager::shareCreatureManager()->createBulletEmitter(param);
    if (emitter == nullptr) {
        gameLog(LML_WARNING, "GameMonster::initialized: create bulletEmitter faild");
        return;
    }
    // The map entry owns the emitter from here on; erasing it in stopFire or clearing the map
    // destroys it.
    m_emitters[emitterKey].reset(emitter);
}

void GameMonster::stopFire(int emitterKey)
{
    m_emitters.erase(emitterKey);
}

void GameMonster::updateBulletEmitterDir(BulletEmitter* emitter)
{
    if (emitter == nullptr) return;
    switch (emitter->getEmitterDirType()) {
    case 1: {
        SuperPlane* plane = CreatureManager::shareCreatureManager()->getMainRolePlane();
        if (plane == nullptr) {
            // Without a player's plane to aim at, the gun shoots straight down.
            emitter->setDirection(Vector2(0.f, -1.f));
            break;
        }
        const engine::Vec2 offset = emitter->getEmitterParam().offset;
        // The sign is turned because rotation runs clockwise and the formula below the other way.
        // At rotation 90 an offset of (0, -10) becomes (-10, 0).
        const float a = -getRotation() * Math::fDeg2Rad;
        const engine::Vec2 turned{offset.x * std::cos(a) - offset.y * std::sin(a),
                                  offset.x * std::sin(a) + offset.y * std::cos(a)};
        const engine::Vec2 muzzle = getWorldPosition() + turned;
        // Aims from the muzzle and not from the monster's centre, so a gun mounted to one side
        // still points at the plane.
        const engine::Vec2 to = plane->getWorldPosition() - muzzle;
        emitter->setDirection(Vector2(to.x, to.y).normalisedCopy());
        break;
    }
    case 2: {
        // This type shoots the way the monster faces, wherever the player is.
        const engine::Vec2 ahead = Math::ccpToVector(getRotation());
        emitter->setDirection(Vector2(ahead.x, ahead.y));
        break;
    }
    default:
        emitter->setDirection(Vector2(0.f, 0.f));
        break;
    }
}

// ---- heading and frame ----

void GameMonster::updateMonsterDir()
{
    const MonterPointInfo* point = getPointInfo();
    if (point == nullptr) return;
    // The settings are tried in a fixed order: facing the player, a set angle, the direction of
    // movement, the fixed heading. Without a plane to face, the present rotation stays.
    if (point->change) {
        if (SuperPlane* plane = CreatureManager::shareCreatureManager()->getMainRolePlane()) {
            setRotation(Math::ccpToAngle(plane->getWorldPosition() - getWorldPosition()));
        }
    } else if (point->angle > 0.f) {
        setRotation(point->angle);
    } else if (!point->rotate) {
        const engine::Vec2 moved = getPosition() - m_lastPosition;
        // A monster that stands still has no direction of movement, so it keeps its last heading.
        if (moved.length() > 0.f) {
            setRotation(Math::ccpToAngle(moved));
            m_lastPosition = getPosition();
        }
    } else {
        setRotation(kFixedHeading);
    }
}

void GameMonster::showHpBar()
{
    const float percent = static_cast<float>(getHpPercent());
    if (m_hpBarBack) m_hpBarBack->setVisible(true);
    if (m_hpBar) {
        m_hpBar->setVisible(true);
        m_hpBar->setPercentage(percent);
    }
}

void GameMonster::update(float dt)
{
    // Shows a monster whose wish was held back, once the effect stops hiding it. The base class is
    // called directly, as the stored wish is already right.
    if (m_wantsVisible && !wipeHidesMe()) DynamicSprite::setVisible(true);
    // Order matters: the heading first, since muzzle place and shooting direction follow from the
    // rotation, then each gun's direction, and only then its update.
    updateMonsterDir();
    for (auto& entry : m_emitters) {
        updateBulletEmitterDir(entry.second.get());
        entry.second->update(dt);
    }
    DynamicSprite::update(dt);
    if (m_ai) m_ai->update(dt);
    const MonterPointInfo* point = getPointInfo();
    // Refreshed each frame, so the small bar follows the hit points without hurt having to know
    // about it.
    if (point != nullptr && point->showHpSmall) showHpBar();
}

} // namespace Zephra
