/*
 * Runs the wing carousel as a dialog that is hidden, not destroyed, between uses. The position
 * fixes the table row and the gun number, and resetEquipAndGun() turns them into price, lock hint,
 * markers and preview, selecting the wing if it is owned. Visibility switches the preview:
 * setVisible() builds it on showing and destroys it on hiding, while onEnter() covers a dialog
 * that is already visible when it joins a running scene. Closing sends the notification that gives
 * the plane screen its menu back.
 */
#include "Classes/Scene/Layer_ChooseEquip/ChooseEquipWingLayerClass.h"

#include <string>

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Progress/EquipmentManager.h"
#include "Classes/Progress/PropertyChangeEvent.h"
#include "Classes/Progress/Store.h"
#include "Classes/Scene/Layer_ChooseEquip/EquipScreenSupport.h"
#include "Classes/Scene/ScreenSupport.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Touch.h"
#include "engine/ui/Menu.h"

namespace Zephra {

namespace {
constexpr const char* kPriceSuffix = "金币解锁";

// The last position uses gun number 2 and the others 3. Both onNodeLoaded() and changePosition()
// ask here, so the number always fits the position.
int gunNumberAt(int position)
{
    return position == ChooseEquipWingLayerClass::kLastPosition ? 2 : 3;
}

} // namespace

ChooseEquipWingLayerClass::~ChooseEquipWingLayerClass()
{
    // The handlers registered in init() capture this, so they must not outlive it.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    releaseMember(m_tips);
    releaseMember(m_planeMoney);
    releaseMember(m_planeView);
    releaseMember(m_limiteRect);
    releaseMember(m_confirm);
}

bool ChooseEquipWingLayerClass::init()
{
    if (!engine::Layer::init()) return false;
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    // The refresh after a purchase hangs on this event, since onPlane() does none itself.
    centre->addObserver(this, kEventBuyWingSuccess, [this](engine::Ref*) { resetEquipAndGun(); });
    centre->addObserver(this, kEventPropertyChange, [](engine::Ref*) {});
    scheduleUpdate();
    setTouchEnabled(true);
    return true;
}

engine::MenuCallback ChooseEquipWingLayerClass::onResolveMenuItemSelector(engine::Ref* target,
                                                                           const std::string& name)
{
    ENGINE_UI_BIND_SELECTOR(target, name, "OnBack", onBack);
    ENGINE_UI_BIND_SELECTOR(target, name, "onOpen", onOpen);
    ENGINE_UI_BIND_SELECTOR(target, name, "onNextPlane", onNextPlane);
    ENGINE_UI_BIND_SELECTOR(target, name, "onPastPlane", onPastPlane);
    ENGINE_UI_BIND_SELECTOR(target, name, "onPlane", onPlane);
    ENGINE_UI_BIND_SELECTOR(target, name, "scrollPlane", scrollPlane);
    ENGINE_UI_BIND_SELECTOR(target, name, "onPlane1", onPlane1);
    ENGINE_UI_BIND_SELECTOR(target, name, "onPlane2", onPlane2);
    ENGINE_UI_BIND_SELECTOR(target, name, "onPlane3", onPlane3);
    ENGINE_UI_BIND_SELECTOR(target, name, "onPlane4", onPlane4);
    return {};
}

bool ChooseEquipWingLayerClass::onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node)
{
    if (target != this) return false;
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_Tips", engine::Sprite, m_tips);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_PlaneMoney", engine::Label, m_planeMoney);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_PlaneView", engine::Node, m_planeView);
    ENGINE_UI_BIND_MEMBER(target, name, node, "mLimiteRect", engine::Node, m_limiteRect);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_BuyPlane", engine::MenuItemImage, m_confirm);
    return bindCarouselMember(name, node, {"m_open2", "m_Plane1", "m_Plane2", "m_Plane3", "m_Plane4", "m_Background"});
}

void ChooseEquipWingLayerClass::onNodeLoaded(engine::Node* /*root*/, engine::NodeLoader* /*loader*/)
{
    m_position = kLastPosition;
    m_gunNumber = gunNumberAt(m_position);
    showMarkers(m_markers, markerOf(m_position));
    EquipPreview::applyWindow();
}

void ChooseEquipWingLayerClass::onEnter()
{
    EquipCarouselLayer<ChooseEquipWingLayerClass>::onEnter();
    // A hidden dialog builds no preview and selects no wing on entering; setVisible() does that
    // later.
    if (isVisible()) resetEquipAndGun();
}

void ChooseEquipWingLayerClass::onExitTransitionDidStart()
{
    setTouchEnabled(false);
    // The sequence runs on this layer, so it has to be stopped separately, and before the preview
    // it works on is destroyed.
    stopActionByTag(kPreviewSequenceTag);
    m_preview.destroy();
    unscheduleUpdate();
    EquipCarouselLayer<ChooseEquipWingLayerClass>::onExitTransitionDidStart();
}

void ChooseEquipWingLayerClass::setVisible(bool visible)
{
    // Read before the base call changes it, to tell a real change from a repeated one.
    const bool was = isVisible();
    EquipCarouselLayer<ChooseEquipWingLayerClass>::setVisible(visible);
    // Outside a running scene onEnter() does the work later. A repeated call with the same value
    // must not rebuild the preview or start its sequence again.
    if (!isRunning() || visible == was) return;
    if (visible) {
        resetEquipAndGun();
    } else {
        // Nothing flies behind a closed dialog.
        stopActionByTag(kPreviewSequenceTag);
        m_preview.destroy();
    }
}

void ChooseEquipWingLayerClass::update(float dt)
{
    m_preview.update(dt);
}

const planePackegingCfg* ChooseEquipWingLayerClass::shownRow() const
{
    return TPLSingleton<CConfigureMgr>::getSingleton().getPlaneCfgByIndex(m_position);
}

bool ChooseEquipWingLayerClass::isShownOwned() const
{
    const planePackegingCfg* row = shownRow();
    // The first position counts as owned without asking the equipment manager; for the others the
    // wing itself must be owned.
    return row != nullptr && (m_position == kFirstPosition || EquipmentManager::getSingleton().isOwnWing(row->id));
}

void ChooseEquipWingLayerClass::changePosition(int position)
{
    m_position = position;
    m_gunNumber = gunNumberAt(m_position);
    // Granted before the refresh, which previews the bullet of this gun number.
    grantGunOfNumber(m_gunNumber);
    resetEquipAndGun();
}

void ChooseEquipWingLayerClass::resetEquipAndGun()
{
    stopActionByTag(kPreviewSequenceTag);
    const planePackegingCfg* row = shownRow();
    if (row == nullptr) return;
    const bool owned = isShownOwned();
    if (m_planeMoney != nullptr) {
        m_planeMoney->setString(std::to_string(row->price) + kPriceSuffix);
        m_planeMoney->setVisible(!owned && m_position != kFirstPosition);
    }
    showLockHint(m_tips, !owned);
    showMarkers(m_markers, markerOf(m_position));

    // A refresh can also arrive by notification while the dialog is hidden. The labels are then
    // brought up to date, but nothing is built that would fly unseen.
    if (isVisible()) {
        m_preview.destroy();
        // No attached wings are passed here, unlike on the plane screen. A failed build skips
        // placing and the sequence, while the selection below still happens.
        if (m_preview.build(row->planeEquipId, {}, -1, EquipPreview::mainGunBulletOf(*row, m_gunNumber))) {
            m_preview.place(this, m_limiteRect, m_planeView, takeSwipe());
            m_preview.runSuperLoop(this, kPreviewSequenceTag);
        }
    }
    // Only an owned wing is selected, so browsing past a locked one keeps the last owned choice.
    // The plane screen differs: it selects locked planes too.
    if (owned) EquipmentManager::getSingleton().selectMainWing(row->id);
    if (m_confirm != nullptr) m_confirm->setNormalPicture(owned ? kOwnedPicture : kLockedPicture);
}

void ChooseEquipWingLayerClass::onBack(engine::Ref* /*sender*/)
{
    // Without this the plane screen's menu would stay off and its preview paused after the dialog
    // has gone.
    engine::NotificationCenter::getInstance()->postNotification(kEventTouchEabled);
    setVisible(false);
}

void ChooseEquipWingLayerClass::onPlane(engine::Ref* /*sender*/)
{
    const planePackegingCfg* row = shownRow();
    if (row == nullptr) return;
    if (isShownOwned()) {
        EquipmentManager::getSingleton().selectMainWing(row->id);
        // Lets observers refresh for the new wing. The dialog itself stays open until onBack().
        engine::NotificationCenter::getInstance()->postNotification(kEventSelectWing);
        return;
    }
    // A result of 0 means that the wing was not bought, and the player is led to getting gold.
    if (m_position > kFirstPosition && Store::getSingleton().buyWing(row->id) == 0) onGetMoney(this);
}

} // namespace Zephra
