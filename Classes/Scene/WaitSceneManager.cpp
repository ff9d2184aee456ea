/*
 * Keeps overlays on whichever scene is running: the waiting layer, the guide layer and the touch
 * particle. Opening or closing a waiting request only edits a list; the per-frame update compares
 * that list with the scene and adds or removes the layer. Guide and touch handling are driven by
 * notifications instead. Overlays are found by tag on the running scene, so after a scene change
 * they are looked for on the new one. The hooks, the battle query and the id counter live outside
 * the manager and outlast a purge.
 */
#include "Classes/Scene/WaitSceneManager.h"

#include <algorithm>
#include <string>

#include "Classes/Scene/GameScene.h"
#include "Classes/Scene/WaitLayer.h"
#include "Classes/Support/LogManager.h"
#include "Classes/Support/GameLog.h"
#include "engine/base/Log.h"
#include "engine/render/LayerColor.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Touch.h"

namespace Zephra {

namespace {

constexpr const char* kEventNoviceGuide = "event_novice_guide";
constexpr const char* kEventTouchBegan = "cctouchBegan";

WaitSceneManager*& instanceSlot()
{
    static WaitSceneManager* instance = nullptr;
    return instance;
}

// Kept apart from the manager, so one created after a purge does not hand out ids already used by
// its predecessor.
int& requestCounter()
{
    static int counter = 0;
    return counter;
}

WaitSceneManager::GuideHooks& guideHooks()
{
    static WaitSceneManager::GuideHooks hooks;
    return hooks;
}

std::function<bool()>& battleQuery()
{
    static std::function<bool()> query;
    return query;
}

void logToGame(LogMessageLevel level, const std::string& text)
{
    // The text goes in as an argument, so a percent sign in it is not read as a format.
    gameLog(level, "%s", text.c_str());
}

} // namespace

WaitSceneManager* shareWaitSceneManager()
{
    WaitSceneManager*& slot = instanceSlot();
    if (slot == nullptr) slot = new WaitSceneManager();
    return slot;
}

void purgeWaitSceneManager()
{
    WaitSceneManager*& slot = instanceSlot();
    // Drops the reference held since creation. The slot is cleared as well, so the next
    // shareWaitSceneManager() builds a new manager.
    if (slot != nullptr) slot->release();
    slot = nullptr;
}

void WaitSceneManager::setGuideHooks(GuideHooks hooks)
{
    guideHooks() = std::move(hooks);
}

void WaitSceneManager::setBattleQuery(std::function<bool()> query)
{
    battleQuery() = std::move(query);
}

WaitSceneManager::WaitSceneManager()
{
    // The scheduler and the notification center hold callbacks that capture this object, so the
    // destructor has to withdraw them all.
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(
        this, [this](float dt) { update(dt); }, 0, false);
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, kEventNoviceGuide, [this](engine::Ref* event) { noviceGuide(event); });
    center->addObserver(this, kEventTouchBegan, [this](engine::Ref* touch) { onMouseDown(touch); });
}

WaitSceneManager::~WaitSceneManager()
{
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

engine::Scene* WaitSceneManager::showLoadingScene()
{
    GameScene* scene = GameScene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B{255, 255, 255, 0}));
    if (engine::Sprite* picture = engine::Sprite::create(kLoadingPicture)) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        picture->setPosition(win.width / 2.f, win.height / 2.f);
        scene->addChild(picture);
    }
    engine::Director* director = engine::Director::getInstance();
    // Replacing needs a scene that is already running; the very first one has to be started
    // instead.
    if (director->getRunningScene() != nullptr) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    return scene;
}

int WaitSceneManager::showWaitingLayer()
{
    const int id = requestCounter()++;
    // Nothing is shown yet: the layer appears at the next update(). A request closed before then
    // never shows one.
    m_requests.push_back(id);
    return id;
}

bool WaitSceneManager::hideWaitingLayer(int id)
{
    if (m_requests.empty()) {
        logToGame(LML_WARNING, "WaitSceneManager::hideWaitingLayer: no waiting request is open");
        return false;
    }
    const auto it = std::find(m_requests.begin(), m_requests.end(), id);
    if (it == m_requests.end()) {
        logToGame(LML_WARNING, "WaitSceneManager::hideWaitingLayer: waiting request " + std::to_string(id) +
                                   " was not found");
        return false;
    }
    // Only this request ends. With ids 0 and 1 open, closing 0 leaves the layer up until 1 is
    // closed too; closing 0 again logs a warning and returns false.
    m_requests.erase(it);
    return true;
}

void WaitSceneManager::update(float /*dt*/)
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!m_requests.empty()) {
        if (scene == nullptr) {
            logToGame(LML_ERROR, "WaitSceneManager::showWaitingScene:当前没有可运行的场景，不能显示等待窗口");
            // The requests stay in the list, so the layer is put up once a scene runs.
            return;
        }
        // All open requests share one layer. Testing for the tag each frame avoids duplicates,
        // gives a newly running scene its own layer, and tries again after a failed creation.
        if (scene->getChildByTag(kWaitingTag) == nullptr) {
            if (WaitLayer* layer = WaitLayer::create(engine::Color4B{0, 0, 0, 114})) {
                scene->addChild(layer, kWaitingZOrder, kWaitingTag);
            }
        }
    } else if (scene != nullptr && scene->getChildByTag(kWaitingTag) != nullptr) {
        scene->removeChildByTag(kWaitingTag);
    }
}

void WaitSceneManager::noviceGuide(engine::Ref* event)
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return;
    const GuideHooks& hooks = guideHooks();
    if (!hooks.guideIdOf || !hooks.createLayer) {
        gameLog(LML_WARNING, "WaitSceneManager: no guide layer can be made");
        return;
    }
    const int guideId = hooks.guideIdOf(event);
    if (engine::Node* shown = scene->getChildByTag(kGuideTag)) {
        // Both tests are needed: the pointer shows that the tagged node is the layer put up last,
        // the id that it belongs to the requested guide. The stored pointer may outlive its layer,
        // so compare it but do not dereference it here.
        if (shown == m_guideLayer && guideId == m_guideId) return;
        scene->removeChild(shown);
    }
    m_guideLayer = hooks.createLayer(guideId);
    m_guideId = guideId;
    // When the hook returns nullptr, the former guide is already gone and the scene is left
    // without one.
    if (m_guideLayer != nullptr) scene->addChild(m_guideLayer, kGuideZOrder, kGuideTag);
}

void WaitSceneManager::onMouseDown(engine::Ref* object)
{
    // An uninstalled query counts as being outside battle.
    if (battleQuery() && battleQuery()()) return;
    auto* touch = dynamic_cast<engine::Touch*>(object);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (touch == nullptr || scene == nullptr) return;
    engine::ParticleSystem* particle = engine::ParticleSystem::create(kTouchParticle);
    if (particle == nullptr) return;
    particle->setPosition(touch->getLocation());
    // The old particle goes only after the new one exists, so a failed creation leaves it in
    // place.
    scene->removeChildByTag(kTouchParticleTag);
    scene->addChild(particle, kTouchParticleZOrder, kTouchParticleTag);
}

} // namespace Zephra
