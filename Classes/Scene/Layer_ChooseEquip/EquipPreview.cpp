/*
 * Builds, shows, steps and tears down one preview plane. A caller builds first, then places: build
 * gets the plane from the manager and arms it, and place or placeAt finds the stage and puts the
 * plane on it. From then on update steps the stage's children and culls those outside the window,
 * until destroy hands the plane back. Two pointers carry the state: without m_wrapper the plane
 * calls do nothing, and without m_stage there is nothing to step, cull or pause. Slides onto and
 * off the stage share one action tag, so a departure can cancel an arrival.
 */
#include "Classes/Scene/Layer_ChooseEquip/EquipPreview.h"

#include "Classes/Config/PlanePackegingLoader.h"
#include "Classes/CreatureForVW/GamePlaneManagerWrapper.h"
#include "Classes/CreatureForVW/UnitSprite.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/CustomSpriteBatchNode.h"
#include "Classes/Scene/Layer_ChooseEquip/EquipScreenSupport.h"
#include "engine/actions/Actions.h"
#include "Classes/Support/GameLog.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Director.h"

namespace Zephra {

namespace {
constexpr float kSlideSeconds = 0.5f;
constexpr float kFromRight = 640.f;
constexpr float kFromLeft = -160.f;
// Tag of the plane's slide, apart from whatever its skills run on it.
constexpr int kSlideTag = 347;

// The node and everything under it.
void setTreePaused(engine::Node* node, bool paused)
{
    if (node == nullptr) return;
    if (paused) {
        node->pause();
    } else {
        node->resume();
    }
    // The recursion reaches units nested inside a batch as well as the stage's direct children.
    for (engine::Node* child : node->getChildren()) setTreePaused(child, paused);
}
} // namespace

EquipPreview::~EquipPreview()
{
    // The stage goes with its screen; only the plane is ours to give back.
    m_stage = nullptr;
    // With m_stage already null, destroy skips emptying the stage and does not follow the
    // unretained pointer.
    destroy();
}

bool EquipPreview::build(int bodyEquipId, const std::vector<PreviewAttachment>& attachments, int gunId,
                         int mainGunBullet)
{
    // The old plane goes before the new one is asked for, so a failed creation leaves no preview
    // instead of the former plane.
    destroy();
    IGamePlaneWrapper* wrapper = GamePlaneManagerWrapper::getSingleton().createGamePlane(bodyEquipId);
    if (wrapper == nullptr) {
        gameLog(LML_WARNING, "no preview of plane %d", bodyEquipId);
        return false;
    }
    m_wrapper = wrapper;
    for (const PreviewAttachment& attachment : attachments) {
        if (attachment.equipId > 0) wrapper->loadEquip(attachment.equipId, attachment.type);
    }
    // An id of −1, which gunIdOfNumber gives for a missing row, fails this test: the plane is
    // still built, without that gun.
    if (gunId > 0) wrapper->loadEquip(gunId, enum_equip_gun);
    if (mainGunBullet > 0) wrapper->loadMainGunBullet(mainGunBullet);
    return true;
}

void EquipPreview::destroy()
{
    if (m_wrapper != nullptr) {
        // The node is reached through the wrapper, so it must leave its parent before the wrapper
        // is handed back.
        if (engine::Node* plane = m_wrapper->getPlaneNode()) plane->removeFromParent();
        GamePlaneManagerWrapper::getSingleton().destroyGamePlane(m_wrapper);
        m_wrapper = nullptr;
    }
    // What the old plane fired goes with it.
    if (m_stage != nullptr) m_stage->removeAllChildren();
    m_paused = false;
}

engine::Node* EquipPreview::getNode() const
{
    return m_wrapper != nullptr ? m_wrapper->getPlaneNode() : nullptr;
}

GamePlaneWrapper* EquipPreview::plane() const
{
    // The cast gives null both without a preview and for a wrapper of another kind, so callers
    // need a single test.
    return dynamic_cast<GamePlaneWrapper*>(m_wrapper);
}

void EquipPreview::playSkill(int skillId)
{
    if (GamePlaneWrapper* wrapper = plane()) wrapper->playSkill(skillId);
}

void EquipPreview::playSuperPlane()
{
    if (m_wrapper != nullptr) m_wrapper->playSuperPlane();
}

void EquipPreview::stopSuperPlane()
{
    if (GamePlaneWrapper* wrapper = plane()) wrapper->stopSuperPlane();
}

void EquipPreview::update(float dt)
{
    if (m_paused || m_stage == nullptr) return;
    // The plane, and the batches of what it fired, step with the screen.
    for (engine::Node* child : m_stage->copyChildren()) child->update(dt);
    // Culling comes after the step so that it judges this frame's positions.
    cull();
}

void EquipPreview::cull()
{
    if (m_stage == nullptr) return;
    // Units are collected here and faded after the loop, so the child list is not changed while it
    // is being walked.
    engine::RefVector<UnitSprite> gone;
    for (engine::Node* child : m_stage->getChildren()) {
        if (auto* batch = dynamic_cast<CustomSpriteBatchNode*>(child)) {
            // A batch checks its own children against the window; the batch node itself stays on
            // the stage.
            batch->checkChildValid(kPreviewWindow);
        } else if (auto* unit = dynamic_cast<UnitSprite*>(child); unit != nullptr && !unit->checkSpriteValid(kPreviewWindow)) {
            gone.pushBack(unit);
        }
    }
    for (UnitSprite* unit : gone) unit->fadeOut();
}

void EquipPreview::applyWindow()
{
    // These values sit in the shared CreatureManager and stay until something sets them again, so
    // code that needs other rectangles must set its own.
    CreatureManager* creatures = CreatureManager::shareCreatureManager();
    creatures->setValidRect(kPreviewWindow);
    creatures->setBombRect(kPreviewWindow);
    creatures->setBombScale(kPreviewBombScale);
}

engine::Node* EquipPreview::stageOf(engine::Node* screen, engine::Node* limitRect)
{
    if (screen == nullptr) return nullptr;
    // An existing stage is returned as it is, so limitRect counts only on the call that creates
    // the stage.
    if (engine::Node* stage = screen->getChildByTag(kStageTag)) return stage;
    engine::Rect window = kPreviewWindow;
    if (limitRect != nullptr && limitRect->getContentSize().width > 0.f && limitRect->getContentSize().height > 0.f) {
        // Subtracting the anchor offset turns the position into the lower left corner: a 200 by
        // 300 node anchored at its centre at (240, 370) gives the origin (140, 220).
        window = engine::Rect(limitRect->getPosition() - limitRect->getAnchorPointInPoints(),
                              limitRect->getContentSize());
    }
    engine::LayerColor* mask = engine::LayerColor::create({255, 255, 255, 255}, window.size.width, window.size.height);
    mask->setPosition(window.origin);
    engine::ClippingNode* stage = engine::ClippingNode::create(mask);
    screen->addChild(stage, kStageZOrder, kStageTag);
    return stage;
}

void EquipPreview::place(engine::Node* screen, engine::Node* limitRect, engine::Node* planeView, int swipe)
{
    engine::Node* plane = getNode();
    m_stage = stageOf(screen, limitRect);
    if (plane == nullptr || m_stage == nullptr) return;
    const engine::Vec2 target = planeView != nullptr ? planeView->getPosition() : engine::Vec2{240.f, 320.f};
    if (planeView != nullptr) plane->setAnchorPoint(planeView->getAnchorPoint());
    plane->setPosition(target);
    // A plane that already has a parent is just repositioned, so place can be called again on the
    // same preview.
    if (plane->getParent() == nullptr) m_stage->addChild(plane, kStageZOrder);
    if (swipe != 0) {
        // The target was set above, so without a swipe the plane is already there. After a swipe
        // to the right it restarts at x 640 and, for a target at x 240, travels 400 to the left.
        plane->setPositionX(swipe > 0 ? kFromRight : kFromLeft);
        auto* slide = engine::MoveTo::create(kSlideSeconds, target);
        slide->setTag(kSlideTag);
        plane->runAction(slide);
    }
}

void EquipPreview::placeAt(engine::Node* screen, const engine::Vec2& at)
{
    engine::Node* plane = getNode();
    // No limit node is passed, so a stage created here covers kPreviewWindow.
    m_stage = stageOf(screen, nullptr);
    if (plane == nullptr || m_stage == nullptr) return;
    plane->setAnchorPoint({0.5f, 0.5f});
    plane->setPosition(at);
    plane->setVisible(true);
    if (plane->getParent() == nullptr) m_stage->addChild(plane, kStageZOrder);
}

void EquipPreview::leave(int swipe, std::function<void()> then)
{
    engine::Node* plane = getNode();
    if (plane == nullptr) {
        // Without a plane there is nothing to wait for, but the caller's next step must still
        // happen.
        then();
        return;
    }
    // kFromLeft is −160, so subtracting it adds 160: on a screen 480 wide the plane leaves at x
    // 640.
    const float x = swipe > 0 ? kFromLeft : engine::Director::getInstance()->getWinSize().width - kFromLeft;
    // A second swipe during the slide replaces the first one together with its pending callback,
    // so the two swipes do not both run theirs.
    plane->stopActionByTag(kSlideTag);
    auto* slide = engine::Sequence::create(engine::MoveTo::create(kSlideSeconds, {x, plane->getPositionY()}),
                                           engine::CallFunc::create(std::move(then)));
    slide->setTag(kSlideTag);
    plane->runAction(slide);
}

void EquipPreview::runSuperLoop(engine::Node* host, int tag)
{
    if (host == nullptr) return;
    // Stopping the loop with this tag first makes a repeated call restart the cycle instead of
    // running two at once.
    host->stopActionByTag(tag);
    // The callbacks capture this, so the loop must not run on a host that outlives the preview
    // object. A destroyed or replaced plane is no problem, because both calls look up the current
    // wrapper. One cycle lasts 6 s: on at 2, off at 6, on again at 8.
    auto* loop = engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(2.f), engine::CallFunc::create([this] { playSuperPlane(); }),
        engine::DelayTime::create(4.f), engine::CallFunc::create([this] { stopSuperPlane(); })));
    loop->setTag(tag);
    host->runAction(loop);
}

void EquipPreview::setPaused(bool paused)
{
    m_paused = paused;
    setTreePaused(m_stage, paused);
}

int EquipPreview::mainGunBulletOf(const planePackegingCfg& row, int gunNumber)
{
    // Gun numbers count from 0: with three bullets, 0 to 2 are valid and 3 gives 0, which build
    // does not load.
    if (gunNumber < 0 || gunNumber >= static_cast<int>(row.mainGunBullets.size())) return 0;
    return row.mainGunBullets[static_cast<std::size_t>(gunNumber)];
}

} // namespace Zephra
