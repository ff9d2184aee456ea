/*
 * Keeps one state byte per achievement in memory and writes it to local storage whenever it
 * changes. Two notifications feed it: a property change is translated to a condition number and
 * judged by the hero's current value, while an achievement event brings its own condition and
 * value. Both walk the whole table and end in complete(), which changes the state, shows the
 * banner and saves.
 */
#include "Classes/Progress/Achievement.h"

#include <string>

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Progress/AchievementEvent.h"
#include "Classes/Progress/BannerAction.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/LocalStorage.h"
#include "Classes/Progress/PropertyChangeEvent.h"
#include "Classes/Support/GameLog.h"
#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace Zephra {

namespace {
constexpr const char* kFadeTimer = "Achievement::fadeAchi";
constexpr int kCountForMilestone = 20;
constexpr int kMilestoneCondition = 15;

// Takes the zero-based index, not the id: achievement 1 is stored under "keyAchievement0" and
// achievement 26 under "keyAchievement25".
std::string keyOf(int index)
{
    return "keyAchievement" + std::to_string(index);
}

const std::vector<AchievementCfg>& rows()
{
    return TPLSingleton<CConfigureMgr>::getSingleton().GetAchievementCfgs();
}

engine::Scheduler* scheduler()
{
    return engine::Director::getInstance()->getScheduler();
}
} // namespace

// The observers and the banner timer capture this object, so they must be gone before it is.
Achievement::~Achievement()
{
    unInit();
}

bool Achievement::init()
{
    // Clearing the set lets each bad id be logged once more. The states are loaded before
    // subscribing, so no event is judged against stale ones.
    m_reportedIds.clear();
    loadData();
    subscribeEvent();
    return true;
}

void Achievement::unInit()
{
    unSubscribeEvent();
    scheduler()->unschedule(kFadeTimer, this);
}

void Achievement::subscribeEvent()
{
    // One handler per (target, name): subscribing again replaces, never doubles.
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, kEventPropertyChange, [this](engine::Ref* e) { onPropertyChange(e); });
    center->addObserver(this, kEventAchiFinsh, [this](engine::Ref* e) { onAchiEvent(e); });
}

void Achievement::unSubscribeEvent()
{
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->removeObserver(this, kEventPropertyChange);
    center->removeObserver(this, kEventAchiFinsh);
}

void Achievement::loadData()
{
    CLocalStorage& storage = TPLSingleton<CLocalStorage>::getSingleton();
    for (int i = 0; i < kCount; ++i) m_states[i] = storage.GetItem<unsigned char>(kStorageId, keyOf(i));
}

void Achievement::saveData(int index)
{
    if (index < 0 || index >= kCount) return;
    TPLSingleton<CLocalStorage>::getSingleton().SetItem<unsigned char>(kStorageId, keyOf(index), m_states[index]);
}

// An id outside the table reads as 0, which callers cannot tell from not done.
int Achievement::IsFinsh(int id) const
{
    if (id < 1 || id > kCount) return 0;
    return m_states[id - 1];
}

void Achievement::setState(int id, unsigned char state)
{
    if (id < 1 || id > kCount) return;
    m_states[id - 1] = state;
    saveData(id - 1);
}

// Maps a hero property to the condition number used in the table's rows; 0 means that no row
// depends on the property, and onPropertyChange() then stops.
int Achievement::getAchiCondition(int propertyId)
{
    switch (propertyId) {
    case HeroProperty::KillCount: return 4;
    case HeroProperty::Score: return 3;
    case HeroProperty::MaxHp: return 2;
    case HeroProperty::Attack: return 1;
    default: return 0;
    }
}

void Achievement::rewardAchi(int gold)
{
    TPLSingleton<CHero>::getSingleton().AddInt(HeroProperty::Gold, gold);
}

bool Achievement::hasState(const AchievementCfg& row)
{
    if (row.id >= 1 && row.id <= kCount) return true;
    // insert() reports true only for a new id, so a bad row is logged once although every event
    // walks the table again.
    if (m_reportedIds.insert(row.id).second) {
        gameLog(LML_WARNING, "Achievement id %d is outside 1 ... %d: skipped", row.id, kCount);
    }
    return false;
}

// The caller must have passed the row through hasState(), because the id is used as an array index
// unchecked. A claimed row is refused like a done one, so its reward cannot become claimable again
// here.
bool Achievement::complete(const AchievementCfg& row)
{
    if (m_states[row.id - 1] != kNotDone) return false;
    m_states[row.id - 1] = kDone;
    showAchi(&row);
    saveData(row.id - 1);
    return true;
}

void Achievement::onPropertyChange(engine::Ref* event)
{
    auto* change = dynamic_cast<CPropertyChangeEvent*>(event);
    if (change == nullptr) return;
    const int condition = getAchiCondition(change->propertyId);
    if (condition == 0) return;
    // The event is used only for which property changed. The value comes from the hero, who must
    // already hold the new one when the event is posted.
    const int value = TPLSingleton<CHero>::getSingleton().GetInt(static_cast<unsigned>(change->propertyId));
    for (const AchievementCfg& row : rows()) {
        // One change can complete several rows: a value of 500 meets thresholds of 100 and 500 in
        // the same pass. Each banner replaces the one before, so the last row's stays on screen.
        if (row.condition == condition && row.threshold <= value && hasState(row)) complete(row);
    }
}

void Achievement::onAchiEvent(engine::Ref* event)
{
    auto* achi = dynamic_cast<CAchievementEvent*>(event);
    if (achi == nullptr) return;
    bool completedAny = false;
    int doneCount = 0;
    for (const AchievementCfg& row : rows()) {
        if (!hasState(row)) continue;
        // The |= does not short-circuit, so complete() still runs for later rows after one has
        // succeeded. The count below comes after it and so includes a row finished just now.
        if (row.condition == achi->condition && achi->value >= row.threshold) completedAny |= complete(row);
        if (m_states[row.id - 1] == kClaimed || m_states[row.id - 1] == kDone) ++doneCount;
    }
    // Only a completion can lead here again, so the chain ends.
    if (doneCount == kCountForMilestone && completedAny) CAchievementEvent::post(kMilestoneCondition, kCountForMilestone);
}

void Achievement::showAchi(const AchievementCfg* row)
{
    // The previous banner's timer goes first; left running, it could remove the new banner early.
    scheduler()->unschedule(kFadeTimer, this);
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    // Without a running scene there is no banner, but complete() still saves the state.
    if (scene == nullptr || row == nullptr) return;
    scene->removeChildByTag(kBannerTag);
    engine::Sprite* banner = engine::Sprite::create("UI_kaishiyouxi_chengjiu.png");
    if (banner == nullptr) return;
    const engine::Size size = banner->getContentSize();
    if (engine::Label* title = engine::Label::create(row->title, "Arial", 20)) {
        title->setColor({180, 255, 0});
        title->setPosition(100, size.height / 2);
        banner->addChild(title);
    }
    banner->setPosition((director->getWinSize().width - size.width) / 2, 550);
    banner->setTag(kBannerTag);
    scene->addChild(banner);
    // The pop scales up from the current size, so the banner has to start at 0.
    banner->setScale(0.f);
    banner->runAction(createBannerPopAction());
    // The interval equals the length of the pop, so the banner is removed once it has shrunk away.
    scheduler()->schedule([this](float dt) { fadeAchi(dt); }, this, kFadeTimer, 3.f, engine::kRepeatForever, 0.f,
                          false);
}

void Achievement::fadeAchi(float)
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr || scene->getChildByTag(kBannerTag) == nullptr) return;
    scene->removeChildByTag(kBannerTag);
    scheduler()->unschedule(kFadeTimer, this);
}

} // namespace Zephra
