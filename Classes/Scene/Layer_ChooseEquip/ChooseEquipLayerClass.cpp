/*
 * Shows one plane of the carousel at a time and selects it for play. The position picks the table
 * row and the gun number is derived from it; resetEquipAndGun() then rebuilds the preview, selects
 * the plane and reads the hero's values, in that order. changePosition() enters this chain with a
 * new position, while onEnter(), a purchase and the wing notification run it again for the current
 * one. Dialogs switch the menu off, and the notification sent on closing leads to
 * resetTouchEabled(), which switches it on again.
 */
#include "Classes/Scene/Layer_ChooseEquip/ChooseEquipLayerClass.h"

#include <string>

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Progress/EquipmentManager.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/PromptSys.h"
#include "Classes/Progress/PropertyChangeEvent.h"
#include "Classes/Progress/StageManager.h"
#include "Classes/Progress/Store.h"
#include "Classes/Scene/GamePreloadManager.h"
#include "Classes/Scene/Layer_ChooseEquip/EquipScreenSupport.h"
#include "Classes/Scene/ScreenSupport.h"
#include "engine/actions/Actions.h"
#include "engine/base/Clock.h"
#include "Classes/Support/GameLog.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Touch.h"

namespace Zephra {

namespace {
constexpr const char* kClockKey = "ChooseEquipLayerClass::updateTime";
constexpr const char* kPriceSuffix = "金币解锁";

// Shared by all instances, and it stays in force until setTimeSource() is called again.
std::time_t (*g_timeSource)() = nullptr;

// The small plane drawn on both sides of the previewed one, and the skills the preview plays along
// with it.
struct Escort {
    const char* picture;
    int skills[2];
};
// By plane position 4 … 7.
constexpr Escort kEscorts[4] = {
    {"mainPlane4.png", {1005, 15007}},
    {"mainPlane2.png", {1004, 15006}},
    {"mainPlane3.png", {1003, 15005}},
    {"mainPlane1.png", {1002, 15004}},
};
// Offsets within the previewed plane, because the escorts are added as its children. The same
// picture goes to both places.
constexpr engine::Vec2 kEscortPlaces[2] = {{-40.f, 30.f}, {125.f, 30.f}};
constexpr float kEscortScale = 0.7f;

} // namespace

void ChooseEquipLayerClass::setTimeSource(std::time_t (*source)())
{
    g_timeSource = source;
}

ChooseEquipLayerClass::~ChooseEquipLayerClass()
{
    // The observers capture this, so they have to go before the object does; a later notification
    // would otherwise call into freed memory.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    // Gives back the reference that onWing() took with retain().
    releaseMember(m_wingDialog);
    releaseMember(m_totalMoney);
    releaseMember(m_times);
    releaseMember(m_menu);
    releaseMember(m_continue);
    releaseMember(m_levelUpPlane);
    releaseMember(m_buyPlane);
    releaseMember(m_planeMoney);
    releaseMember(m_hpNumber);
    releaseMember(m_attackNumber);
    releaseMember(m_tips);
    releaseMember(m_planeView);
    releaseMember(m_limiteRect);
}

bool ChooseEquipLayerClass::init()
{
    if (!engine::Layer::init()) return false;
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, kEventTouchEabled, [this](engine::Ref*) { resetTouchEabled(); });
    centre->addObserver(this, "event_select_wing", [this](engine::Ref*) { resetEquipAndGun(); });
    centre->addObserver(this, kEventPropertyChange, [this](engine::Ref* event) { onPropertyChange(event); });
    if (GamePreloadManager* preload = shareGamePreloadManager()) preload->preloadEquipLayerResource();
    scheduleUpdate();
    // The clock needs only one tick a second, so it has its own timer beside the per-frame update.
    // onNodeLoaded() writes the first time, as this timer first fires after a second.
    schedule([this](float dt) { updateTime(dt); }, kClockKey, 1.f);
    setTouchEnabled(true);
    return true;
}

engine::MenuCallback ChooseEquipLayerClass::onResolveMenuItemSelector(engine::Ref* target, const std::string& name)
{
    ENGINE_UI_BIND_SELECTOR(target, name, "OnBack", onBack);
    ENGINE_UI_BIND_SELECTOR(target, name, "onGetMoney", onGetMoney);
    ENGINE_UI_BIND_SELECTOR(target, name, "onStressen", onStressen);
    ENGINE_UI_BIND_SELECTOR(target, name, "onContinue", onContinue);
    // Two names from the UI file lead to the same handler, which selects or buys the shown plane.
    ENGINE_UI_BIND_SELECTOR(target, name, "onForth", onPlane);
    ENGINE_UI_BIND_SELECTOR(target, name, "onPlane", onPlane);
    ENGINE_UI_BIND_SELECTOR(target, name, "onNextGun", onNextGun);
    ENGINE_UI_BIND_SELECTOR(target, name, "onNextPlane", onNextPlane);
    ENGINE_UI_BIND_SELECTOR(target, name, "onPastGun", onPastGun);
    ENGINE_UI_BIND_SELECTOR(target, name, "onPastPlane", onPastPlane);
    ENGINE_UI_BIND_SELECTOR(target, name, "scrollPlane", scrollPlane);
    ENGINE_UI_BIND_SELECTOR(target, name, "onPlane1", onPlane1);
    ENGINE_UI_BIND_SELECTOR(target, name, "onPlane2", onPlane2);
    ENGINE_UI_BIND_SELECTOR(target, name, "onPlane3", onPlane3);
    ENGINE_UI_BIND_SELECTOR(target, name, "onPlane4", onPlane4);
    ENGINE_UI_BIND_SELECTOR(target, name, "onReward", onZhuanPan);
    ENGINE_UI_BIND_SELECTOR(target, name, "onLiaoJi", onWing);
    return {};
}

bool ChooseEquipLayerClass::onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node)
{
    // Names addressed to another object are left unbound here.
    if (target != this) return false;
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_totalMoney", engine::Label, m_totalMoney);
    ENGINE_UI_BIND_MEMBER(target, name, node, "mTimes", engine::Label, m_times);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_Menu", engine::Menu, m_menu);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_continue", engine::MenuItemImage, m_continue);
    ENGINE_UI_BIND_MEMBER(target, name, node, "levelUpPlane", engine::MenuItemImage, m_levelUpPlane);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_BuyPlane", engine::MenuItemImage, m_buyPlane);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_PlaneMoney", engine::Label, m_planeMoney);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_Hpnumber", engine::Label, m_hpNumber);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_Stacknumber", engine::Label, m_attackNumber);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_Tips", engine::Sprite, m_tips);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_PlaneView", engine::Node, m_planeView);
    ENGINE_UI_BIND_MEMBER(target, name, node, "mLimiteRect", engine::Node, m_limiteRect);
    return bindCarouselMember(name, node, {"m_Equip", "m_Equip1", "m_Equip2", "m_Equip3", "mForth", "m_chuji", "m_Background", "m_PlaneName",
                                "m_Plane1", "m_Plane2", "m_Plane3", "m_Plane4", "m_bomb", "m_cicle", "m_life"});
}

void ChooseEquipLayerClass::onNodeLoaded(engine::Node* /*root*/, engine::NodeLoader* /*loader*/)
{
    updateTime(0.f);
    // Open on the lowest owned position.
    m_position = kLastPosition;
    m_gunNumber = kLastPosition - kFirstPosition;
    EquipmentManager& equipment = EquipmentManager::getSingleton();
    // Counting down and overwriting on each hit leaves the lowest owned position. With 5 and 7
    // owned, the loop passes 7 and ends with position 5 and gun number 1, having granted the guns
    // of both. With none owned, position 7 and gun number 3 from above remain.
    for (int position = kLastPosition; position >= kFirstPosition; --position) {
        const planePackegingCfg* row = TPLSingleton<CConfigureMgr>::getSingleton().getPlaneCfgByIndex(position);
        if (row != nullptr && equipment.isOwnPlane(row->id)) {
            m_position = position;
            m_gunNumber = position - kFirstPosition;
            grantGunOfNumber(m_gunNumber);
        }
    }
    refreshGold();
    EquipPreview::applyWindow();

    // The second hint is tried only when the first call returns false, so one loading of the
    // screen does not bring up both.
    if (!showGuideHintOnce(this, m_continue, "chuji", "queding1.png",
                           "欢迎来到战场，新人。请点击出击按钮，我们进入选关界面。", {60.f, -20.f})) {
        showGuideHintOnce(this, m_levelUpPlane, "planeLevelUpOne", "zhujiemian-jiemian1.png",
                          "升级战机可以让火力更猛。", {90.f, -20.f});
    }
}

void ChooseEquipLayerClass::onEnter()
{
    EquipCarouselLayer<ChooseEquipLayerClass>::onEnter();
    // onNodeLoaded() only chooses the position; the preview and the labels that depend on it are
    // filled here, once the base has entered.
    resetEquipAndGun();
}

void ChooseEquipLayerClass::onExitTransitionDidStart()
{
    setTouchEnabled(false);
    // The sequence runs on this layer and not on the preview's node, so destroying the preview
    // would not end it. It is stopped first so that it cannot act on a preview that is gone.
    stopActionByTag(kPreviewSequenceTag);
    m_preview.destroy();
    unscheduleUpdate();
    EquipCarouselLayer<ChooseEquipLayerClass>::onExitTransitionDidStart();
}

void ChooseEquipLayerClass::update(float dt)
{
    m_preview.update(dt);
}

const planePackegingCfg* ChooseEquipLayerClass::shownRow() const
{
    // Null when the table has no row at the position, so callers check before using it.
    return TPLSingleton<CConfigureMgr>::getSingleton().getPlaneCfgByIndex(m_position);
}

bool ChooseEquipLayerClass::isShownOwned() const
{
    const planePackegingCfg* row = shownRow();
    // A plane is owned either through its table row or through the equipment manager. A missing
    // row counts as not owned, so onContinue() and onStressen() refuse it.
    return row != nullptr && (row->ownedAtStart != 0 || EquipmentManager::getSingleton().isOwnPlane(row->id));
}

// The gun is granted before the refresh, because the refresh previews and selects it. Position 6,
// for example, gives gun number 2. The position must lie within 4 to 7, since replacePreview()
// uses it as an index into the escort table.
void ChooseEquipLayerClass::changePosition(int position)
{
    m_position = position;
    m_gunNumber = m_position - kFirstPosition;
    grantGunOfNumber(m_gunNumber);
    resetEquipAndGun();
}

void ChooseEquipLayerClass::resetEquipAndGun()
{
    stopActionByTag(kPreviewSequenceTag);
    const planePackegingCfg* row = shownRow();
    if (row == nullptr) {
        gameLog(LML_WARNING, "no plane at position %d", m_position);
        // The old preview and labels stay as they were, but the firing sequence has already been
        // stopped.
        return;
    }
    const bool owned = isShownOwned();
    if (m_planeMoney != nullptr) {
        // A price of 5000 reads "5000金币解锁". The text is set for an owned plane too and merely
        // hidden.
        m_planeMoney->setString(std::to_string(row->price) + kPriceSuffix);
        m_planeMoney->setVisible(!owned);
    }
    if (m_continue != nullptr) m_continue->setVisible(owned);
    if (m_buyPlane != nullptr) m_buyPlane->setNormalPicture(owned ? kOwnedBuyPicture : kLockedBuyPicture);
    checkTipsStateAndShow();

    replacePreview(*row);
    // A plane that is not owned is selected as well, so that its values can be shown. This is why
    // onBack() selects another one before leaving.
    selectShownForPlay();

    // Started under the tag that the stop at the top looks for, so a refresh replaces the running
    // sequence and does not add a second one.
    m_preview.runSuperLoop(this, kPreviewSequenceTag);

    // Read after the selection, because hit points and attack depend on the selected plane; read
    // earlier, they would be those of the plane shown before.
    CHero& hero = CHero::getSingleton();
    if (m_hpNumber != nullptr) m_hpNumber->setString(std::to_string(hero.GetInt(HeroProperty::Hp)));
    if (m_attackNumber != nullptr) m_attackNumber->setString(std::to_string(hero.GetInt(HeroProperty::Attack)));
}

// Works from the position and the ownership alone, so it can be called without rebuilding the
// preview.
void ChooseEquipLayerClass::checkTipsStateAndShow()
{
    showLockHint(m_tips, !isShownOwned());
    showMarkers(m_markers, markerOf(m_position));
}

void ChooseEquipLayerClass::replacePreview(const planePackegingCfg& row)
{
    // The old preview goes first, so two are not on the screen together. If the build below fails,
    // the frame stays empty and takeSwipe() is not called.
    m_preview.destroy();
    const int gunId = gunIdOfNumber(m_gunNumber);
    const int bullet = EquipPreview::mainGunBulletOf(row, m_gunNumber);
    if (!m_preview.build(row.planeEquipId, {{row.wingEquipId, enum_equip_attach1}}, gunId, bullet)) return;
    engine::Node* plane = m_preview.getNode();
    // Position 6 gives index 2, which is "mainPlane3.png" with the skills 1003 and 15005.
    const Escort& escort = kEscorts[m_position - kFirstPosition];
    for (const engine::Vec2& place : kEscortPlaces) {
        if (engine::Sprite* wing = engine::Sprite::createWithFileOrFrame(escort.picture)) {
            wing->setScale(kEscortScale);
            wing->setPosition(place);
            plane->addChild(wing, kPreviewZOrder);
        }
    }
    for (int skill : escort.skills) m_preview.playSkill(skill);
    // Placed last, when the escorts and skills are already on the plane, so that they come in
    // together with it. takeSwipe() hands over the swipe that led to this position.
    m_preview.place(this, m_limiteRect, m_planeView, takeSwipe());
}

void ChooseEquipLayerClass::selectShownForPlay()
{
    const planePackegingCfg* row = shownRow();
    if (row == nullptr) return;
    EquipmentManager& equipment = EquipmentManager::getSingleton();
    equipment.selectMainPlane(row->id);
    // The gun comes from the table row and not from the gun number, so onNextGun() and onPastGun()
    // do not change what is selected here.
    equipment.selectMainGun(row->gunEquipId);
}

bool ChooseEquipLayerClass::isDialogOpen() const
{
    // A dialog that was opened once is kept and only hidden, so its visibility has to be tested
    // and not just its pointer.
    return (m_wingDialog != nullptr && m_wingDialog->isVisible()) || (m_noGold != nullptr && m_noGold->isVisible());
}

void ChooseEquipLayerClass::onKeyBackClicked()
{
    if (!isDialogOpen()) CBaseLayer<ChooseEquipLayerClass>::onKeyBackClicked();
}

void ChooseEquipLayerClass::onNextGun(engine::Ref* /*sender*/)
{
    // Runs 3, 2, 1, 0 and back to 3. Only the number changes: the preview keeps its gun until the
    // next refresh, and changePosition() overwrites the number.
    m_gunNumber = m_gunNumber <= 0 ? 3 : m_gunNumber - 1;
}

void ChooseEquipLayerClass::onPastGun(engine::Ref* /*sender*/)
{
    // The opposite way round: 0, 1, 2, 3 and back to 0.
    m_gunNumber = m_gunNumber >= 3 ? 0 : m_gunNumber + 1;
}

void ChooseEquipLayerClass::scrollPlane(engine::Ref* /*sender*/)
{
    // The carousel moves by swipes and buttons; the file's scroll hook has nothing to do.
}

void ChooseEquipLayerClass::onPlane(engine::Ref* /*sender*/)
{
    const planePackegingCfg* row = shownRow();
    if (row == nullptr) return;
    if (isShownOwned()) {
        EquipmentManager::getSingleton().selectMainPlane(row->id);
        return;
    }
    // A result of 0 means that nothing was bought, and the player is led to getting gold. Any
    // other result falls through to the refresh, which hides the price and shows the sortie
    // button.
    if (Store::getSingleton().buyPlane(row->id) == 0) {
        onGetMoney(this);
        return;
    }
    resetEquipAndGun();
    checkTipsStateAndShow();
}

void ChooseEquipLayerClass::onContinue(engine::Ref* /*sender*/)
{
    // Tested here as well as by hiding the button, so the handler holds for any way it is called.
    if (!isShownOwned()) {
        CPromptSys::getSingleton().prompt(EPT_Warning, kPromptNotOwned);
        return;
    }
    // Selected again so that the next screen gets the shown plane, whatever was selected since the
    // last refresh.
    selectShownForPlay();
    switchScreen(StageManager::getSingleton().gameMode != 0 ? GL_BOSS_CHALLENGE : GL_CHOOSE_STAGE);
}

void ChooseEquipLayerClass::onStressen(engine::Ref* /*sender*/)
{
    if (!isShownOwned()) {
        CPromptSys::getSingleton().prompt(EPT_Warning, kPromptNotOwned);
        return;
    }
    selectShownForPlay();
    switchScreen(GL_STRENGTHEN);
}

void ChooseEquipLayerClass::onBack(engine::Ref* /*sender*/)
{
    if (!isShownOwned()) {
        // Leave with a plane the player has: the one at position 3 of the table.
        if (const int gunId = gunIdOfNumber(m_gunNumber); gunId > 0) EquipmentManager::getSingleton().selectMainGun(gunId);
        if (const planePackegingCfg* fallback = TPLSingleton<CConfigureMgr>::getSingleton().getPlaneCfgByIndex(3)) {
            EquipmentManager::getSingleton().selectMainPlane(fallback->id);
        }
    }
    switchScreen(GL_LOGO);
}

void ChooseEquipLayerClass::onZhuanPan(engine::Ref* /*sender*/)
{
    switchScreen(GL_WHEEL);
}

void ChooseEquipLayerClass::onWing(engine::Ref* /*sender*/)
{
    // The menu and the preview are stopped before the dialog exists, so a failed load has to undo
    // both through resetTouchEabled(); otherwise the screen would stay without a working menu.
    if (m_menu != nullptr) m_menu->setTouchEnabled(false);
    m_preview.setPaused(true);
    if (m_wingDialog == nullptr) {
        engine::Node* dialog = CGameSceneManager::getSingleton().readNodeGraphFromFile(kWingFile);
        if (dialog == nullptr) {
            resetTouchEabled();
            return;
        }
        dialog->setLocalZOrder(kDialogZOrder);
        addChild(dialog);
        // An extra reference besides the parent's keeps the pointer valid even if the dialog is
        // taken off the layer.
        dialog->retain();
        m_wingDialog = dialog;
    }
    // On later openings this brings back the dialog that was closed by hiding.
    m_wingDialog->setVisible(true);
}

void ChooseEquipLayerClass::onGetMoney(engine::Ref* sender)
{
    // Stays off until the notification of a closing dialog reaches resetTouchEabled().
    if (m_menu != nullptr) m_menu->setTouchEnabled(false);
    CBaseLayer<ChooseEquipLayerClass>::onGetMoney(sender);
}

// Undoes both onWing() and onGetMoney(), so it also runs when the preview was not paused. The gold
// is read again because it may have changed in the dialog.
void ChooseEquipLayerClass::resetTouchEabled()
{
    if (m_menu != nullptr) m_menu->setTouchEnabled(true);
    m_preview.setPaused(false);
    refreshGold();
}

void ChooseEquipLayerClass::updateTime(float /*dt*/)
{
    if (m_times == nullptr) return;
    // The time is read afresh and not summed from the ticks, so a late or skipped tick leaves no
    // lasting error.
    const std::time_t now = g_timeSource != nullptr ? g_timeSource() : screenTime();
    m_times->setString(clockText(engine::localTime(now)));
}

void ChooseEquipLayerClass::onPropertyChange(engine::Ref* event)
{
    // An event of another type gives null here and is ignored.
    const auto* change = dynamic_cast<CPropertyChangeEvent*>(event);
    if (change != nullptr && change->propertyId == HeroProperty::Gold) refreshGold();
}

void ChooseEquipLayerClass::refreshGold()
{
    if (m_totalMoney != nullptr) m_totalMoney->setString(std::to_string(CHero::getSingleton().GetInt(HeroProperty::Gold)));
}

} // namespace Zephra
