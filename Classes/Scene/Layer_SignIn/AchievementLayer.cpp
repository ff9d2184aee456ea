/*
 * Lists the achievements in a scrolling table and pays out finished ones. Loading the UI file
 * triggers onNodeLoaded, which sorts the rows once through buildList and creates a table that uses
 * this layer as data source and delegate. The table then asks for cells, which are built once,
 * reused and refilled with the current state. Touching a row whose state is kDone stores the
 * claim, updates the cell and pays. The row order is not rebuilt after a claim.
 */
#include "Classes/Scene/Layer_SignIn/AchievementLayer.h"

#include <string>

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Progress/Achievement.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/LocalStorage.h"
#include "Classes/Progress/PropertyChangeEvent.h"
#include "Classes/Scene/ScreenSupport.h"
#include "Classes/Support/GameLog.h"
#include "engine/actions/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

namespace Zephra {

namespace {

constexpr engine::Color3B kTextColour{180, 255, 0};
// Marks the pulse, so that fillCell can stop it by tag on a reused cell.
constexpr int kPulseTag = 77;
// When the row picture is missing the list still lays out.
const engine::Size kFallbackCell{460.f, 90.f};
constexpr float kTextLeft = 95.f;   // right of the trophy
constexpr float kListTop = 706.f;   // the title bar's lowest edge

// The anchor is the lower left corner, so "at" is where the text begins. The label starts empty
// and is later found through its tag by setLabel.
engine::Label* addLabel(engine::Node* cell, int tag, float size, engine::Vec2 at, bool coloured)
{
    engine::Label* label = engine::Label::create("", "Arial", size);
    label->setAnchorPoint({0.f, 0.f});
    label->setPosition(at);
    if (coloured) label->setColor(kTextColour);
    cell->addChild(label, 0, tag);
    return label;
}

// The "done" stamp sits where the claim button was, clear of the trophy.
engine::Node* addDoneBadge(engine::Node* cell)
{
    engine::Sprite* badge = engine::Sprite::create(AchievementLayer::kBadgePicture);
    if (badge == nullptr) return nullptr;
    badge->setPosition(410.f, 45.f);
    cell->addChild(badge, 1, AchievementLayer::kDoneBadge);
    return badge;
}

// Does nothing when the cell has no child with this tag or when that child is not a label.
void setLabel(engine::Node* cell, int tag, const std::string& text)
{
    if (auto* label = dynamic_cast<engine::Label*>(cell->getChildByTag(tag))) label->setString(text);
}

} // namespace

AchievementLayer::~AchievementLayer()
{
    // The observer's callback captures this layer, so it must be gone before the layer is.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    // The table holds pointers to this layer as data source and delegate; they are cleared so that
    // it cannot call back during destruction.
    if (m_table != nullptr) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
}

bool AchievementLayer::init()
{
    if (!engine::Layer::init()) return false;
    engine::NotificationCenter::getInstance()->addObserver(
        this, kEventPropertyChange, [this](engine::Ref* event) { onPropertyChange(event); });
    return true;
}

engine::MenuCallback AchievementLayer::onResolveMenuItemSelector(engine::Ref* target, const std::string& name)
{
    // Despite its name, this item of the UI file leaves the screen and pays nothing.
    ENGINE_UI_BIND_SELECTOR(target, name, "onGetMoney", onBack);
    return {};
}

bool AchievementLayer::onAssignMember(engine::Ref* /*target*/, const std::string& /*name*/, engine::Node* /*node*/)
{
    // No member is bound from the UI file: the table and its cells are made in code.
    return false;
}

void AchievementLayer::onNodeLoaded(engine::Node* /*root*/, engine::NodeLoader* /*loader*/)
{
    // The rows have to be in place before reloadData asks for their number.
    buildList();
    // The list ends below the title bar (480 x 92 at y 754, notch included).
    m_table = engine::TableView::create(this, {480.f, kListTop - 108.f});
    m_table->setDelegate(this);
    // The list is 706 - 108 = 598 high and starts at y 108, so its upper edge lies at 706, exactly
    // kListTop.
    m_table->setPosition(10.f, 108.f);
    addChild(m_table);
    m_table->reloadData();
}

void AchievementLayer::buildList()
{
    m_rows.clear();
    const std::vector<AchievementCfg>& table = TPLSingleton<CConfigureMgr>::getSingleton().GetAchievementCfgs();
    Achievement& achievements = Achievement::getSingleton();
    // Rows to claim come first, then claimed ones, then all others, each group in table order.
    // With id 1 unfinished, 2 claimed and 3 done, the list reads 3, 2, 1. A state unknown here
    // falls into the last group, so no row is lost.
    for (int state : {int(Achievement::kDone), int(Achievement::kClaimed)}) {
        for (const AchievementCfg& row : table) {
            if (achievements.IsFinsh(row.id) == state) m_rows.push_back(row);
        }
    }
    for (const AchievementCfg& row : table) {
        const int state = achievements.IsFinsh(row.id);
        if (state != Achievement::kDone && state != Achievement::kClaimed) m_rows.push_back(row);
    }
}

engine::Size AchievementLayer::cellSizeForTable(engine::TableView* /*table*/)
{
    engine::Texture2D* picture = engine::TextureCache::getInstance().addImage(kCellPicture);
    if (picture == nullptr) return kFallbackCell;
    engine::Size size = picture->getContentSize();
    // Leaves a gap of 10 between one row picture and the next.
    size.height += 10.f;
    return size;
}

std::size_t AchievementLayer::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    gameLog(LML_INFO, "%d", static_cast<int>(m_rows.size()));
    return m_rows.size();
}

engine::TableViewCell* AchievementLayer::buildCell()
{
    engine::TableViewCell* cell = engine::TableViewCell::create();
    if (engine::Sprite* background = engine::Sprite::create(kCellPicture)) {
        background->setAnchorPoint({0.f, 0.f});
        cell->addChild(background, 0, kBackground);
    }
    // Title and description share their left edge, right of the trophy.
    addLabel(cell, kTitle, 20.f, {kTextLeft, 54.f}, true);
    addLabel(cell, kDescription, 20.f, {kTextLeft, 25.f}, true);
    engine::Label* caption = addLabel(cell, kRewardCaption, 18.f, {165.f, 0.f}, false);
    // The text must be set here, because the caption's width decides below where the amount
    // begins.
    caption->setString("奖励金币");
    // The amount follows its caption after one space's width.
    addLabel(cell, kReward, 18.f, {165.f + caption->getContentSize().width + 6.f, 0.f}, false);
    addDoneBadge(cell)->setVisible(false);
    engine::MenuItemImage* claim =
        engine::MenuItemImage::create("lingqu.png", "lingqu2.png", {}, [this](engine::Ref* item) { lingqu(item); });
    if (claim != nullptr) {
        claim->setPosition(425.f, 40.f);
        claim->setScale(1.5f);
        claim->setTag(kClaimButton);
        engine::Menu* menu = engine::Menu::create({claim});
        // With the menu at the cell's origin, the button's position counts in cell coordinates.
        menu->setPosition(0.f, 0.f);
        cell->addChild(menu, 3, kClaimMenu);
    }
    return cell;
}

// A reused cell still carries its former row, so texts, button, badge and tag are all set again,
// including what has to be hidden.
void AchievementLayer::fillCell(engine::TableViewCell* cell, const AchievementCfg& row)
{
    setLabel(cell, kTitle, row.title);
    setLabel(cell, kDescription, row.description);
    setLabel(cell, kReward, "×" + std::to_string(row.reward));
    engine::Node* badge = cell->getChildByTag(kDoneBadge);
    engine::Node* menu = cell->getChildByTag(kClaimMenu);
    engine::Node* claim = menu != nullptr ? menu->getChildByTag(kClaimButton) : nullptr;
    const int state = Achievement::getSingleton().IsFinsh(row.id);
    if (claim != nullptr) {
        // Stopping the old pulse keeps pulses from piling up on a reused cell. It may stop in
        // mid-swing, hence the scale is reset as well.
        claim->stopActionByTag(kPulseTag);
        claim->setScale(1.5f);
        claim->setVisible(state == Achievement::kDone);
        if (state == Achievement::kDone) {
            engine::Action* pulse = engine::RepeatForever::create(
                engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.1f, 1.f)));
            pulse->setTag(kPulseTag);
            claim->runAction(pulse);
        }
    }
    if (badge != nullptr) badge->setVisible(state == Achievement::kClaimed);
    // tableCellTouched reads the achievement's id back from this tag.
    cell->setTag(row.id);
}

engine::TableViewCell* AchievementLayer::tableCellAtIndex(engine::TableView* table, std::size_t idx)
{
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) cell = buildCell();
    // An index past the end still returns a cell, but leaves it unfilled.
    if (idx < m_rows.size()) fillCell(cell, m_rows[idx]);
    return cell;
}

void AchievementLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell)
{
    const int id = cell->getTag();
    Achievement& achievements = Achievement::getSingleton();
    // Unfinished and already claimed rows stop here, so a second touch on the same row does not
    // pay again.
    if (achievements.IsFinsh(id) != Achievement::kDone) return;

    // Storage keys count from 0 while ids count from 1: id 1 is stored under "keyAchievement0", id
    // 12 under "keyAchievement11".
    CLocalStorage::getSingleton().SetItem<unsigned char>(Achievement::kStorageId,
                                                         "keyAchievement" + std::to_string(id - 1),
                                                         Achievement::kClaimed);
    engine::Node* badge = cell->getChildByTag(kDoneBadge);
    if (badge == nullptr) badge = addDoneBadge(cell);
    if (badge != nullptr) badge->setVisible(true);
    if (engine::Node* menu = cell->getChildByTag(kClaimMenu)) {
        if (engine::Node* claim = menu->getChildByTag(kClaimButton)) claim->setVisible(false);
    }
    // The state changes before the payment, so whatever reads it while the gold is being added
    // already finds the achievement claimed.
    achievements.setState(id, Achievement::kClaimed);
    // The cell carries just the id, so the reward is looked up in the table; an id that is not
    // found pays nothing.
    for (const AchievementCfg& row : TPLSingleton<CConfigureMgr>::getSingleton().GetAchievementCfgs()) {
        if (row.id == id) achievements.rewardAchi(row.reward);
    }
}

void AchievementLayer::onBack(engine::Ref* /*sender*/)
{
    switchScreen(GL_LOGO);
}

void AchievementLayer::lingqu(engine::Ref* /*sender*/)
{
    gameLog(LML_INFO, "AchievementLayer::lingqu");
}

void AchievementLayer::onPropertyChange(engine::Ref* event)
{
    // The cast gives null for events of another type, which are ignored. For a gold change the
    // amount is read from the hero, not from the event.
    auto* change = dynamic_cast<CPropertyChangeEvent*>(event);
    if (change != nullptr && change->propertyId == HeroProperty::Gold) {
        m_gold = CHero::getSingleton().GetInt(HeroProperty::Gold);
    }
}

} // namespace Zephra
