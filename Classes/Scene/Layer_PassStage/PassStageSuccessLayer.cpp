/*
 * Sums up a won battle, grades it and hands over to the card flip. Loading the UI file triggers
 * onNodeLoaded, which fills the labels and works out the grade and its reward, but pays nothing
 * yet. onConfirm later pays the stored reward and puts the card flip over the dialog. From then on
 * m_cardFlip is set and onBack does nothing.
 */
#include "Classes/Scene/Layer_PassStage/PassStageSuccessLayer.h"

#include <string>

#include "Classes/BulletEmitter/Math.h"
#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/GameLayerHelp.h"
#include "Classes/Scene/ScreenSupport.h"
#include "engine/scene/NotificationCenter.h"

namespace Zephra {

PassStageSuccessLayer::~PassStageSuccessLayer()
{
    // The lists hold the addresses of the members, so releaseMember works on the members
    // themselves and not on copies of the pointers. The card flip is a child and is not released
    // here.
    for (engine::Label** label : {&m_Money, &m_Score, &m_diedEnimys, &m_TotalMoney, &m_jiangliGold}) {
        releaseMember(*label);
    }
    for (engine::Sprite** mark : {&m_oneS, &m_twoS, &m_threeS, &m_pingjiaS, &m_pingjiaA, &m_pingjiaB}) {
        releaseMember(*mark);
    }
}

engine::MenuCallback PassStageSuccessLayer::onResolveMenuItemSelector(engine::Ref* target, const std::string& name)
{
    ENGINE_UI_BIND_SELECTOR(target, name, "confirm1", onConfirm);
    return {};
}

bool PassStageSuccessLayer::onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node)
{
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_Money", engine::Label, m_Money);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_Score", engine::Label, m_Score);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_diedEnimys", engine::Label, m_diedEnimys);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_TotalMoney", engine::Label, m_TotalMoney);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_oneS", engine::Sprite, m_oneS);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_twoS", engine::Sprite, m_twoS);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_threeS", engine::Sprite, m_threeS);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_pingjiaS", engine::Sprite, m_pingjiaS);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_pingjiaA", engine::Sprite, m_pingjiaA);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_pingjiaB", engine::Sprite, m_pingjiaB);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_jiangliGold", engine::Label, m_jiangliGold);
    return bindTouchMenu(target, name, node);
}

// The top grade needs more than the unrounded limit, the next two accept their rounded limit
// itself. With a target of 1000, a score of 951 gives 4, 900 gives 3, 850 gives 2 and 849 gives 1.
int PassStageSuccessLayer::gradeOf(double score, double target)
{
    if (score > target * 0.95) return 4;
    if (score >= Math::round(target * 0.9, 0)) return 3;
    if (score >= Math::round(target * 0.85, 0)) return 2;
    return 1;
}

// Meant for one call per loaded dialog: m_pingjiaA is the one mark that gets hidden, so marks
// shown for an earlier grade would stay. The other marks start out as the UI file sets them.
void PassStageSuccessLayer::showGrade(int grade)
{
    auto show = [](engine::Sprite* mark, bool visible) {
        if (mark != nullptr) mark->setVisible(visible);
    };
    switch (grade) {
    case 4:
        show(m_oneS, true);
        show(m_twoS, true);
        show(m_threeS, true);
        show(m_pingjiaA, false);
        break;
    case 3:
        show(m_pingjiaS, true);
        show(m_pingjiaA, false);
        break;
    case 2:
        show(m_pingjiaA, true);
        break;
    default:
        show(m_pingjiaB, true);
        show(m_pingjiaA, false);
        break;
    }
}

void PassStageSuccessLayer::onNodeLoaded(engine::Node* /*root*/, engine::NodeLoader* /*loader*/)
{
    if (m_pTouchMenu != nullptr) m_pTouchMenu->setTouchEnabled(true);
    const GameLayerHelp* battle = CreatureManager::shareCreatureManager()->getCurrentLayerHelp();
    if (battle == nullptr) return;
    CHero& hero = CHero::getSingleton();
    auto setNumber = [](engine::Label* label, int value) {
        if (label != nullptr) label->setString(std::to_string(value));
    };
    setNumber(m_Money, battle->getGoldPicked());
    setNumber(m_Score, hero.GetInt(HeroProperty::Score));
    setNumber(m_diedEnimys, hero.GetInt(HeroProperty::KillCount));
    // Read before onConfirm adds the reward, so this is the total without it.
    setNumber(m_TotalMoney, hero.GetInt(HeroProperty::Gold));

    const glCfg* stage =
        TPLSingleton<CConfigureMgr>::getSingleton().getGameLvCfg(CGameSceneManager::getSingleton().getPendingStage());
    if (stage == nullptr) return;
    // The grade uses this battle's score, not the hero's score shown in m_Score. Both numbers go
    // in as doubles because the limits are fractions of the target.
    m_grade = gradeOf(static_cast<double>(battle->getScore()), static_cast<double>(stage->scoreThreshold));
    showGrade(m_grade);
    m_gradeReward = m_grade * 100;
    setNumber(m_jiangliGold, m_gradeReward);
}

void PassStageSuccessLayer::onConfirm(engine::Ref* /*sender*/)
{
    if (m_pTouchMenu != nullptr) m_pTouchMenu->setTouchEnabled(false);
    if (m_paid) return;
    // Set before the payment, so that a second confirm stops at the check above even if the card
    // flip could not be loaded.
    m_paid = true;
    CHero::getSingleton().AddInt(HeroProperty::Gold, m_gradeReward);
    engine::Node* cards = CGameSceneManager::getSingleton().readNodeGraphFromFile(kCardFlipFile);
    if (cards == nullptr) return;
    // The card flip takes the dialog's place: nothing of it shows through.
    for (engine::Node* child : getChildren()) child->setVisible(false);
    cards->setLocalZOrder(kCardFlipZOrder);
    // Added after the loop that hides the children, which would otherwise hide the card flip too.
    addChild(cards);
    cards->setVisible(true);
    m_cardFlip = cards;
}

void PassStageSuccessLayer::onBack(engine::Ref* /*sender*/)
{
    // Under the card flip the back key is the card flip's (to the stage map).
    if (m_cardFlip != nullptr) return;
    // Leaving this way before confirming adds no reward, as the payment is made in onConfirm.
    engine::NotificationCenter::getInstance()->postNotification(kEventTouchEabled);
    setVisible(false);
    switchScreen(GL_LOGO);
}

} // namespace Zephra
