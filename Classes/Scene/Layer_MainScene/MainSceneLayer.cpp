/*
 * Runs the battle's heads-up display and the dialogs over it. Notifications drive it: hero
 * property changes and boss hit points refresh bars and labels, while plane death, stage end and
 * resume start the matching dialog or countdown. Button presses go the other way, as posted bomb
 * events or as pause calls on the shared CreatureManager. Hero values are read afresh from CHero
 * at each refresh, so the display keeps no copy of them. The menu is disabled while a dialog or
 * the countdown is up and enabled again when play resumes.
 */
#include "Classes/Scene/Layer_MainScene/MainSceneLayer.h"

#include <string>

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/CreatureForVW/BombEvent.h"
#include "Classes/CreatureForVW/BossHpEventArg.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/MusicManager.h"
#include "Classes/Progress/PropertyChangeEvent.h"
#include "Classes/Progress/StageManager.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/RectangleLayer.h"
#include "Classes/Scene/GamePreloadManager.h"
#include "Classes/Scene/Layer_ChooseStage/ChooseStageLayerClass.h"
#include "Classes/Scene/Layer_MainScene/MainScenePauseLayer.h"
#include "Classes/Scene/Layer_PassStage/PassStageFailureLayer.h"
#include "Classes/Scene/ScreenSupport.h"
#include "engine/actions/Actions.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/KeyEvent.h"
#include "engine/scene/NotificationCenter.h"

namespace Zephra {

namespace {

CreatureManager* creatures()
{
    return CreatureManager::shareCreatureManager();
}

} // namespace

MainSceneLayer::~MainSceneLayer()
{
    // The callbacks capture this, so they go first and no notification can reach a half-destroyed
    // layer. The screen's resources are released last, after the children and bound nodes that may
    // use them.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    removeAllChildren();
    // The lists hold the addresses of the fields, so releaseMember works on the members themselves
    // and not on copies.
    for (engine::Label** label : {&m_Money, &m_LabelHeidong, &m_LabelBomb}) releaseMember(*label);
    for (engine::Sprite** sprite : {&m_Hp, &bossBloodBg, &m_BossBar, &one_, &two_, &three_}) releaseMember(*sprite);
    releaseMember(menuTouch);
    for (engine::MenuItemImage** item : {&bomb, &hd, &m_backLayer}) releaseMember(*item);
    releaseScreenResources();
}

bool MainSceneLayer::init()
{
    if (!engine::Layer::init()) return false;
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, kEventPropertyChange, [this](engine::Ref* e) { onPropertyChange(e); });
    center->addObserver(this, kEventBossHp, [this](engine::Ref* e) { onBossHp(e); });
    center->addObserver(this, kEventMainPlaneDie, [this](engine::Ref*) { onPlaneDie(); });
    center->addObserver(this, kEventStageFinsh, [this](engine::Ref*) { onStageFinish(); });
    center->addObserver(this, kEventTouchEabled, [this](engine::Ref*) { resetTouchEabled(); });
    center->addObserver(this, kEventResume, [this](engine::Ref*) { Three(); });
    // The key observer and the scheduled update below both use m_controls without a null test, so
    // it has to exist before either is registered.
    m_controls = std::make_unique<MainSceneLayerControls>(*this);
    center->addObserver(this, engine::kKeyEventName, [this](engine::Ref* e) {
        // Notifications carry a plain Ref, so an argument that is not a key event is dropped here.
        if (auto* key = dynamic_cast<engine::KeyEvent*>(e)) m_controls->onKey(*key);
    });
    schedule([this](float dt) { m_controls->update(dt); }, "MainSceneLayer::keys");
    return true;
}

engine::MenuCallback MainSceneLayer::onResolveMenuItemSelector(engine::Ref* target, const std::string& name)
{
    ENGINE_UI_BIND_SELECTOR(target, name, "onPause", onPause);
    ENGINE_UI_BIND_SELECTOR(target, name, "onBomb", onBomb);
    ENGINE_UI_BIND_SELECTOR(target, name, "onHeidong", onHeidong);
    return {};
}

bool MainSceneLayer::onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node)
{
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_Money", engine::Label, m_Money);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_Hp", engine::Sprite, m_Hp);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_LabelHeidong", engine::Label, m_LabelHeidong);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_LabelBomb", engine::Label, m_LabelBomb);
    ENGINE_UI_BIND_MEMBER(target, name, node, "bossBloodBg", engine::Sprite, bossBloodBg);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_BossBar", engine::Sprite, m_BossBar);
    ENGINE_UI_BIND_MEMBER(target, name, node, "one", engine::Sprite, one_);
    ENGINE_UI_BIND_MEMBER(target, name, node, "two", engine::Sprite, two_);
    ENGINE_UI_BIND_MEMBER(target, name, node, "three", engine::Sprite, three_);
    ENGINE_UI_BIND_MEMBER(target, name, node, "menuTouch", engine::Menu, menuTouch);
    ENGINE_UI_BIND_MEMBER(target, name, node, "bomb", engine::MenuItemImage, bomb);
    ENGINE_UI_BIND_MEMBER(target, name, node, "hd", engine::MenuItemImage, hd);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_backLayer", engine::MenuItemImage, m_backLayer);
    return false;
}

void MainSceneLayer::onNodeLoaded(engine::Node* /*root*/, engine::NodeLoader* /*loader*/)
{
    if (menuTouch != nullptr) menuTouch->setTouchEnabled(true);
    engine::LayerColor* tint = engine::LayerColor::create({90, 20, 20, 18}, 640.f, 1136.f);
    tint->setAnchorPoint({0.f, 0.f});
    tint->setPosition(0.f, 0.f);
    addChild(tint, -1);
    for (engine::Node* hidden : {static_cast<engine::Node*>(m_backLayer), static_cast<engine::Node*>(three_),
                                 static_cast<engine::Node*>(two_), static_cast<engine::Node*>(one_)}) {
        if (hidden != nullptr) hidden->setVisible(false);
    }
    // Recalculates the hero's combat values before the bar and labels below read them.
    CHero::getSingleton().ReCalculateComat();

    if (m_Hp != nullptr) {
        // The bound sprite only supplies the picture and placement: the timer copies its position,
        // scale and order, and the sprite itself is hidden so that it does not show behind the
        // shrinking bar.
        m_hpBar = engine::ProgressTimer::create(m_Hp);
        m_hpBar->setMidpoint({0.f, 0.f});
        // The bar changes along its own y axis from the midpoint at 0; the quarter turn below
        // makes that run horizontally on screen.
        m_hpBar->setBarChangeRate({0.f, 1.f});
        m_hpBar->setPosition(m_Hp->getPosition());
        m_hpBar->setScaleX(m_Hp->getScaleX());
        m_hpBar->setScaleY(m_Hp->getScaleY());
        m_hpBar->setRotation(90.f);
        m_hpBar->setAnchorPoint({0.f, 0.f});
        m_hpBar->setPercentage(100.f);
        m_Hp->setVisible(false);
        addChild(m_hpBar, m_Hp->getLocalZOrder());
    }
    UpDateHp();
    if (m_Money != nullptr) m_Money->setString(std::to_string(CHero::getSingleton().GetInt(HeroProperty::Gold)));

    if (m_BossBar != nullptr) {
        m_bossBar = engine::ProgressTimer::create(m_BossBar);
        m_bossBar->setMidpoint({0.f, 0.f});
        // Unlike the hit-point bar this one is not rotated, so it changes along x.
        m_bossBar->setBarChangeRate({1.f, 0.f});
        m_bossBar->setPosition(m_BossBar->getPosition());
        m_bossBar->setScaleX(1.f);
        m_bossBar->setPercentage(100.f);
        m_BossBar->setVisible(false);
        addChild(m_bossBar, m_BossBar->getLocalZOrder());
    }
    // No boss is present yet, so a fraction of 0 hides the bar and its background until the first
    // boss event.
    UpBoosHp(0.f);
    updateBombState();
}

// Maps the number shown to its sprite; values outside 1 to 3 give null, as does a digit the layout
// did not bind.
engine::Sprite* MainSceneLayer::getCountdownDigit(int digit) const
{
    switch (digit) {
    case 1: return one_;
    case 2: return two_;
    case 3: return three_;
    default: return nullptr;
    }
}

void MainSceneLayer::resetTouchEabled()
{
    if (menuTouch != nullptr) menuTouch->setTouchEnabled(true);
}

// Both values are converted before the division, since an integer division would give 0 for
// anything below full: 30 of 120 becomes 25 percent.
void MainSceneLayer::UpDateHp()
{
    if (m_hpBar == nullptr) return;
    CHero& hero = CHero::getSingleton();
    const int maxHp = hero.GetInt(HeroProperty::MaxHp);
    // A plane without a hit-point total shows a full bar rather than no number.
    const float percent = maxHp > 0 ? static_cast<float>(hero.GetInt(HeroProperty::Hp)) /
                                          static_cast<float>(maxHp) * 100.f
                                    : 100.f;
    m_hpBar->setPercentage(percent);
}

// Takes the boss's hit points as a fraction: 0.4 shows the bar at 40 percent. Zero or less hides
// bar and background together and leaves the old percentage in place, which is overwritten when
// the bar next appears.
void MainSceneLayer::UpBoosHp(float fraction)
{
    const bool shown = fraction > 0.f;
    if (m_bossBar != nullptr) {
        m_bossBar->setVisible(shown);
        if (shown) m_bossBar->setPercentage(fraction * 100.f);
    }
    if (bossBloodBg != nullptr) bossBloodBg->setVisible(shown);
}

// A label shows its number only while there is stock, so an empty item has no "0" beside it.
void MainSceneLayer::updateBombState()
{
    CHero& hero = CHero::getSingleton();
    auto show = [](engine::Label* label, int stock) {
        if (label == nullptr) return;
        label->setVisible(stock > 0);
        if (stock > 0) label->setString(std::to_string(stock));
    };
    show(m_LabelHeidong, hero.GetInt(HeroProperty::Heidong));
    show(m_LabelBomb, hero.GetInt(HeroProperty::Bomb));
}

// The event only says which property changed; the value itself is read from CHero. Properties
// without a display here are ignored.
void MainSceneLayer::onPropertyChange(engine::Ref* event)
{
    auto* change = dynamic_cast<CPropertyChangeEvent*>(event);
    if (change == nullptr) return;
    switch (change->propertyId) {
    case HeroProperty::Gold:
        if (m_Money != nullptr) {
            m_Money->setString(std::to_string(CHero::getSingleton().GetInt(HeroProperty::Gold)));
        }
        break;
    case HeroProperty::Hp:
        UpDateHp();
        updateBombState();
        break;
    case HeroProperty::Bomb:
    case HeroProperty::Heidong:
        updateBombState();
        break;
    default:
        break;
    }
}

void MainSceneLayer::onBossHp(engine::Ref* event)
{
    if (auto* boss = dynamic_cast<CBossHpEventArg*>(event)) UpBoosHp(boss->getHpRatio());
}

// Only asks for the bomb: the stock is tested here but not reduced, and the label follows when a
// property change for it arrives. The event lives on the stack, so a receiver must not keep the
// pointer after the call.
void MainSceneLayer::onBomb(engine::Ref* /*sender*/)
{
    if (CHero::getSingleton().GetInt(HeroProperty::Bomb) <= 0) return;
    CBombEvent event(CBombEvent::Ordinary);
    engine::NotificationCenter::getInstance()->postNotification(kEventFireBomb, &event);
}

// Works as onBomb does, with its own stock and event kind.
void MainSceneLayer::onHeidong(engine::Ref* /*sender*/)
{
    if (CHero::getSingleton().GetInt(HeroProperty::Heidong) <= 0) return;
    CBombEvent event(CBombEvent::BlackHole);
    engine::NotificationCenter::getInstance()->postNotification(kEventFireBomb, &event);
}

void MainSceneLayer::onPause(engine::Ref* /*sender*/)
{
    if (m_backLayer != nullptr) m_backLayer->setVisible(true);
    if (menuTouch != nullptr) menuTouch->setTouchEnabled(false);
    // The dialog is built at the first pause and then kept as a child, so later pauses only make
    // it visible again. The cast also rejects a layout whose root is of another type.
    if (m_pauseLayer == nullptr) {
        engine::Node* dialog = CGameSceneManager::getSingleton().readNodeGraphFromFile(kPauseFile);
        m_pauseLayer = dynamic_cast<MainScenePauseLayer*>(dialog);
        if (m_pauseLayer == nullptr) return;
        m_pauseLayer->setLocalZOrder(kDialogZOrder);
        addChild(m_pauseLayer);
        setTouchEnabled(false);
    }
    m_pauseLayer->setVisible(true);
    CreatureManager* battle = creatures();
    // A battle that is already paused is resumed first, so the pause below starts from a running
    // battle.
    if (battle->IsPause()) battle->resumeGameLayer();
    battle->pauseGameLayer();
}

// One digit takes 0.3 + 0.4 + 0.3 = 1 s, and the optional action then continues on the same
// sprite. Without a sprite that action is dropped too, which is why Three needs its own timer when
// three_ is missing.
void MainSceneLayer::showDigit(engine::Sprite* digit, engine::FiniteTimeAction* after)
{
    if (digit == nullptr) return;
    digit->setVisible(true);
    std::vector<engine::FiniteTimeAction*> steps = {engine::FadeIn::create(0.3f), engine::DelayTime::create(0.4f),
                                                    engine::FadeOut::create(0.3f)};
    if (after != nullptr) steps.push_back(after);
    digit->runAction(engine::Sequence::create(steps));
}

// Counts down before play goes on. Three fades until 1 s, two starts then, one starts at 2 s and
// ends at 3 s, and after a further half second resume runs at 3.5 s, the same delay the fallback
// uses. The menu stays off until then.
void MainSceneLayer::Three()
{
    if (menuTouch != nullptr) menuTouch->setTouchEnabled(false);
    if (m_backLayer != nullptr) m_backLayer->setVisible(true);
    showDigit(three_, engine::Sequence::create(engine::CallFunc::create([this] { two(); }),
                                               engine::DelayTime::create(1.f),
                                               engine::CallFunc::create([this] { one(); })));
    // Without the digits the battle still resumes on time.
    if (three_ == nullptr) {
        runAction(engine::Sequence::create(engine::DelayTime::create(3.5f),
                                           engine::CallFunc::create([this] { resume(); })));
    }
}

void MainSceneLayer::two()
{
    // Passes no follow-up, because the sequence on three_ already times the start of one.
    showDigit(two_, nullptr);
}

void MainSceneLayer::one()
{
    showDigit(one_, engine::Sequence::create(engine::DelayTime::create(0.5f),
                                             engine::CallFunc::create([this] { resume(); })));
}

// Undoes what onPause and Three set: the menu works again and m_backLayer is hidden. The labels
// are refreshed before the battle moves, so they show the current stock.
void MainSceneLayer::resume()
{
    if (menuTouch != nullptr) menuTouch->setTouchEnabled(true);
    if (m_backLayer != nullptr) m_backLayer->setVisible(false);
    updateBombState();
    creatures()->resumeGameLayer();
}

void MainSceneLayer::onPlaneDie()
{
    CHero& hero = CHero::getSingleton();
    // With a life left the hero is recalculated before the revive is announced, so receivers find
    // the new values. No dialog or music follows in this case.
    if (hero.GetInt(HeroProperty::Life) > 0) {
        hero.ReCalculateComat();
        engine::NotificationCenter::getInstance()->postNotification(kEventHeroRevive);
        return;
    }
    CreatureManager* battle = creatures();
    // A paused battle has to run again, or the burst could not play during the delay below.
    if (battle->IsPause()) battle->resumeGameLayer();
    if (menuTouch != nullptr) menuTouch->setTouchEnabled(false);
    shareMusicManager()->playMusic(kLostMusic);
    // The plane's burst plays out before the dialog covers the battle.
    runAction(engine::Sequence::create(engine::DelayTime::create(kLostDialogDelay),
                                       engine::CallFunc::create([this] { showFailure(); })));
}

// Reuses one dialog for the whole battle. Since it may have been shown before, resetView runs each
// time before it becomes visible.
void MainSceneLayer::showFailure()
{
    if (m_failureLayer == nullptr) {
        engine::Node* dialog = CGameSceneManager::getSingleton().readNodeGraphFromFile(kLostFile);
        m_failureLayer = dynamic_cast<PassStageFailureLayer*>(dialog);
        if (m_failureLayer == nullptr) return;
        m_failureLayer->setLocalZOrder(kDialogZOrder);
        addChild(m_failureLayer);
    }
    m_failureLayer->resetView();
    m_failureLayer->setVisible(true);
}

void MainSceneLayer::onStageFinish()
{
    StageManager& stages = StageManager::getSingleton();
    // A continuous run skips the dialog while the next stage has a configuration: after stage 14
    // it looks up 15 and, if found, starts it at once. Past kLastContinuousStage, or without that
    // entry, the win is handled like a single stage.
    if (stages.continuousMode && stages.runStageId <= kLastContinuousStage &&
        TPLSingleton<CConfigureMgr>::getSingleton().getGameLvCfg(stages.runStageId + 1) != nullptr) {
        ++stages.runStageId;
        CGameSceneManager::getSingleton().runGameLayer(stages.runStageId);
        return;
    }
    // One stage-won dialog per battle, however often the win is announced.
    if (m_successLayer != nullptr) return;
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    // Arms the tip on the stage selection's back button after a win on the first stage, unless
    // that tip has been shown before.
    if (stages.runStageId == StageManager::kFirstStage &&
        !defaults->getBoolForKey(ChooseStageLayerClass::kReturnTipShownKey, false)) {
        defaults->setBoolForKey(ChooseStageLayerClass::kCanReturnTipKey, true);
    }
    creatures()->pauseGameLayer();
    engine::Node* dialog = CGameSceneManager::getSingleton().readNodeGraphFromFile(kWonFile);
    if (dialog == nullptr) return;
    dialog->setLocalZOrder(kDialogZOrder);
    addChild(dialog);
    // Set only once the dialog is loaded and attached, since this pointer is what blocks a second
    // one.
    m_successLayer = dialog;
    if (menuTouch != nullptr) menuTouch->setTouchEnabled(false);
    dialog->setVisible(true);
}

// Shows a tip for an item button once per flag. A missing flag reads as true, and it is cleared
// before the tip opens, so a repeated call returns early and does not pause the battle again.
// Nothing here resumes the battle afterwards.
void MainSceneLayer::showItemTip(const char* flagKey, engine::MenuItemImage* item, const char* picture,
                                 const char* text)
{
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    if (!defaults->getBoolForKey(flagKey, true)) return;
    defaults->setBoolForKey(flagKey, false);
    creatures()->pauseGameLayer();
    // The finger points up beside the item, clear of its stock badge.
    RectangleLayer::showTip(this, item, picture, text, true, kTipFingerOffset, 1);
}

void MainSceneLayer::showDirectHudun(float /*dt*/)
{
    showItemTip(kShieldTipKey, hd, "gongxi-jiangli3.png", "请点击左侧护盾图标，保护战机免受伤害。");
}

// Has a flag of its own, so having seen the shield tip does not use up this one.
void MainSceneLayer::showDirectZhadan(float /*dt*/)
{
    showItemTip(kBombTipKey, bomb, "gongxi-jiangli1.png", "请点击左侧炸弹图标，秒杀一切敌人。");
}

} // namespace Zephra
