/*
 * Shows the selected plane with its strengthen level and raises that level for gold. init
 * registers for the events that redraw the screen, onEnter turns the equipped package into a table
 * row and builds the preview from it, and update keeps the preview moving until the exit
 * transition starts. resetView, setLableMoney and refreshGold each redraw one part from
 * Strengthen, the config tables or CHero, so they can be called again at any time. onStrengthen
 * checks everything first, then changes the levels and the gold, then calls all three.
 */
#include "Classes/Scene/Layer_Strengthen/StrengthenLayerClass.h"

#include <string>

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Progress/EquipmentManager.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/PromptSys.h"
#include "Classes/Progress/PropertyChangeEvent.h"
#include "Classes/Progress/Strengthen.h"
#include "Classes/Scene/GamePreloadManager.h"
#include "Classes/Scene/Layer_ChooseEquip/EquipScreenSupport.h"
#include "Classes/Scene/ScreenSupport.h"
#include "Classes/Support/GameLog.h"
#include "engine/render/Sprite.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/Menu.h"

namespace Zephra {

namespace {
// Index i here names the UI member stored in m_bars[i], so the order must match whatever getBar
// callers expect.
const char* const kBarNames[StrengthenLayerClass::kBars] = {"gongjili", "xueliang", "bisha",
                                                            "hudun",    "baozou",   "liaojigongji"};
constexpr engine::Vec2 kPreviewPlace{240.f, 298.f};
constexpr float kPipStep = 20.f;
constexpr const char* kBonusFont = "宋体";
constexpr float kBonusFontSize = 13.f;

const CConfigureMgr& config()
{
    return TPLSingleton<CConfigureMgr>::getSingleton();
}

// The row of the level after `level`; at the top level, the top row itself.
const StrengthenCfg* nextRow(int position, int level)
{
    // Level 2 gives row 3. At kMaxLevel there is no row above, so the level is held there and the
    // labels still have a row to show.
    return config().getStrengthenCfg(position, level >= Strengthen::kMaxLevel ? Strengthen::kMaxLevel : level + 1);
}
} // namespace

StrengthenLayerClass::~StrengthenLayerClass()
{
    // The observers' lambdas capture this, so they must be gone before the object is.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    releaseMember(m_totalGold);
    releaseMember(m_neededGold);
    releaseMember(m_attackLabel);
    for (engine::Node*& bar : m_bars) releaseMember(bar);
    releaseMember(m_menu);
    releaseMember(m_upgrade);
    releaseMember(m_back);
}

bool StrengthenLayerClass::init()
{
    if (!engine::Layer::init()) return false;
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, kEventPropertyChange, [this](engine::Ref* event) { onPropertyChange(event); });
    // A level change affects both the pips and the price of the next step, so both are redrawn.
    centre->addObserver(this, kEventStrengthenLevel, [this](engine::Ref*) {
        resetView();
        setLableMoney(1);
    });
    // Undoes the lock that onGetMoney puts on the menu; without this event the buttons would stay
    // dead after the notice.
    centre->addObserver(this, kEventTouchEabled, [this](engine::Ref*) {
        if (m_menu != nullptr) m_menu->setTouchEnabled(true);
    });
    // The preview's pictures, as on the plane screen: the title leads here directly too.
    if (GamePreloadManager* preload = shareGamePreloadManager()) preload->preloadEquipLayerResource();
    // Makes the engine call update each frame, which the preview needs to run;
    // onExitTransitionDidStart ends it.
    scheduleUpdate();
    return true;
}

engine::MenuCallback StrengthenLayerClass::onResolveMenuItemSelector(engine::Ref* target, const std::string& name)
{
    ENGINE_UI_BIND_SELECTOR(target, name, "upGrade", onStrengthen);
    ENGINE_UI_BIND_SELECTOR(target, name, "onBack", onBack);
    return {};
}

bool StrengthenLayerClass::onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node)
{
    if (target != this) return false;
    ENGINE_UI_BIND_MEMBER(target, name, node, "totalGoldNum", engine::Label, m_totalGold);
    ENGINE_UI_BIND_MEMBER(target, name, node, "neededGoldLabel", engine::Label, m_neededGold);
    ENGINE_UI_BIND_MEMBER(target, name, node, "gongjiliLabel", engine::Label, m_attackLabel);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_Menu", engine::Menu, m_menu);
    ENGINE_UI_BIND_MEMBER(target, name, node, "upGradeButton", engine::MenuItemImage, m_upgrade);
    ENGINE_UI_BIND_MEMBER(target, name, node, "backButton", engine::MenuItemImage, m_back);
    for (int i = 0; i < kBars; ++i) {
        if (name == kBarNames[i]) {
            return engine::bindMember<engine::Node>(node, m_bars[i], kBarNames[i], __FILE__, __func__, __LINE__);
        }
    }
    return false;
}

void StrengthenLayerClass::onNodeLoaded(engine::Node* /*root*/, engine::NodeLoader* /*loader*/)
{
    refreshGold();
    EquipPreview::applyWindow();
    showGuideHintOnce(this, m_upgrade, "planeLevelUpTwo", "zhanjigaizao-jiemian5.png",
                      "每次升级战机可以提升6项属性，点击升级按钮进行升级吧。", {60.f, -20.f});
}

void StrengthenLayerClass::onEnter()
{
    CBaseLayer<StrengthenLayerClass>::onEnter();
    // Two kinds of number meet here: getMainPlane gives a package id, while the row lookup and
    // createPlane take a position in the plane list. A negative position means that the package
    // has no row.
    const int package = EquipmentManager::getSingleton().getMainPlane();
    const int position = config().getPlaneIndexInList(package);
    if (position < 0) {
        gameLog(LML_WARNING, "StrengthenLayerClass: no plane row for package %d", package);
    } else {
        const planePackegingCfg* row = config().getPlaneCfgByIndex(position);
        EquipmentManager::getSingleton().selectMainPlane(row->id);
        EquipmentManager::getSingleton().selectMainGun(row->gunEquipId);
        createPlane(position);
    }
    // Drawn even when no plane was found, since the bars and the price depend on the strengthen
    // level and not on the preview.
    resetView();
    setLableMoney(1);
}

void StrengthenLayerClass::onExitTransitionDidStart()
{
    // The preview goes as soon as the transition away starts, and the updates that would drive it
    // stop with it.
    m_preview.destroy();
    unscheduleUpdate();
    CBaseLayer<StrengthenLayerClass>::onExitTransitionDidStart();
}

void StrengthenLayerClass::update(float dt)
{
    m_preview.update(dt);
}

void StrengthenLayerClass::onKeyBackClicked()
{
    // The base class handles the key only when no notice exists or the notice is hidden.
    if (m_noGold == nullptr || !m_noGold->isVisible()) CBaseLayer<StrengthenLayerClass>::onKeyBackClicked();
}

void StrengthenLayerClass::createPlane(int position)
{
    // The old preview is dropped before the lookup, so a position without a row leaves an empty
    // window and not the previous plane.
    m_preview.destroy();
    const planePackegingCfg* row = config().getPlaneCfgByIndex(position);
    if (row == nullptr) {
        gameLog(LML_WARNING, "StrengthenLayerClass: no plane at position %d", position);
        return;
    }
    // Gun numbers count from the first plane's position: the plane at kFirstPlanePosition has gun
    // number 0, the next one 1. If no gun id above 0 belongs to the number, nothing is granted,
    // but the preview is still built with that id.
    const int gunNumber = position - EquipmentManager::kFirstPlanePosition;
    const int gunId = gunIdOfNumber(gunNumber);
    if (gunId > 0) grantGunOfNumber(gunNumber);
    const std::vector<PreviewAttachment> attachments = {{row->wingEquipId, enum_equip_attach1},
                                                        {row->attachEquipId, enum_equip_attach2}};
    if (m_preview.build(row->planeEquipId, attachments, gunId, EquipPreview::mainGunBulletOf(*row, gunNumber))) {
        m_preview.placeAt(this, kPreviewPlace);
    }
}

void StrengthenLayerClass::resetView()
{
    // Position 1 stands for all the bars, because onStrengthen raises every position in the same
    // step.
    const int level = Strengthen::getSingleton().getStrengthenLevel(1);
    for (engine::Node* bar : m_bars) {
        if (bar == nullptr) continue;
        // Each pip is removed by its tag before it may be added again, so repeated calls do not
        // stack pips, and a lower level also clears the surplus ones. At level 3 the pips tagged
        // 101, 102 and 103 are put back at x 0, 20 and 40.
        for (int i = 1; i <= Strengthen::kMaxLevel; ++i) {
            bar->removeChildByTag(kPipTagBase + i);
            if (i > level) continue;
            engine::Sprite* pip = engine::Sprite::createWithFileOrFrame(kPipPicture);
            if (pip == nullptr) continue;
            // With the anchor in the lower left corner, the x below is the pip's left edge and the
            // first pip starts flush with the bar.
            pip->setAnchorPoint({0.f, 0.f});
            pip->setPosition(kPipStep * static_cast<float>(i) - kPipStep, 0.f);
            bar->addChild(pip, 0, kPipTagBase + i);
        }
    }
}

void StrengthenLayerClass::setLableMoney(int position)
{
    const int level = Strengthen::getSingleton().getStrengthenLevel(position);
    const StrengthenCfg* row = nextRow(position, level);
    // The labels describe position 1 alone; a call for another position changes nothing.
    if (row == nullptr || position != 1) return;
    if (m_neededGold != nullptr) m_neededGold->setString(std::to_string(row->price));
    if (m_attackLabel == nullptr) return;
    const std::string text = std::string(kBonusText) + std::to_string(row->percent) + "%";
    // The bonus label is made on the first call and found again by its tag later, so further calls
    // just change its text.
    if (engine::Label* bonus = getBonusLabel()) {
        bonus->setString(text);
        return;
    }
    // The new label takes the anchor, position, parent and z-order of the attack label and so lies
    // in the same place, with 20 units more width for its text.
    const engine::Size size = m_attackLabel->getContentSize();
    engine::Label* bonus = engine::Label::create(text, kBonusFont, kBonusFontSize, {size.width + 20.f, size.height},
                                                 engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    if (bonus == nullptr) return;
    bonus->setAnchorPoint(m_attackLabel->getAnchorPoint());
    bonus->setPosition(m_attackLabel->getPosition());
    if (engine::Node* parent = m_attackLabel->getParent()) parent->addChild(bonus, m_attackLabel->getLocalZOrder(), kBonusTag);
}

engine::Label* StrengthenLayerClass::getBonusLabel() const
{
    if (m_attackLabel == nullptr || m_attackLabel->getParent() == nullptr) return nullptr;
    // Gives null when the tag is absent or belongs to a node that is not a Label.
    return dynamic_cast<engine::Label*>(m_attackLabel->getParent()->getChildByTag(kBonusTag));
}

void StrengthenLayerClass::onStrengthen(engine::Ref* /*sender*/)
{
    m_selected = 1;
    Strengthen& strengthen = Strengthen::getSingleton();
    bool noGold = false;
    if (!strengthen.canStrengthen(m_selected, noGold)) {
        // Lack of gold opens the notice; on any other refusal this method just leaves.
        if (noGold) onGetMoney(this);
        return;
    }
    // The price is that of the row just checked.
    const StrengthenCfg* priced = config().getStrengthenCfg(m_selected, strengthen.getStrengthenLevel(m_selected) + 1);
    // All positions are checked before one is raised, so a missing row cannot leave some raised
    // and others not.
    for (int position = 1; position <= Strengthen::kPositions; ++position) {
        if (config().getStrengthenCfg(position, strengthen.getStrengthenLevel(position) + 1) == nullptr) {
            CPromptSys::getSingleton().prompt(EPT_Warning, kPromptMissingRow);
            return;
        }
    }
    if (priced == nullptr) return;
    // Fetched before the loop below: once the levels have gone up, level + 1 would point to the
    // following row and its price.
    const int price = priced->price;
    for (int position = 1; position <= Strengthen::kPositions; ++position) strengthen.handleStrengthen(position);
    CHero& hero = CHero::getSingleton();
    hero.SetInt(HeroProperty::Gold, hero.GetInt(HeroProperty::Gold) - price);
    resetView();
    setLableMoney(1);
    // Refreshed directly, so the label is right without relying on a property event.
    refreshGold();
    showGuideHintOnce(this, m_back, "backAfterLevelUp", "shouye-fanhui.png",
                      "战机升级完毕，您的实力又提升了一步，现在去第二关试试吧。", {60.f, -20.f});
}

void StrengthenLayerClass::onBack(engine::Ref* /*sender*/)
{
    switchScreen(GL_CHOOSE_EQUIP);
}

void StrengthenLayerClass::onGetMoney(engine::Ref* sender)
{
    // Keeps the buttons under the notice from being pressed until kEventTouchEabled arrives.
    if (m_menu != nullptr) m_menu->setTouchEnabled(false);
    CBaseLayer<StrengthenLayerClass>::onGetMoney(sender);
}

void StrengthenLayerClass::onPropertyChange(engine::Ref* event)
{
    // The cast gives null for a null or foreign event, which is then ignored.
    const auto* change = dynamic_cast<CPropertyChangeEvent*>(event);
    if (change != nullptr && change->propertyId == HeroProperty::Gold) refreshGold();
}

void StrengthenLayerClass::refreshGold()
{
    if (m_totalGold != nullptr) m_totalGold->setString(std::to_string(CHero::getSingleton().GetInt(HeroProperty::Gold)));
}

} // namespace Zephra
