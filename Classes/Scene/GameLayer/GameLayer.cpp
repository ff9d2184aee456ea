/*
 * Runs one battle: it builds the physics world, sprite batches, stage map and player's plane, then
 * advances them frame by frame until the layer leaves the screen. init needs the world and the
 * unit lists before any child is added, because addChild hands both on. Each update checks units,
 * updates children, runs fixed logic steps that scroll the map and fire what comes into view,
 * steps the physics and finally removes the dead. Events for bombs, boss health and revival arrive
 * only between listerEvent and UnlisterEvent. Leaving tears everything down in a fixed order, and
 * entering does not rebuild it.
 */
#include "Classes/Scene/GameLayer/GameLayer.h"

#include <algorithm>
#include <exception>

#include <box2d/box2d.h>

#include "Classes/Collision/GB2ShapeCache.h"
#include "Classes/Collision/GameContactFilter.h"
#include "Classes/Collision/GameContactListener.h"
#include "Classes/Collision/BulletIndex.h"
#include "Classes/Collision/PhysicsDebugDraw.h"
#include "Classes/CombineEffect/FullScreenBombEventArg.h"
#include "Classes/Config/ConfigureMgr.h"
#include "Classes/CreatureForVW/BossHpEventArg.h"
#include "Classes/CreatureForVW/SuperPlane.h"
#include "Classes/Progress/EquipmentManager.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/MusicManager.h"
#include "Classes/Progress/StageManager.h"
#include "Classes/Progress/UserCustomData.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/CreaturePoolManager.h"
#include "Classes/Scene/GameLayer/CustomSpriteBatchNode.h"
#include "Classes/Scene/GameLayer/GameArea.h"
#include "Classes/Scene/GameLayer/GameLayerHelp.h"
#include "Classes/Scene/GameLayer/MonsterTeam.h"
#include "Classes/Scene/GameLayer/RectangleLayer.h"
#include "Classes/Scene/Layer_MainScene/MainSceneLayer.h"
#include "Classes/Scene/GamePreloadManager.h"
#include "Classes/Support/GameLog.h"
#include "Classes/Support/TPLSingleton.h"
#include "Classes/Support/UnitCast.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/base/Random.h"
#include "engine/formats/TmxMapNode.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Touch.h"

namespace Zephra {

namespace {

constexpr const char* kFirstBattleKey = "ISXINSHOUFIRST";
// These keys name the layer's timers; unschedule and a later schedule find a timer by its key, so
// each needs its own.
constexpr const char* kRefreshKey = "GameLayer::initSceneCloud";
constexpr const char* kShowDirectKey = "GameLayer::showDirect";
constexpr const char* kSucceedKey = "GameLayer::sceneSucceed";
constexpr int kStageWithTips = 11;
constexpr const char* kGuidePicture = "goumaitili-jiemian3.png";
constexpr const char* kGuideHand = "yindaodonghua2.png";
constexpr const char* kGuideText = "首次出战，先熟悉下如何驾驶吧,使用手指滑动屏幕即可操作战机。";
constexpr float kPhysicsDebugRatio = 32.f;
constexpr float kBackgroundSpeed = 100.f;   // points/s of the far background tiles

engine::Size winSize()
{
    return engine::Director::getInstance()->getWinSize();
}

CConfigureMgr& config()
{
    return TPLSingleton<CConfigureMgr>::getSingleton();
}

// A whole number uniformly in [lo, hi] from the seeded generator.
int randomInt(int lo, int hi)
{
    // A range given the wrong way round still works. For 2 to 4 the span is 3, the remainder is 0
    // to 2 and the result 2 to 4.
    if (hi < lo) std::swap(lo, hi);
    const long span = static_cast<long>(hi) - lo + 1;
    return lo + static_cast<int>(engine::lrand48() % span);
}

// Units whose bodies must go before the world does.
void detachFromWorld(engine::Node* node)
{
    // Children go first, so units nested in batches or in other units are reached too. This has to
    // run while the world still exists, because a b2World frees its bodies with itself and a later
    // destroyB2Body would touch freed memory.
    for (engine::Node* child : node->getChildren()) detachFromWorld(child);
    if (auto* unit = dynamic_cast<CollisionSprite*>(node)) {
        unit->destroyB2Body();
        unit->setCollisionWorld(nullptr);
    }
    if (auto* batch = dynamic_cast<CustomSpriteBatchNode*>(node)) {
        // The batch also loses its pointers to the world and the unit lists, so removing its
        // children afterwards no longer reaches either of them.
        batch->setCollisionWorld(nullptr);
        batch->setLayerHelp(nullptr);
    }
}

// The shapes are read at start-up through the preload manager's hook; a
// battle started without them (tools, tests) reads them here once.
void ensureShapesLoaded()
{
    GB2ShapeCache* cache = GB2ShapeCache::sharedGB2ShapeCache();
    if (!cache->isEmpty()) return;
    for (const std::string& file : shareGamePreloadManager()->getFiles("Collision")) {
        cache->addShapesWithFile(file);
    }
}

} // namespace

GameLayer* GameLayer::create(int stageId)
{
    auto* layer = new GameLayer();
    if (layer->init(stageId)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

GameLayer::GameLayer() = default;

// After a normal exit most of this finds nothing left to do. It matters for a layer that never
// left the screen properly, such as one whose init failed. The children are removed in the body
// because the world and the lists are members, which go only after the body has run.
GameLayer::~GameLayer()
{
    if (m_listening) UnlisterEvent();
    CreatureManager::shareCreatureManager()->releaseCurrentGameLayer(this);
    // Children may outlive the layer (autorelease, actions): none may keep a
    // body in the world that dies with us.
    detachFromWorld(this);
    removeAllChildrenWithCleanup(true);
}

void GameLayer::createWorld()
{
    // There is no gravity; units move only as their own code or the scrolling moves them.
    m_world = std::make_unique<b2World>(b2Vec2(0.f, 0.f));
    m_contactListener = std::make_unique<GameContactListener>();
    m_contactFilter = std::make_unique<GameContactFilter>();
    // The world keeps bare pointers to the listener and the filter, so both have to stay alive as
    // long as it does.
    m_world->SetContactListener(m_contactListener.get());
    m_world->SetContactFilter(m_contactFilter.get());
    m_world->SetAllowSleeping(true);
    m_world->SetContinuousPhysics(true);
    m_bulletIndex = std::make_unique<BulletIndex>(m_world.get());
}

// Returns false when the base cannot start or the stage has no usable map; create then deletes the
// layer. A missing batch picture or a failed plane is only logged and the battle starts without
// it.
bool GameLayer::init(int stageId)
{
    if (!engine::Layer::init()) return false;
    m_stageId = stageId;
    if (stageId == kStageWithTips) {
        m_shieldTipPending = true;
        m_bombTipPending = true;
    }
    // Counted against removeUnUsedResource: one such call has to follow for each preload, from the
    // refusal below or from onExitTransitionDidStart.
    shareGamePreloadManager()->preloadUsedResource();
    ensureShapesLoaded();

    setTouchEnabled(true);
    createWorld();
    const Display& display = config().getDisplay();
    if (display.ShowCollision) m_debugDraw = std::make_unique<PhysicsDebugDraw>(kPhysicsDebugRatio);

    // Made before the batches, because addChild passes m_help on to each of them.
    m_help = std::make_unique<GameLayerHelp>();

    struct BatchRow {
        std::string picture;
        int z;
        int tag;
        bool additive;
    };
    // Both bullet batches use the same picture but stay separate, so that player and monster
    // bullets get their own depth and their own tag. The tag is how later code finds a batch.
    const BatchRow batches[] = {
        {"hit.jpg", kZHitEffectBatch, CreatureManager::kTagHitEffectBatch, true},
        {display.DropItemPicture, CreatureManager::kZDrop, CreatureManager::kTagDropBatch, false},
        {display.BulletPicture, CreatureManager::kZPlaneBulletBatch, CreatureManager::kTagPlaneBulletBatch, false},
        {display.BulletPicture, CreatureManager::kZMonsterBulletBatch, CreatureManager::kTagMonsterBulletBatch, false},
    };
    for (const BatchRow& row : batches) {
        CustomSpriteBatchNode* batch = CustomSpriteBatchNode::create(row.picture, CreatureManager::kBatchCapacity);
        if (batch == nullptr) {
            gameLog(LML_ERROR, "GameLayer::init: batch picture '%s' cannot be read", row.picture.c_str());
            continue;
        }
        if (row.additive) batch->setBlendFunc(engine::BlendFunc::additive());
        addChild(batch, row.z, row.tag);
    }

    // This may be an override and has no result, so success is read from m_tileMap. It also comes
    // before initSceneCloud, which takes its pictures and ranges from the stage row stored here.
    initBackground();
    if (m_tileMap == nullptr) {
        // Refused: the scene manager goes back to the stage selection. Keep
        // the preload count balanced.
        shareGamePreloadManager()->removeUnUsedResource();
        return false;
    }
    initSceneCloud();
    initStatePlane();

    const engine::Size win = winSize();
    CreatureManager* creatures = CreatureManager::shareCreatureManager();
    // Units may go 40 points past each edge before they count as gone: on a 480 x 800 screen x
    // runs from -40 to 520 and y from -40 to 840. The bomb area is exactly the screen.
    creatures->setValidRect(engine::Rect(-40.f, -40.f, win.width + 80.f, win.height + 80.f));
    creatures->setBombRect(engine::Rect(0.f, 0.f, win.width, win.height));
    creatures->setBombScale(1.f);

    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    if (defaults->getBoolForKey(kFirstBattleKey, true)) {
        // The flag is stored when the timer starts, not when the guide appears, so the guide is
        // scheduled only for the first battle.
        defaults->setBoolForKey(kFirstBattleKey, false);
        scheduleOnce([this](float dt) { showDirect(dt); }, kShowDirectKey, 3.f);
    }
    return true;
}

// ---- set-up ----

void GameLayer::initBackground()
{
    const glCfg* cfg = nullptr;
    try {
        // The lookup may throw for an unknown stage; that is treated like a null row, and
        // m_tileMap stays null.
        cfg = config().getGameLvCfg(m_stageId);
    } catch (const std::exception&) {
        cfg = nullptr;
    }
    if (cfg == nullptr) {
        gameLog(LML_ERROR, "sceneId(%d),not config", m_stageId);
        return;
    }
    loadStageMap(cfg);
}

// Makes the map and collects what lies on it. Without a map file it fails; missing object groups
// and preload errors only cost the matching content and leave a log line.
bool GameLayer::loadStageMap(const glCfg* cfg)
{
    m_sceneCfg = cfg;
    if (cfg == nullptr || cfg->mapFile.empty()) {
        gameLog(LML_ERROR, "sceneId(%d),can not find the scene name(GameLayer::initBackground)", m_stageId);
        return false;
    }
    engine::TmxMapNode* map = engine::TmxMapNode::create(cfg->mapFile);
    if (map == nullptr) {
        gameLog(LML_ERROR, "sceneId(%d),can not find the scene name(GameLayer::initBackground)", m_stageId);
        return false;
    }
    m_tileMap = map;
    addChild(map, kZMap, kTagMap);
    // Height in points, from which movingScene works out where the map stops: 150 rows of 32
    // points give 4800.
    m_mapHeight = map->getMapSize().height * map->getTileSize().height;
    m_rollSpeed = static_cast<float>(cfg->rollSpeed);

    if (const engine::TmxObjectGroup* monsters = map->getObjectGroup("Monster")) {
        TileMapData::getMonsterObjectGroupData(monsters, m_monsterPoints);
    } else {
        gameLog(LML_WARNING, "objectGroup named(Monster) is not exited");
    }
    if (const engine::TmxObjectGroup* effects = map->getObjectGroup("SceneEffect")) {
        TileMapData::getSceneEffectFromObjectGroup(effects, m_sceneEffectPoints);
    } else {
        gameLog(LML_WARNING, "objectGroup named(SceneEffect) is not exited");
    }
    try {
        TileMapData::preloadMonster(m_monsterPoints);
        TileMapData::preloadSceneEffect(m_sceneEffectPoints);
    } catch (const std::exception& e) {
        gameLog(LML_ERROR, "GameLayer: stage %d preload: %s", m_stageId, e.what());
    }
    if (map->getObjectGroup("Areas") == nullptr) {
        gameLog(LML_WARNING, "objectGroup named(Areas) is not exited");
    } else {
        // GameArea asks the layer for its map, so m_tileMap has to be set by now. If it refuses,
        // the pointer goes back to null, which logicSmoothUpdate takes as a stage without areas.
        m_area = std::make_unique<GameArea>();
        if (!m_area->initGameArea(this)) m_area.reset();
    }
    return true;
}

// Used for the first plane and again by displayRevive, so everything the plane starts with, skills
// and wingmen included, is set up here. On failure m_plane is null and the map does not scroll.
void GameLayer::initStatePlane()
{
    CreatureManager* creatures = CreatureManager::shareCreatureManager();
    SuperPlane* plane = creatures->createSupperPlane(this, engine::Vec2(0.f, 80.f));
    if (plane == nullptr) {
        gameLog(LML_ERROR, "GameLayer::initStatePlane: the player's plane cannot be made");
        m_plane = nullptr;
        return;
    }
    m_plane = plane;
    plane->playSkill(config().getDisplay().Welter);

    const int wing = EquipmentManager::getSingleton().getMainWing();
    struct WingRow {
        int type;
        const char* picture;
        int skillA;
        int skillB;
    };
    static const WingRow kWings[] = {
        {5, "mainPlane1.png", 1002, 15004},
        {6, "mainPlane3.png", 1003, 15005},
        {7, "mainPlane2.png", 1004, 15006},
        {8, "mainPlane4.png", 1005, 15007},
    };
    // At most one row matches, since the types differ. A wing type other than 5 to 8 adds neither
    // skills nor wingmen.
    for (const WingRow& row : kWings) {
        if (row.type != wing) continue;
        gameLog(LML_INFO, "EquipmentManager::getSingleton().getMainWing()=%d", wing);
        plane->playSkill(row.skillA);
        plane->playSkill(row.skillB);
        // The positions are relative to the plane, so the pair moves with it as its children. A
        // picture that cannot be loaded skips that wingman.
        for (const engine::Vec2& at : {engine::Vec2(125.f, 30.f), engine::Vec2(-40.f, 30.f)}) {
            engine::Sprite* wingman = engine::Sprite::createWithFileOrFrame(row.picture);
            if (wingman == nullptr) continue;
            wingman->setScale(0.7f);
            wingman->setPosition(at);
            plane->addChild(wingman, CreatureManager::kZPlane, CreatureManager::kTagPlane);
        }
    }
}

// Runs once from init and then again from the refresh timer. The background tiles and the cloud
// are made once and kept, while nebula, meteor and planet are replaced by new sprites. A stage
// without a cloud picture gets none of this scenery.
void GameLayer::initSceneCloud()
{
    m_refreshPending = false;
    if (m_sceneCfg == nullptr || m_sceneCfg->cloudPicture.empty()) return;
    const engine::Size win = winSize();
    const float w = win.width;
    const float h = win.height;

    if (m_backgroundA == nullptr) {
        static const char* const kBackgrounds[] = {"t1/t3_1.jpg", "t1/t1_1.jpg", "t1/t2_1.jpg"};
        // The second addition and remainder keep the index at 0 to 2 even for a negative id: -1
        // gives -1, then 2, then 2. Stage 11 also gives 2.
        const char* picture = kBackgrounds[((m_stageId % 3) + 3) % 3];
        m_backgroundA = engine::Sprite::createWithFileOrFrame(picture);
        m_backgroundB = engine::Sprite::createWithFileOrFrame(picture);
        if (m_backgroundA != nullptr && m_backgroundB != nullptr) {
            // The centres start 800 apart, the same distance movingScene uses when it puts one
            // tile above the other.
            m_backgroundA->setPosition(240.f, 400.f);
            m_backgroundB->setPosition(240.f, 1200.f);
            addChild(m_backgroundA, kZBackground, kTagBackgroundA);
            addChild(m_backgroundB, kZBackground, kTagBackgroundB);
        } else {
            // The tiles work only as a pair, so one failure drops both, and the next refresh tries
            // again.
            m_backgroundA = m_backgroundB = nullptr;
        }
    }

    if (m_cloud == nullptr) {
        m_cloud = engine::Sprite::createWithFileOrFrame(m_sceneCfg->cloudPicture);
        if (m_cloud != nullptr) addChild(m_cloud, kZCloud, kTagCloud);
    }
    if (m_cloud != nullptr) {
        m_cloud->setVisible(true);
        m_cloud->setRotation(engine::random01() < 0.5f ? 0.f : 180.f);
        m_cloud->setScaleX(engine::random01() < 0.5f ? 1.f : -1.f);
        m_cloud->setScaleY(engine::random01() < 0.5f ? 1.f : -1.f);
        // The cloud starts with its centre half a screen above the top edge: at y 1200 on a screen
        // 800 high.
        m_cloud->setPosition(w / 2.f, 1.5f * h);
        const float lo = static_cast<float>(m_sceneCfg->opacity.min);
        const float hi = static_cast<float>(m_sceneCfg->opacity.max);
        // The configured opacity is a fraction. With 0.4 to 0.8 and a random 0.5 the result is 255
        // x 0.6 = 153. The clamp keeps a range outside 0 to 1 from overflowing the eight-bit
        // value.
        const float opacity = std::clamp(255.f * (lo + (hi - lo) * engine::random01()), 0.f, 255.f);
        m_cloud->setOpacity(static_cast<uint8_t>(opacity));
        // Nebula, meteor and planet take their speed from this value too, at a third of it.
        m_cloudSpeed = randomInt(m_sceneCfg->cloudSpeed.min, m_sceneCfg->cloudSpeed.max);
    }

    // Nebula, meteor and planet: a new one whenever the old one is gone or
    // has sunk to the bottom.
    struct Decoration {
        // A reference to the layer's own pointer, so setting it through the table changes the
        // member.
        engine::Sprite*& sprite;
        int tag;
        const char* const* pictures;
        int count;
        float xSpread;
        float ySpread;
        float xBase;
    };
    static const char* const kNebulae[] = {"xingxi1.png", "xingxi2.png", "xingxi3.png"};
    static const char* const kMeteors[] = {"yunshi1.png", "yunshi2.png", "yunshi3.png"};
    static const char* const kPlanets[] = {"xingqiu1.png", "xingqiu2.png", "xingqiu3.png", "xingqiu4.png"};
    Decoration decorations[] = {
        {m_nebula, kTagNebula, kNebulae, 3, w, h / 2.f, w / 2.f},
        {m_meteor, kTagMeteor, kMeteors, 3, w, h, 0.f},
        {m_planet, kTagPlanet, kPlanets, 4, w, h, 0.f},
    };
    for (Decoration& d : decorations) {
        // A decoration still above y 0 stays. One at or below 0 is replaced even though it has not
        // yet reached the lower limit at which movingScene would remove it.
        if (d.sprite != nullptr && d.sprite->getPositionY() > 0.f) continue;
        const char* picture = d.pictures[randomInt(0, d.count - 1)];
        const float rotation = engine::random01() * 180.f;
        const float r1 = engine::random01();
        const float r2 = engine::random01();
        if (d.sprite != nullptr) {
            d.sprite->removeFromParentAndCleanup(true);
            d.sprite = nullptr;
        }
        engine::Sprite* sprite = engine::Sprite::createWithFileOrFrame(picture);
        if (sprite == nullptr) continue;
        sprite->setRotation(rotation);
        // On a 480 x 800 screen a nebula starts at x 240 to 720 and y 800 to 1200, a meteor or
        // planet at x 0 to 480 and y 800 to 1600.
        sprite->setPosition(d.xBase + r1 * d.xSpread, h + r2 * d.ySpread);
        sprite->setVisible(true);
        addChild(sprite, kZBackground, d.tag);
        d.sprite = sprite;
    }
}

void GameLayer::requestDecorationRefresh()
{
    if (m_sceneCfg == nullptr) return;
    const float lo = static_cast<float>(m_sceneCfg->refreshDelay.min);
    const float hi = static_cast<float>(m_sceneCfg->refreshDelay.max);
    // With delays of 2 to 6 seconds and a random 0.25 the wait is 3 seconds; a negative result
    // means no wait.
    const float delay = std::max(0.f, lo + (hi - lo) * engine::random01());
    // One refresh at most: a new request only replaces the delay.
    unschedule(kRefreshKey);
    m_refreshPending = true;
    scheduleOnce([this](float) { initSceneCloud(); }, kRefreshKey, delay);
}

// ---- entry and exit ----

void GameLayer::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    StageManager::getSingleton().setCurrentStageId(m_stageId);
    // From here on update runs each frame, so the layer is also made the current one and its
    // observers are added.
    scheduleUpdate();
    CreatureManager::shareCreatureManager()->setCurrentGameLayer(this);
    listerEvent();
    const Display& display = config().getDisplay();
    if (display.DebugData && m_debugLabels.empty()) {
        const engine::Size win = winSize();
        for (int i = 0; i < 6; ++i) {
            engine::Label* label = engine::Label::create("", "Arial", 20.f);
            if (label == nullptr) continue;
            label->setPosition(win.width - 100.f, win.height - 20.f - 30.f * static_cast<float>(i));
            addChild(label, 0, kTagDebugLabel);
            m_debugLabels.push_back(label);
        }
        // The texts of labels 2 and 5 are set only here; refreshDebugData rewrites the other four.
        // If even one label could not be made, all of them stay blank.
        if (m_debugLabels.size() == 6) {
            m_debugLabels[2]->setString("Attack : " + std::to_string(CreatureManager::shareCreatureManager()->getPlaneAttack()));
            m_debugLabels[5]->setString("CurrentStageID : " + std::to_string(StageManager::getSingleton().getCurrentStageId()));
        }
    }
    if (m_sceneCfg != nullptr) {
        MusicManager* music = shareMusicManager();
        // Music already playing under the stage's id goes on without a restart.
        if (music != nullptr &&
            !(music->isSceneBackgroudMusicPlaying() && music->getCurrentBackgroundMusicId() == m_sceneCfg->musicId)) {
            music->playMusic(m_sceneCfg->musicId);
        }
    }
}

// Ends the battle for good. The order matters: updates stop first, bodies leave the world before
// the world goes, and the preload count is balanced last. The world, lists and children are not
// made again on a later entry, so a new battle needs a new layer.
void GameLayer::onExitTransitionDidStart()
{
    unscheduleUpdate();
    unschedule(kRefreshKey);
    m_refreshPending = false;
    engine::Layer::onExitTransitionDidStart();
    detachFromWorld(this);
    removeAllChildrenWithCleanup(true);
    // These pointers do not keep their nodes alive; with the children removed they must not be
    // used again.
    m_tileMap = nullptr;
    m_plane = nullptr;
    m_backgroundA = m_backgroundB = m_cloud = m_nebula = m_meteor = m_planet = nullptr;
    m_debugLabels.clear();
    m_area.reset();
    m_monsterTeams.clear();
    // The index works on the world and the world uses the listener and the filter, so they go in
    // that order.
    m_bulletIndex.reset();
    m_world.reset();
    m_contactListener.reset();
    m_contactFilter.reset();
    m_debugDraw.reset();
    // The bomb and boss handlers read m_help, so the observers are removed before it is.
    UnlisterEvent();
    CreatureManager::shareCreatureManager()->releaseCurrentGameLayer(this);
    m_help.reset();
    StageManager::getSingleton().setCurrentStageId(-1);
    m_logicAccumulator = 0.f;
    CreaturePoolManager::shareCreaturePoolManager()->removeAllBullet();
    shareGamePreloadManager()->removeUnUsedResource();
}

void GameLayer::listerEvent()
{
    // A second call does nothing, so each event reaches its handler once. The handlers hold a bare
    // this, which is why the observers have to go before the layer does.
    if (m_listening) return;
    m_listening = true;
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, kEventFullScreenBomb, [this](engine::Ref* event) { fullScreenExplode(event); });
    centre->addObserver(this, kEventBossHp, [this](engine::Ref* event) { bossDied(event); });
    centre->addObserver(this, kEventHeroRevive, [this](engine::Ref* event) { displayRevive(event); });
}

void GameLayer::UnlisterEvent()
{
    m_listening = false;
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->removeObserver(this, kEventFullScreenBomb);
    centre->removeObserver(this, kEventBossHp);
    centre->removeObserver(this, kEventHeroRevive);
}

// ---- the frame ----

bool GameLayer::beginChildWalk(const char* function, int line)
{
    if (m_iterating) {
        reportNestedChildWalk(__FILE__, function, line);
        return false;
    }
    m_iterating = true;
    return true;
}

void GameLayer::update(float dt)
{
    if (m_tileMap != nullptr && m_stageId == kStageWithTips && (m_shieldTipPending || m_bombTipPending)) {
        engine::Node* hud = getParent() ? getParent()->getChildByTag(kTagHud) : nullptr;
        const float y = m_tileMap->getPositionY();
        // The map's y falls as it scrolls, so these tips come after 1200 and 3200 points of
        // travel. Each flag is cleared before its call, so a tip is asked for once.
        if (m_shieldTipPending && y < -1200.f) {
            m_shieldTipPending = false;
            showHudTip(hud, true);
        }
        if (m_bombTipPending && y < -3200.f) {
            m_bombTipPending = false;
            showHudTip(hud, false);
        }
    }
    checkAllCreatureValid();
    updateSpriteInScene(dt);
    const float step = config().getDisplay().IterationInterval;
    if (step > 0.f) {
        m_logicAccumulator += dt;
        // The logic runs in equal steps whatever the frame rate. With a step of 0.02 a frame of
        // 0.05 runs two steps and carries about 0.01 over to the next frame. A step of 0 or less
        // turns the logic off, scrolling included.
        while (m_logicAccumulator >= step) {
            logicSmoothUpdate(step);
            m_logicAccumulator -= step;
        }
    }
    stepPhysics(dt);
    handleUnvalidSprite();
    refreshDebugData();
}

void GameLayer::stepPhysics(float dt)
{
    // One velocity and one position iteration per frame. The bullet index runs after the step,
    // when the bodies have their new positions.
    if (m_world) m_world->Step(dt, 1, 1);
    if (m_bulletIndex) m_bulletIndex->collide();
}

// The walk only collects the units that are out of bounds; they fade out afterwards, so the walk
// is over before anything can be removed. Batches test their own children, except the hit-effect
// batch, which is left alone.
void GameLayer::checkAllCreatureValid()
{
    const engine::Rect valid = CreatureManager::shareCreatureManager()->getValidRect();
    const bool guarded = beginChildWalk(__func__, __LINE__);
    engine::RefVector<engine::Node> children = copyChildren();
    engine::RefVector<UnitSprite> gone;
    for (engine::Node* child : children) {
        if (auto* batch = unitCast<CustomSpriteBatchNode>(child)) {
            if (batch->getTag() != CreatureManager::kTagHitEffectBatch) batch->checkChildValid(valid);
        } else if (auto* unit = unitCast<UnitSprite>(child)) {
            if (!unit->checkSpriteValid(valid)) gone.pushBack(unit);
        }
    }
    if (guarded) endChildWalk();
    for (UnitSprite* unit : gone) {
        // Fading one unit may already have taken another off the layer, so the parent is checked
        // again.
        if (unit->getParent() == this) unit->fadeOut(unit);
    }
}

void GameLayer::updateSpriteInScene(float dt)
{
    const bool guarded = beginChildWalk(__func__, __LINE__);
    engine::RefVector<engine::Node> children = copyChildren();
    for (engine::Node* child : children) {
        // An earlier child's update may have removed this one, and the copy would still list it.
        // The batches pass the call on to their own children.
        if (child->getParent() == this) child->update(dt);
    }
    if (guarded) endChildWalk();
}

// Runs after the physics step because Box2D does not allow bodies to be destroyed while the world
// is stepping.
void GameLayer::handleUnvalidSprite()
{
    const bool guarded = beginChildWalk(__func__, __LINE__);
    engine::RefVector<CollisionSprite> dead = CollisionSprite::collectInactiveChildren(this);
    if (guarded) endChildWalk();
    for (CollisionSprite* unit : dead) {
        // Read before destroyWithExplode, after which the unit may no longer be usable.
        const bool isPlane = unit->getCollisionSpriteType() == CST_PLANE;
        unit->destroyWithExplode();
        if (isPlane) mainRoleIsDied();
    }
}

// Monster teams go on without a plane, but scrolling and everything it fires wait for one. The map
// moves first, so the checks after it see the position of this very step.
void GameLayer::logicSmoothUpdate(float step)
{
    updateMonsterTeams(step);
    if (m_plane == nullptr) return;
    movingScene(step);
    checkFireMonsterTeam();
    checkFireSceneEffect();
    if (m_area) m_area->update(step);
}

void GameLayer::updateMonsterTeams(float step)
{
    // A copy, because finished teams leave the real list during the loop. A team added meanwhile
    // gets its first update in the next step.
    engine::RefVector<MonsterTeam> teams = m_monsterTeams;
    for (MonsterTeam* team : teams) {
        team->update(step);
        if (!team->IsValid()) m_monsterTeams.eraseObject(team);
    }
}

// Moves the scenery and then the map. The scenery goes on sinking while the map is stopped; only
// the second half depends on m_sceneCanRoll.
void GameLayer::movingScene(float step)
{
    const engine::Size win = winSize();
    const float w = win.width;
    const float h = win.height;

    if (m_backgroundA != nullptr && m_backgroundB != nullptr) {
        // With h 800 a tile whose centre is at -400 or lower goes 800 above the other: A at -400
        // and B at 400 puts A at 1200. This comes before both are moved by the same amount, so the
        // gap stays 800.
        if (m_backgroundA->getPositionY() <= -h / 2.f) {
            m_backgroundA->setPosition(w / 2.f, m_backgroundB->getPositionY() + 800.f);
        }
        if (m_backgroundB->getPositionY() <= -h / 2.f) {
            m_backgroundB->setPosition(w / 2.f, m_backgroundA->getPositionY() + 800.f);
        }
        m_backgroundA->setPositionY(m_backgroundA->getPositionY() - kBackgroundSpeed * step);
        m_backgroundB->setPositionY(m_backgroundB->getPositionY() - kBackgroundSpeed * step);
    }
    if (m_cloud != nullptr && m_cloud->isVisible()) {
        m_cloud->setPositionY(m_cloud->getPositionY() - static_cast<float>(m_cloudSpeed) * step);
        if (m_cloud->getPositionY() <= -h / 2.f) {
            // A hidden cloud is no longer moved, so it asks for a refresh just once. The sprite is
            // kept and shown again by initSceneCloud.
            m_cloud->setVisible(false);
            requestDecorationRefresh();
        }
    }
    struct Sinking {
        engine::Sprite*& sprite;
        float bottom;
    };
    // On a screen 800 high the limits are about -533 for nebula and meteor and -600 for the
    // planet.
    Sinking sinking[] = {{m_nebula, -2.f * h / 3.f}, {m_meteor, -2.f * h / 3.f}, {m_planet, -3.f * h / 4.f}};
    for (Sinking& s : sinking) {
        if (s.sprite == nullptr) continue;
        s.sprite->setPositionY(s.sprite->getPositionY() - static_cast<float>(m_cloudSpeed) * step / 3.f);
        if (s.sprite->getPositionY() <= s.bottom) {
            s.sprite->removeFromParentAndCleanup(true);
            s.sprite = nullptr;
            requestDecorationRefresh();
        }
    }

    if (!m_sceneCanRoll || m_tileMap == nullptr) return;
    // The speed at the start of the step is kept for the distance below. When the new speed is 0
    // or less the map stops at once, without the rest of this step's travel.
    const float s = m_rollSpeed;
    m_rollSpeed = s + m_acceleration * step;
    if (m_rollSpeed <= 0.f) {
        stopRollScene();
        return;
    }
    const float recordSpeed = getRollSpeed();
    if (m_rollSpeed >= recordSpeed) {
        // Speeding up ends at the stage's own speed, never beyond it.
        m_rollSpeed = recordSpeed;
        setAcceleration(0.f);
    }
    // Distance under constant acceleration: speed 100, acceleration -25 and a step of 0.02 give 2
    // - 0.005 = 1.995 points. If the speed has just been capped, the acceleration is 0 by now.
    const float d = s * step + m_acceleration * step * step / 2.f;
    const float y = m_tileMap->getPositionY();
    const float lowest = h - m_mapHeight;
    // The map stops when its top edge meets the top of the screen. With a height of 4800 and h 800
    // the limit is -4000, so from -3999 a move of 2 becomes 1. The inner min keeps a map shorter
    // than the screen where it is instead of lifting it.
    const float newY = std::max(y - d, std::min(lowest, y));
    const float travel = y - newY;
    m_tileMap->setPositionY(newY);
    if (travel == 0.f) return;

    // Units, drops and monster teams are offered the distance really travelled, not the planned
    // one, so they stay in place on the map at its end too. The bullet batches are left out and do
    // not ride along.
    const engine::Vec2 offset(0.f, -travel);
    const bool guarded = beginChildWalk(__func__, __LINE__);
    engine::RefVector<engine::Node> children = copyChildren();
    for (engine::Node* child : children) {
        if (auto* unit = dynamic_cast<UnitSprite*>(child)) {
            unit->moveSprite(offset);
        } else if (child->getTag() == CreatureManager::kTagDropBatch) {
            if (auto* drops = dynamic_cast<CustomSpriteBatchNode*>(child)) drops->moveChildren(offset);
        }
    }
    if (guarded) endChildWalk();
    for (MonsterTeam* team : m_monsterTeams) team->moveSprite(offset);
}

// Points fire from 10 points above the screen's top edge. With a scroll of 1000 and h 800, a point
// at 1810 fires and one at 1000 is dropped unfired.
void GameLayer::checkFireMonsterTeam()
{
    if (m_tileMap == nullptr) return;
    const float mapY = m_tileMap->getPositionY();
    const float scroll = -mapY;
    const float h = winSize().height;
    std::vector<MonterPointInfo> toFire;
    for (auto it = m_monsterPoints.begin(); it != m_monsterPoints.end();) {
        if (it->position.y <= scroll) {
            it = m_monsterPoints.erase(it);
        } else if (it->position.y <= scroll + h + 10.f && !it->isTrigger) {
            toFire.push_back(*it);
            it = m_monsterPoints.erase(it);
        } else {
            ++it;
        }
    }
    // Teams are made only after the list is finished with, so code reached from here may change
    // m_monsterPoints.
    for (const MonterPointInfo& point : toFire) createMonsterTeamInMap(point);
}

void GameLayer::checkFireSceneEffect()
{
    if (m_tileMap == nullptr) return;
    const float scroll = -m_tileMap->getPositionY();
    const float h = winSize().height;
    std::vector<SceneEffectInfo> toFire;
    for (auto it = m_sceneEffectPoints.begin(); it != m_sceneEffectPoints.end();) {
        // The same window as for monster teams, but with no points that wait for a trigger.
        if (it->position.y <= scroll) {
            it = m_sceneEffectPoints.erase(it);
        } else if (it->position.y <= scroll + h + 10.f) {
            toFire.push_back(*it);
            it = m_sceneEffectPoints.erase(it);
        } else {
            ++it;
        }
    }
    for (const SceneEffectInfo& point : toFire) createSceneEffectInMap(point);
}

// Fires each remaining point of that name, wherever it lies and whether or not it is marked
// isTrigger. A point already fired or passed is off the list, so an unknown or used name does
// nothing.
void GameLayer::triggerMonsterTeamInMap(const std::string& name)
{
    std::vector<MonterPointInfo> toFire;
    for (auto it = m_monsterPoints.begin(); it != m_monsterPoints.end();) {
        if (it->name == name) {
            toFire.push_back(*it);
            it = m_monsterPoints.erase(it);
        } else {
            ++it;
        }
    }
    for (const MonterPointInfo& point : toFire) createMonsterTeamInMap(point);
}

void GameLayer::createMonsterTeamInMap(const MonterPointInfo& point)
{
    const float mapY = m_tileMap ? m_tileMap->getPositionY() : 0.f;
    // Map to layer coordinates: with the map at y -1000 a point at 1800 comes out at 800. Only y
    // changes, because the map scrolls only up and down.
    const engine::Vec2 at(point.position.x, mapY + point.position.y);
    __MonsterTeamPara para;
    para.teamId = point.teamId;
    MonsterTeam* team = CreatureManager::shareCreatureManager()->createMonsterTeam(this, at, para);
    if (team == nullptr) {
        gameLog(LML_WARNING, "GameLayer::createMonsterTeamInMap faild");
        return;
    }
    team->setMonsterTeamPointInfo(point);
    // Being in this list is what gets the team updated and scrolled; updateMonsterTeams takes it
    // out once it is no longer valid.
    m_monsterTeams.pushBack(team);
}

void GameLayer::createSceneEffectInMap(const SceneEffectInfo& point)
{
    const float mapY = m_tileMap ? m_tileMap->getPositionY() : 0.f;
    __SceneEffectPara para;
    para.effectId = point.effectId;
    CreatureManager::shareCreatureManager()->createSceneEffect(this, engine::Vec2(point.position.x, mapY + point.position.y),
                                                               para);
}

// ---- scrolling control ----

float GameLayer::getRollSpeed() const
{
    return m_sceneCfg ? static_cast<float>(m_sceneCfg->rollSpeed) : 0.f;
}

void GameLayer::stopRollScene()
{
    // The acceleration is left as it was. Since the speed is now 0, startRollScene alone does not
    // get the map moving; that takes a setAcceleration above 0.
    m_sceneCanRoll = false;
    m_rollSpeed = 0.f;
}

void GameLayer::startRollScene()
{
    m_sceneCanRoll = true;
}

void GameLayer::setAcceleration(float acceleration)
{
    m_acceleration = acceleration;
    // Setting an acceleration also lets a stopped map roll again, so a positive value speeds it up
    // from 0.
    startRollScene();
}

// ---- children ----

void GameLayer::addChild(engine::Node* child, int localZOrder, int tag)
{
    if (auto* unit = dynamic_cast<CollisionSprite*>(child)) unit->setCollisionWorld(m_world.get());
    if (auto* batch = dynamic_cast<CustomSpriteBatchNode*>(child)) {
        batch->setCollisionWorld(m_world.get());
        batch->setLayerHelp(m_help.get());
    }
    engine::Layer::addChild(child, localZOrder, tag);
    // A monster is listed only once it really hangs on this layer. Bombs and the boss's death
    // reach monsters through this list alone, so the tag has to be right.
    if (tag == CreatureManager::kTagMonster && m_help && child->getParent() == this) {
        if (auto* monster = dynamic_cast<CollisionSprite*>(child)) m_help->addMosnter(monster);
    }
}

void GameLayer::removeChild(engine::Node* child, bool cleanup)
{
    // Taken off the list before the base call, which may free the child.
    if (child != nullptr && child->getTag() == CreatureManager::kTagMonster && m_help) {
        if (auto* monster = dynamic_cast<CollisionSprite*>(child)) m_help->removeMonster(monster);
    }
    // Covers a plane removed from outside; the other methods take a null m_plane as "no plane".
    if (child == m_plane) m_plane = nullptr;
    engine::Layer::removeChild(child, cleanup);
}

// ---- battle events ----

void GameLayer::fullScreenExplode(engine::Ref* event)
{
    if (auto* bomb = dynamic_cast<CFullScreenBombEventArg*>(event)) fullScreenExplode(bomb->getDamage());
}

void GameLayer::fullScreenExplode(int damage)
{
    if (!m_help) return;
    // Snapshots: destroy() and hurt() change the very lists we walk.
    const engine::RefVector<CollisionSprite> bullets = m_help->getMonsterBullets();
    for (CollisionSprite* bullet : bullets) bullet->destroy(bullet);
    // Taken after the bullets are gone, so it shows the monsters as they are then. Those that are
    // not DynamicSprites take no damage.
    const engine::RefVector<CollisionSprite> monsters = m_help->getMonsters();
    for (CollisionSprite* monster : monsters) {
        if (auto* unit = dynamic_cast<DynamicSprite*>(monster)) unit->hurt(damage);
    }
}

// Acts only on a health event at 0 or below. The units are merely made inactive here, and
// handleUnvalidSprite explodes inactive monsters at the end of a frame. This does not end the
// battle; triggerBossDied does that.
void GameLayer::bossDied(engine::Ref* event)
{
    auto* hp = dynamic_cast<CBossHpEventArg*>(event);
    if (hp == nullptr || hp->getHpRatio() > 0.f || !m_help) return;
    const engine::RefVector<CollisionSprite> bullets = m_help->getMonsterBullets();
    for (CollisionSprite* bullet : bullets) bullet->deActive();
    const engine::RefVector<CollisionSprite> monsters = m_help->getMonsters();
    for (CollisionSprite* monster : monsters) monster->deActive();
}

void GameLayer::displayRevive(engine::Ref* /*event*/)
{
    CHero& hero = CHero::getSingleton();
    // With one life left the revival works and leaves 0; the next event then ends here.
    if (hero.GetInt(HeroProperty::Life) < 1) {
        gameLog(LML_INFO, "no have life");
        return;
    }
    hero.AddInt(HeroProperty::Life, -1);
    initStatePlane();
}

void GameLayer::mainRoleIsDied()
{
    // Cleared before the event goes out, so an observer that revives the player during the post
    // does not have its new plane wiped out.
    m_plane = nullptr;
    engine::NotificationCenter::getInstance()->postNotification(kEventMainPlaneDie);
}

void GameLayer::triggerBossDied()
{
    // Leaves five seconds before the stage is reported as finished; the map rolls on until then.
    scheduleOnce([this](float dt) { sceneSucceed(dt); }, kSucceedKey, 5.f);
}

void GameLayer::sceneSucceed(float /*dt*/)
{
    stopRollScene();
    StageManager::getSingleton().RequestFinshGame(m_stageId);
}

// ---- guide, tips, debug ----

void GameLayer::showHudTip(engine::Node* hud, bool shield)
{
    // A null hud, or one of another type, gives null here, and the tip is dropped without a
    // message.
    auto* mainScene = dynamic_cast<MainSceneLayer*>(hud);
    if (mainScene == nullptr) return;
    if (shield) {
        mainScene->showDirectHudun(0.f);
    } else {
        mainScene->showDirectZhadan(0.f);
    }
}

// Pauses the battle and lays the steering guide over the plane's present position. The area is
// centred on the plane: a picture of 200 x 100 gives 160 x 80, and one that cannot be read leaves
// 100 x 100.
void GameLayer::showDirect(float /*dt*/)
{
    // No plane, nothing to steer.
    if (m_plane == nullptr) return;
    CreatureManager::shareCreatureManager()->pauseGameLayer();
    const engine::Vec2 at = m_plane->getPosition();
    engine::Size box(100.f, 100.f);
    if (engine::Sprite* measure = engine::Sprite::createWithFileOrFrame(kGuidePicture)) {
        box = measure->getContentSize() * 0.8f;
    }
    const engine::Rect rect(at.x - box.width / 2.f, at.y - box.height / 2.f, box.width, box.height);
    RectangleLayer* guide = RectangleLayer::create(kGuidePicture, at, rect, true, kGuideText);
    if (guide == nullptr) {
        // Without the guide layer nothing would be on screen to end the pause, so it is lifted
        // here.
        CreatureManager::shareCreatureManager()->resumeGameLayer();
        return;
    }
    addChild(guide, kZGuide, kTagGuide);
    if (engine::Sprite* hand = engine::Sprite::createWithFileOrFrame(kGuideHand)) {
        hand->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        hand->setPosition(at.x - 80.f, at.y);
        guide->addChild(hand, kZGuide + 1, 2);
        // The hand swings endlessly, 0.7 seconds each way, between 80 points left and 130 points
        // right of the plane: x 160 to 370 for a plane at 240.
        hand->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveTo::create(0.7f, engine::Vec2(at.x + 130.f, at.y)),
                                     engine::MoveTo::create(0.7f, engine::Vec2(at.x - 80.f, at.y)))));
    }
}

void GameLayer::refreshDebugData()
{
    // The labels are used by index, so anything but the full six is skipped, as when debug data is
    // off.
    if (m_debugLabels.size() != 6) return;
    CreatureManager* creatures = CreatureManager::shareCreatureManager();
    std::size_t bullets = 0;
    for (int tag : {CreatureManager::kTagPlaneBulletBatch, CreatureManager::kTagMonsterBulletBatch}) {
        if (engine::Node* batch = getChildByTag(tag)) bullets += batch->getChildrenCount();
    }
    m_debugLabels[0]->setString("HP : " + std::to_string(m_plane ? m_plane->getHp() : 0));
    m_debugLabels[1]->setString("LIFE-CNT : " + std::to_string(creatures->getPlaneLifeCount()));
    m_debugLabels[3]->setString("ChildCount : " + std::to_string(getChildrenCount()));
    m_debugLabels[4]->setString("BulletCount : " + std::to_string(bullets));
}

void GameLayer::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld, bool parentDirty)
{
    engine::Layer::visit(renderer, parentToWorld, parentDirty);
    // Drawn after the children, so the shapes lie on top. The identity transform places them in
    // world coordinates, free of the layer's own position.
    if (m_debugDraw && m_world) {
        m_debugDraw->drawWorld(m_world.get());
        m_debugDraw->getNode()->visit(renderer, engine::AffineTransform::identity(), true);
    }
}

// ---- touches ----

bool GameLayer::onTouchBegan(engine::Touch* /*touch*/)
{
    return true;
}

// Steers by the finger's movement, not its place: the plane need not be under the finger. A delta
// of 10 with a volume of 1.5 moves it 15 points.
void GameLayer::onTouchMoved(engine::Touch* touch)
{
    if (m_plane == nullptr || touch == nullptr) return;
    UserCustomData* user = shareUserCustomData();
    const float volume = user ? user->getOperatorVolume() : 1.f;
    const engine::Vec2 candidate = m_plane->getPosition() + touch->getDelta() * volume;
    // A move that would leave the control area is dropped whole rather than cut short, so the
    // plane does not slide along the edge.
    if (!CreatureManager::shareCreatureManager()->getControlRect().containsPoint(candidate)) return;
    const engine::Size win = winSize();
    m_plane->setPosition(std::clamp(candidate.x, 0.f, win.width), std::clamp(candidate.y, 0.f, win.height));
}

void GameLayer::onTouchEnded(engine::Touch* /*touch*/)
{
}

} // namespace Zephra
