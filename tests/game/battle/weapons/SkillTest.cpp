// Skills: the timeline of their tracks, shared resources, the running states
// and the unit's side (DynamicSpriteHelp).
#include <gtest/gtest.h>

#include <memory>

#include "Classes/CombineEffect/CombineEffectResourceManager.h"
#include "Classes/CombineEffect/CombineEffectStateManager.h"
#include "Classes/CombineEffect/TrackKinds.h"
#include "Classes/CreatureForVW/DynamicSpriteHelp.h"
#include "game/battle/weapons/WeaponsFixture.h"

using namespace Zephra;

namespace {

TrackInfo track(int type, int resourceId, float length, float delay, bool enabled = true)
{
    TrackInfo info;
    info.type = type;
    info.resourceId = resourceId;
    info.length = length;
    info.delay = delay;
    info.enabled = enabled;
    return info;
}

// A skill outside the shipped table, cached under its id.
CombineEffectResourcePtr defineSkill(int id, std::vector<TrackInfo> tracks)
{
    SkillInfo skill;
    skill.id = id;
    skill.tracks = std::move(tracks);
    auto resource = std::make_shared<CombineEffectResource>();
    resource->init(skill);
    CombineEffectResourceManager::shareCombineEffectResourceManager()->addResource(resource);
    return resource;
}

CombineEffectStateManager& states()
{
    return *CombineEffectStateManager::shareCombineEffectStateManager();
}

class SkillTest : public ztest::WeaponsFixture {};

} // namespace

TEST_F(SkillTest, TracksWaitForTheirDelayAndEndAfterTheirLength)
{
    struct Case {
        const char* name;
        TrackInfo info;
        float playsAt;    // first elapsed time at which it plays (< 0: never)
        float stopsAt;    // first elapsed time at which it has stopped (< 0: never)
    };
    // Action-task rows of task 0 run nothing: only the timeline shows.
    const Case cases[] = {
        {"delay 1, length 2", track(TT_ActionTask, 0, 2.f, 1.f), 1.f, 3.f},
        {"no delay, length 0.5", track(TT_ActionTask, 0, 0.5f, 0.f), 0.25f, 0.5f},
        {"endless", track(TT_ActionTask, 0, 0.f, 0.5f), 0.5f, -1.f},
        {"disabled", track(TT_ActionTask, 0, 1.f, 0.f, false), -1.f, -1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombineEffectResourcePtr resource = defineSkill(900, {c.info});
        CombineEffectState state(resource);
        ASSERT_EQ(state.getTrackStates().size(), 1u);
        TrackState* ts = state.getTrackStates().front();
        state.start();
        bool played = false;
        float playedAt = -1.f, stoppedAt = -1.f;
        for (int step = 1; step <= 20; ++step) {   // 20 steps of 0.25 s
            state.update(0.25f);
            const float t = 0.25f * static_cast<float>(step);
            if (ts->isPlaying() && !played) {
                played = true;
                playedAt = t;
            }
            if (played && !ts->isPlaying() && stoppedAt < 0.f) stoppedAt = t;
        }
        EXPECT_FLOAT_EQ(playedAt, c.playsAt);
        EXPECT_FLOAT_EQ(stoppedAt, c.stopsAt);
        // A finite track can close once done; an endless one never; a disabled one always.
        EXPECT_EQ(state.canClose(), c.stopsAt >= 0.f || !c.info.enabled);
    }
}

TEST_F(SkillTest, AStartedTrackInsideItsDelayKeepsTheSkillOpen)
{
    CombineEffectState state(defineSkill(901, {track(TT_ActionTask, 0, 1.f, 2.f)}));
    EXPECT_TRUE(state.canClose());   // not started: nothing to wait for
    state.start();
    state.update(1.f);
    EXPECT_FALSE(state.isPlaying());
    EXPECT_FALSE(state.canClose());
}

TEST_F(SkillTest, GunTracksFireUnderTheirOwnSerialWhileTheyPlay)
{
    // Two tracks of the same gun row: two independent guns, each its own key.
    defineSkill(902, {track(TT_BulletEffect, 3001, 1.f, 0.5f), track(TT_BulletEffect, 3001, 0.f, 0.f)});
    auto* unit = ztest::TestUnit::create();
    m_scene->addChild(unit);
    unit->playSkill(902);
    frames(1);   // 0.025 s: the endless one plays
    ASSERT_EQ(unit->guns.size(), 1u);
    frames(20);  // 0.525 s: the delayed one too
    ASSERT_EQ(unit->guns.size(), 2u);
    EXPECT_NE(unit->guns[0].first, unit->guns[1].first);
    EXPECT_GE(unit->guns[0].first, TrackState::kFirstSerial);
    EXPECT_EQ(unit->guns[1].second->id, 3001);
    frames(40);  // 1.525 s: the delayed one is over
    ASSERT_EQ(unit->guns.size(), 1u);
    EXPECT_TRUE(unit->isSkillPlaying(902));
    unit->stopSkill(902);
    EXPECT_TRUE(unit->guns.empty());
    EXPECT_EQ(states().getStateCount(), 0u);
}

TEST_F(SkillTest, TwoSkillsCloseInTheSameFrameWhileAThirdStarts)
{
    defineSkill(910, {track(TT_BulletEffect, 3001, 0.5f, 0.f)});
    defineSkill(911, {track(TT_BulletEffect, 3003, 0.5f, 0.f)});
    defineSkill(912, {track(TT_BulletEffect, 3005, 0.5f, 0.5f)});
    auto* unit = ztest::TestUnit::create();
    m_scene->addChild(unit);
    unit->playSkill(910);
    unit->playSkill(911);
    unit->playSkill(912);
    frames(20);   // 0.5 s: the first two stop, the third starts, all in one frame
    ASSERT_EQ(unit->guns.size(), 1u);
    EXPECT_EQ(unit->guns[0].second->id, 3005);
    frames(1);    // the closed ones are destroyed, the third runs on
    EXPECT_EQ(states().getStateCount(), 1u);
    EXPECT_FALSE(unit->isSkillPlaying(910));
    EXPECT_TRUE(unit->isSkillPlaying(912));
    frames(22);   // past 1 s: the third is over and closed
    EXPECT_TRUE(unit->guns.empty());
    EXPECT_EQ(states().getStateCount(), 0u);
    EXPECT_EQ(unit->fireLog, (std::vector<std::string>{"start 3001", "start 3003", "stop", "stop", "start 3005", "stop"}));
}

TEST_F(SkillTest, ResourcesAreSharedAndFreedWhenNoStateUsesThem)
{
    CombineEffectResourceManager& resources = *CombineEffectResourceManager::shareCombineEffectResourceManager();
    CombineEffectState* first = states().createState(1000);
    CombineEffectState* second = states().createState(1000);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getResource(), second->getResource());
    EXPECT_EQ(first->getResource()->getResourceId(), 1000);

    states().destroyState(first);
    resources.removeUnreferencedResources();
    EXPECT_NE(resources.getResourceById(1000), nullptr);   // the second still runs it
    states().destroyState(second);
    resources.removeUnreferencedResources();
    EXPECT_EQ(resources.getResourceById(1000), nullptr);

    // Dropped from the cache while in use: the running state keeps its share.
    CombineEffectState* running = states().createState(1001);
    resources.removeResource(1001);
    EXPECT_EQ(resources.getResourceById(1001), nullptr);
    EXPECT_EQ(running->getResource()->getTracks().size(), 2u);   // its gun and its muzzle flash
}

TEST_F(SkillTest, StatesOfMissingOrEmptySkillsAndForeignStates)
{
    // Types with no track kind (missile, music) build no track: closable at once.
    defineSkill(920, {track(TT_Missile, 1, 1.f, 0.f), track(TT_Music, 1, 1.f, 0.f)});
    CombineEffectState* empty = states().createState(920);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->getTrackStates().empty());
    EXPECT_TRUE(empty->canClose());

    EXPECT_EQ(states().createState(-5), nullptr);
    EXPECT_TRUE(logged("CombineEffectStateManager::createState: can not create state:-5"));

    CombineEffectState foreign(empty->getResource());
    EXPECT_FALSE(states().destroyState(&foreign));
    EXPECT_EQ(states().getStateCount(), 1u);
}

TEST_F(SkillTest, AnAnimationRowWithoutASpeedPlaysAtOneWithAWarning)
{
    AniCfg row;
    row.id = 77;
    row.name = "Stand";
    row.repeat = 2;
    for (float speed : {0.f, -1.f}) {
        row.speed = speed;
        m_lines.clear();
        const AnimaionPara para = animationParaFromRow(row, "test");
        EXPECT_FLOAT_EQ(para.speed, 1.f);
        EXPECT_EQ(para.repeatCount, 2);
        EXPECT_EQ(errorLines().size(), 1u);
    }
    row.speed = 0.5f;
    m_lines.clear();
    EXPECT_FLOAT_EQ(animationParaFromRow(row, "test").speed, 0.5f);
    EXPECT_TRUE(errorLines().empty());
}
