/*
 * Watches battles from outside the game layer and sums each one up as a BattleResult with a digest
 * of its final state. Notifications only count hits and deaths or set pending flags; afterFrame,
 * meant to run once per frame, follows the current layer and acts on those flags. When a battle is
 * decided, finish copies the figures into m_last and calls battleDigest while the layer is still
 * current. formatBattleLine turns such a result into one line of text.
 */
#include "Classes/Scene/GameLayer/BattleReport.h"

#include <cmath>
#include <cstdio>

#include "Classes/CreatureForVW/BombEvent.h"
#include "Classes/CreatureForVW/BossHpEventArg.h"
#include "Classes/CreatureForVW/DynamicSprite.h"
#include "Classes/CreatureForVW/SuperPlane.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/StageManager.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/GameChallengeLayer.h"
#include "Classes/Scene/GameLayer/GameLayer.h"
#include "Classes/Scene/GameLayer/GameLayerHelp.h"
#include "Classes/Scene/Layer_MainScene/MainSceneLayer.h"
#include "Classes/Support/Digest.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"

namespace Zephra {

namespace {

// Positions to 1/100 of a unit: the last bits of a float say nothing a
// player could see.
void addPosition(Digest& hash, float x, float y)
{
    // Rounds to the nearest hundredth: 12.3449 gives 1234 and 12.3451 gives 1235.
    hash.addInt(std::llround(static_cast<double>(x) * 100.0));
    hash.addInt(std::llround(static_cast<double>(y) * 100.0));
}

void addUnits(Digest& hash, const GameLayerHelp::UnitList& units)
{
    // The count goes in ahead of the units, so that lists hashed one after another still show
    // where each begins and ends.
    hash.addInt(static_cast<std::int64_t>(units.size()));
    for (CollisionSprite* unit : units) {
        hash.addInt(unit->getCollisionSpriteType());
        addPosition(hash, unit->getPosition().x, unit->getPosition().y);
        // Units that are not a DynamicSprite add only their type and position.
        if (auto* dynamic = dynamic_cast<DynamicSprite*>(unit)) hash.addInt(dynamic->getHp());
    }
}

} // namespace

std::string formatBattleLine(const BattleResult& r)
{
    char line[256];
    // The digest is padded to 16 hex digits, so 0x2a ends the line as 000000000000002a. snprintf
    // cuts the text at 255 characters instead of overrunning the buffer.
    std::snprintf(line, sizeof line,
                  "battle: stage %d %s score %d gold %d time %.1f frames %lu hits %d bombs %d deaths %d digest %016llx",
                  r.stage, r.won ? "won" : "lost", r.score, r.gold, r.time, r.frames, r.hits, r.bombs, r.deaths,
                  static_cast<unsigned long long>(r.digest));
    return line;
}

// Hero values go in next to the battle's own, so two runs can match only if the hero also ends
// with the same gold, lives and bombs. Adding or removing a value here makes digests incomparable
// with those taken before.
std::uint64_t battleDigest(const GameLayer& layer, bool won)
{
    Digest hash;
    hash.addInt(layer.getStageId());
    hash.addInt(won ? 1 : 0);
    CHero& hero = CHero::getSingleton();
    for (HeroProperty p : {HeroProperty::Gold, HeroProperty::Life, HeroProperty::Bomb, HeroProperty::Heidong,
                           HeroProperty::Hp, HeroProperty::MaxHp}) {
        hash.addInt(hero.GetInt(p));
    }
    if (const GameLayerHelp* help = layer.getGameLayerHelp()) {
        for (int value : {help->getScore(), help->getGoldPicked(), help->getBombPicked(), help->getHpRestored(),
                          help->getBombFired(), help->getKillCount()}) {
            hash.addInt(value);
        }
        addUnits(hash, help->getMonsters());
        addUnits(hash, help->getMonsterBullets());
        addUnits(hash, help->getMainRoleBullets());
        addUnits(hash, help->getDropItems());
    }
    if (const SuperPlane* plane = layer.getMainRolePlane()) {
        addPosition(hash, plane->getPosition().x, plane->getPosition().y);
        hash.addInt(plane->getHp());
    } else {
        // Stands in for the position and hit points when there is no plane.
        hash.addInt(-1);
    }
    return hash.value();
}

// The notifications need a Ref to be observed by.
struct BattleTracker::Observer : engine::Ref {
};

// The observer starts with the one reference that new gives it, which the destructor releases. The
// callbacks capture this and ignore events until afterFrame has taken up a layer, and again once
// the battle is over.
BattleTracker::BattleTracker() : m_observer(new Observer)
{
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(m_observer, kEventHeroHurt, [this](engine::Ref*) {
        if (m_layer != nullptr && !m_over) ++m_hits;
    });
    centre->addObserver(m_observer, kEventMainPlaneDie, [this](engine::Ref*) {
        if (m_layer == nullptr || m_over) return;
        ++m_deaths;
        // A death does not end the battle here; afterFrame decides, once it can see whether the
        // layer still has a plane.
        m_deathPending = true;
    });
    centre->addObserver(m_observer, kEventStageFinsh, [this](engine::Ref*) {
        if (m_layer != nullptr && !m_over) m_wonPending = true;
    });
    centre->addObserver(m_observer, kEventBossHp, [this](engine::Ref* event) {
        auto* hp = dynamic_cast<CBossHpEventArg*>(event);
        // Events of another type, or with hit points left, are ignored. An empty bar wins only in
        // a challenge; other battles wait for kEventStageFinsh.
        if (m_layer == nullptr || m_over || hp == nullptr || hp->getHpRatio() > 0.f) return;
        if (m_challenge) m_wonPending = true;
    });
}

BattleTracker::~BattleTracker()
{
    // Comes before the release, since the callbacks hold this and the centre must not call them on
    // a destroyed tracker.
    engine::NotificationCenter::getInstance()->removeAllObservers(m_observer);
    m_observer->release();
}

// Returns true once per battle, in the frame that decides it; m_over blocks further results until
// the current layer changes.
bool BattleTracker::afterFrame()
{
    const GameLayer* current = CreatureManager::shareCreatureManager()->getCurrentGameLayer();
    // Compares pointers before anything else, so a layer that is no longer current is dropped
    // without being touched.
    if (current != m_layer) {
        // A new battle (or none): what the old one did no longer counts.
        m_layer = current;
        m_over = false;
        m_frames = 0;
        m_hits = m_deaths = 0;
        m_deathPending = m_wonPending = false;
        // The frame it became current in is its first.
        if (m_layer != nullptr) {
            m_frames = 1;
            ++m_started;
        }
        m_challenge = dynamic_cast<const GameChallengeLayer*>(m_layer) != nullptr;
        return false;
    }
    if (m_layer == nullptr || m_over) return false;
    // Counted before the checks, so the deciding frame is included: a battle decided on the second
    // call after its first frame has 3 frames.
    ++m_frames;
    // Checked before the death, so a win and a death in the same frame count as won.
    if (m_wonPending) {
        finish(true);
        return true;
    }
    if (m_deathPending) {
        // Cleared even when the plane is there again: the battle goes on and the death stays in
        // m_deaths.
        m_deathPending = false;
        if (m_layer->getMainRolePlane() == nullptr) {
            finish(false);
            return true;
        }
    }
    return false;
}

void BattleTracker::finish(bool won)
{
    m_over = true;
    ++m_ended;
    BattleResult r;
    r.stage = m_layer->getStageId();
    r.won = won;
    r.challenge = m_challenge;
    // Without a helper, score, gold and bombs keep the defaults of BattleResult.
    if (const GameLayerHelp* help = m_layer->getGameLayerHelp()) {
        r.score = help->getScore();
        r.gold = help->getGoldPicked();
        r.bombs = help->getBombFired();
    }
    r.frames = m_frames;
    // Time is derived from frames, not from a clock: 600 frames at an interval of 1/60 give 10
    // seconds, however long they really took.
    r.time = static_cast<double>(m_frames) * engine::Director::getInstance()->getAnimationInterval();
    r.hits = m_hits;
    r.deaths = m_deaths;
    r.digest = battleDigest(*m_layer, won);
    m_last = r;
}

} // namespace Zephra
