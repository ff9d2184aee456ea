// Every table loader on its fixture table (tests/data/game/config/tables):
// columns, defaults, group-head rules, lookups and missing-id behaviour.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Config/CsvReader.h"
#include "Classes/Config/Exception.h"
#include "game/config/TableFixture.h"

using namespace Zephra;

namespace {

// Adds one helper to the shared fixture. Tables come from the fixture folder unless a test calls
// useScratchFolder first, and each test gets a new object, so log lines and scratch files do not
// carry over.
class TableLoaderTest : public ztest::TableFixture {
protected:
    // Builds a new loader and runs LoadConfig. The check is EXPECT rather than ASSERT because a
    // fatal assertion returns without a value, which does not compile in a function that returns
    // one; after a failed load the caller still gets the loader. Callers keep the owner in a local
    // while they read records through raw pointers.
    template <typename Loader>
    std::unique_ptr<Loader> load()
    {
        auto loader = std::make_unique<Loader>();
        EXPECT_TRUE(loader->LoadConfig());
        return loader;
    }
};

} // namespace

TEST_F(TableLoaderTest, StageTableReadsTimesRangesAndGroups)
{
    auto stages = load<CGameloader>();
    ASSERT_EQ(stages->getRecordCount(), 3u);
    const glCfg* one = stages->getGameLvCfg(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->mapFile, "stage1.tmx");
    EXPECT_EQ(one->rollSpeed, 60);
    EXPECT_EQ(one->col8, (std::vector<int>{1, 2}));
    EXPECT_EQ(one->time1.first, 1);
    EXPECT_EQ(one->time1.second, 30);
    EXPECT_EQ(one->scoreThreshold, 5000);
    EXPECT_EQ(one->cloudSpeed.min, 20);
    EXPECT_EQ(one->cloudSpeed.max, 40);
    EXPECT_EQ(one->refreshDelay.min, 5); // one number: both ends
    EXPECT_EQ(one->refreshDelay.max, 5);
    EXPECT_EQ(one->opacity.min, 0);
    EXPECT_EQ(one->opacity.max, 1);

    const glCfg* two = stages->getGameLvCfg(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->time2.first, 1); // "1 : 10"
    EXPECT_EQ(two->time2.second, 10);
    EXPECT_TRUE(two->col8.empty());
    EXPECT_EQ(two->col23, 0);
    EXPECT_EQ(two->musicId, 3);

    const glCfg* three = stages->getGameLvCfg(3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->cloudSpeed.min, 25); // "~25~"
    EXPECT_EQ(three->cloudSpeed.max, 25);
    EXPECT_EQ(three->group, 1); // empty: defaults
    EXPECT_EQ(three->musicId, 1);
    EXPECT_EQ(stages->getGroups(), (std::vector<int>{1, 2}));

    // An unknown stage is logged and answered with null, unlike the lookups further down that
    // raise.
    EXPECT_EQ(stages->getGameLvCfg(99), nullptr);
    EXPECT_TRUE(logged("CGameloader::getGameLvCfg: specified lvl doesn't exist"));
}

TEST_F(TableLoaderTest, StageTimeNeedsTwoNumbers)
{
    // Two numbers around the colon are required. "130" yields one and raises, whereas a point such
    // as "5+" merely reads its missing number as 0.
    EXPECT_EQ(GameLvReader::ParserTime("0:45").second, 45);
    EXPECT_RAISES(GameLvReader::ParserTime("130"), ItemIdentityException, {
        EXPECT_EQ(e.getDescription(), "parse time failed!");
        EXPECT_EQ(e.getSource(), "GameLvReader::ParserTime");
    });
}

TEST_F(TableLoaderTest, WorldBossRecordsAreStageRecordsOfTheirOwn)
{
    auto bosses = load<CWBloader>();
    const glCfg* one = bosses->getwbglCfg(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->id, 1);
    EXPECT_EQ(one->mapFile, "wb1.tmx");
    EXPECT_EQ(one->musicId, 7);
    // The record type is shared with the stage table but the defaults are not: group stays 0 here,
    // while an empty group in the stage table becomes 1.
    EXPECT_EQ(one->rollSpeed, 0);
    EXPECT_EQ(one->group, 0);
    EXPECT_TRUE(one->cloudPicture.empty());

    const glCfg* two = bosses->getwbglCfg(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->musicId, 1); // empty column 6
    // A later lookup neither overwrites an earlier record nor is returned
    // for an unknown id.
    EXPECT_EQ(one->mapFile, "wb1.tmx");
    EXPECT_EQ(bosses->getwbglCfg(3), nullptr);
    EXPECT_TRUE(logged("getwbglCfg"));
}

TEST_F(TableLoaderTest, MonsterTeamsKeepMemberOrder)
{
    auto teams = load<CMonsterTeamloader>();
    // The result is dereferenced without a null check because this lookup raises for a missing id;
    // the framework reports that as a failed test. The vector comparison covers order and repeats,
    // so 102 has to appear twice.
    EXPECT_EQ(teams->getMonsterTeamCfg(101)->members, (std::vector<int>{101, 102, 102}));
    EXPECT_FLOAT_EQ(teams->getMonsterTeamCfg(101)->interval, 0.5f);
    EXPECT_EQ(teams->getMonsterTeamCfg(101)->kind, 1);
    EXPECT_TRUE(teams->getMonsterTeamCfg(102)->members.empty());
    EXPECT_EQ(teams->getMonsterTeamCfg(103)->members, (std::vector<int>{1, 2}));
}

TEST_F(TableLoaderTest, PlainTablesReadTheirColumnsAndDefaults)
{
    // Each block loads one table into its own loader and samples a few columns. An id used here
    // that is absent from its table ends the whole test at that point, since these lookups raise,
    // so later blocks would not run.
    auto scenes = load<CSceneEffectloader>();
    EXPECT_EQ(scenes->getSceneEffectCfg(1)->plist, "smoke.plist");
    EXPECT_EQ(scenes->getSceneEffectCfg(1)->repeat, 2);
    EXPECT_FLOAT_EQ(scenes->getSceneEffectCfg(1)->fadeOut, 0.5f);
    EXPECT_FLOAT_EQ(scenes->getSceneEffectCfg(2)->speed, 0.f);

    auto monsters = load<CMonsterloader>();
    const msCfg* boss = monsters->getMonsterCfg(102);
    EXPECT_EQ(boss->hp, 5000);
    EXPECT_EQ(boss->aiId, 1);
    EXPECT_EQ(boss->model, "boss.plist");
    // Decimal fractions go through the tolerant float comparison, because values such as 1.2 have
    // no exact binary form and the path from text to float may round differently.
    EXPECT_FLOAT_EQ(boss->scale, 1.2f);
    EXPECT_EQ(boss->deathSound, 9);
    EXPECT_EQ(monsters->getMonsterCfg(103)->hp, 0);
    EXPECT_TRUE(monsters->getMonsterCfg(103)->model.empty());

    auto bombs = load<CBombLoader>();
    EXPECT_EQ(bombs->getBombCfg(1)->damagePercent, 150);
    EXPECT_EQ(bombs->getBombCfg(2)->display, 1);
    EXPECT_EQ(bombs->getBombCfg(2)->type, 1);
    EXPECT_EQ(bombs->getBombCfg(2)->damagePercent, 0);

    auto bullets = load<CBulletloader>();
    const btCfg* bullet = bullets->getBulletCfg(1001);
    EXPECT_EQ(bullet->frames, (std::vector<std::string>{"b1.png", "b2.png"}));
    EXPECT_FLOAT_EQ(bullet->scaleX, 0.7f);
    EXPECT_FLOAT_EQ(bullet->scaleY, 1.4f);
    EXPECT_EQ(bullet->spread, 30);
    EXPECT_TRUE(bullet->extraText.empty());
    EXPECT_EQ(bullets->getBulletCfg(1002)->speed, 0);

    auto items = load<CDropItemLoader>();
    EXPECT_EQ(items->getDropItemCfg(5)->frames.size(), 2u);
    EXPECT_EQ(items->getDropItemCfg(5)->magnet, 0);
    EXPECT_EQ(items->getDropItemCfg(6)->type, 1);
    EXPECT_EQ(items->getDropItemCfg(6)->moveType, 1);
    EXPECT_EQ(items->getDropItemCfg(6)->magnet, 1);

    auto effects = load<EffectLoader>();
    // Vec2 is compared exactly, which holds up because the coordinates are whole numbers that a
    // float stores without loss.
    EXPECT_EQ(effects->getEffectCfg(1)->offset, engine::Vec2(10, 20));
    EXPECT_EQ(effects->getEffectCfg(2)->offset, engine::Vec2(0, 0));
    EXPECT_EQ(effects->getEffectCfg(2)->type, 4);

    auto guns = load<CBulletEffectLoader>();
    EXPECT_FLOAT_EQ(guns->getBulletEffectCfg(1)->interval, 0.2f);
    EXPECT_FLOAT_EQ(guns->getBulletEffectCfg(1)->pauseTime, 3.f);
    EXPECT_EQ(guns->getBulletEffectCfg(1)->offset, engine::Vec2(10, 5));
    EXPECT_EQ(guns->getBulletEffectCfg(2)->dirType, 1);
    EXPECT_EQ(guns->getBulletEffectCfg(2)->soundId, 3);
    EXPECT_FLOAT_EQ(guns->getBulletEffectCfg(2)->pauseTime, 1.5f);

    auto animations = load<CAnimationLoader>();
    EXPECT_EQ(animations->getAnimationCfg(2)->nextId, 1);
    EXPECT_TRUE(animations->getAnimationCfg(2)->name.empty());

    auto explosions = load<CExplodeEffectLoader>();
    EXPECT_EQ(explosions->getExplodeEffectCfg(2)->repeat, 0);
    EXPECT_FLOAT_EQ(explosions->getExplodeEffectCfg(2)->fadeIn, 0.2f);

    auto births = load<BornEffectLoader>();
    EXPECT_EQ(births->getBornEffectCfg(2)->type, 2);
    EXPECT_FLOAT_EQ(births->getBornEffectCfg(2)->param, 0.f);

    auto triggers = load<CMonsterTriggerLoader>();
    EXPECT_EQ(triggers->getMonsterTriggerCfg(2)->name, "right");

    auto weights = load<CAiMoveWeightloader>();
    EXPECT_EQ(weights->GetAiMoveWeightCfg(1)->second[3], 8);
    EXPECT_EQ(weights->GetAiMoveWeightCfg(2)->first[0], 0);

    auto music = load<MusicLoader>();
    EXPECT_EQ(music->getMusicCfg(4)->file, "shot");
    EXPECT_TRUE(music->getMusicCfg(4)->playOnce);
    EXPECT_FALSE(music->getMusicCfg(1)->playOnce);
    // Three records include id 4, so ids are keys and not positions in the container.
    EXPECT_EQ(music->getMusicConfig().size(), 3u);
}

TEST_F(TableLoaderTest, EquipmentAndPlanes)
{
    auto equip = load<CEquiploader>();
    const eqCfg* plane = equip->getEquipCfg(6);
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->type, enum_equip_plane);
    EXPECT_EQ(plane->point, engine::Vec2(3, 4));
    EXPECT_EQ(plane->skeletonId, 7);
    EXPECT_EQ(plane->name, "Red Falcon");
    EXPECT_EQ(equip->getEquipCfg(1001)->hp, 0);
    EXPECT_EQ(equip->getEquipCfg(5), nullptr);
    std::vector<eqCfg> guns;
    equip->getEquipsByType(enum_equip_gun, guns);
    ASSERT_EQ(guns.size(), 2u);
    EXPECT_EQ(guns[0].id, 1000);
    EXPECT_EQ(guns[1].id, 1001);

    auto planes = load<CPlanePackegingloader>();
    EXPECT_EQ(planes->getPlaneCnt(), 2);
    EXPECT_EQ(planes->getPlaneIndexInList(2), 1);
    // Absence is reported as -1. Passing that on to getPlaneCfgByIndex is covered below: both -1
    // and the plane count, 2, are outside the valid range 0 to 1 and give null.
    EXPECT_EQ(planes->getPlaneIndexInList(9), -1);
    EXPECT_EQ(planes->getPlaneCfgByIndex(0)->mainGunBullets, (std::vector<int>{1000, 1001, 1002, 1003, 1004}));
    EXPECT_EQ(planes->getPlaneCfgByIndex(1)->price, 4000);
    EXPECT_EQ(planes->getPlaneCfgByIndex(1)->wingEquipId, 0);
    EXPECT_EQ(planes->getPlaneCfgByIndex(2), nullptr);
    EXPECT_EQ(planes->getPlaneCfgByIndex(-1), nullptr);
    EXPECT_EQ(planes->getPlaneCfg(3), nullptr);
}

TEST_F(TableLoaderTest, ProgressionTables)
{
    auto strengthen = load<CStrengthenLoader>();
    // The key is the pair of numbers. Key 3 exists with 1 but not with 2, so one matching half is
    // not enough.
    EXPECT_EQ(strengthen->getStrengthenCfg(1, 2)->price, 200);
    EXPECT_EQ(strengthen->getStrengthenCfg(3, 1)->percent, 15);
    EXPECT_EQ(strengthen->getStrengthenCfg(3, 2), nullptr);

    auto sign = load<CSignRewardLoader>();
    EXPECT_EQ(sign->GetSignRewardCfg(0), nullptr);
    ASSERT_NE(sign->GetSignRewardCfg(1), nullptr);
    EXPECT_EQ(sign->GetSignRewardCfg(1)->rewards, (std::vector<std::pair<int, int>>{{1, 100}}));
    EXPECT_EQ(sign->GetSignRewardCfg(2)->rewards, (std::vector<std::pair<int, int>>{{4, 1}})); // unpaired 5 dropped
    // A row without rewards is still a record: an empty list, not a null pointer.
    EXPECT_TRUE(sign->GetSignRewardCfg(3)->rewards.empty());
    EXPECT_EQ(sign->GetSignRewardCfg(4), nullptr);

    auto achievements = load<CAchievementLoader>();
    ASSERT_EQ(achievements->GetAchievementCfgs().size(), 2u);
    EXPECT_EQ(achievements->GetAchievementCfgs()[1].threshold, 1000);

    auto store = load<CStoreLoader>();
    EXPECT_EQ(store->GetStoreCfg(2)->price, 300);
    EXPECT_EQ(store->GetStoreCfg(3), nullptr);

    auto challenge = load<BossChallengeLoader>();
    EXPECT_EQ(challenge->getChallengeBossMaxProgress(), 3);
    EXPECT_EQ(challenge->GetChallengeCfg(2)->reward, 300);
    EXPECT_EQ(challenge->GetChallengeCfg(3), nullptr);
    EXPECT_EQ(challenge->GetChallengeCfg(-1), nullptr);
    EXPECT_EQ(BossChallengeLoader().getChallengeBossMaxProgress(), 0);
    // The collected log covers the whole test, so this shows that the well-formed table produced
    // no gap report.
    EXPECT_FALSE(logged("BossChallengeLoader::LoadConfig"));
}

TEST_F(TableLoaderTest, TankerGunsJoinTheNearestTankerRowAbove)
{
    auto tankers = load<TankerLoader>();
    // The repeated row for tanker 10 changes the existing record, so the count stays at two.
    ASSERT_EQ(tankers->getRecordCount(), 2u);
    const TankerInfo* ten = tankers->getTankerInfo(10);
    EXPECT_EQ(ten->monsterId, 250); // the repeated row updates the body, keeps the guns
    ASSERT_EQ(ten->guns.size(), 3u);
    EXPECT_EQ(ten->guns[0].monsterId, 201);
    EXPECT_EQ(ten->guns[0].offset, engine::Vec2(12, 30));
    EXPECT_EQ(ten->guns[1].offset, engine::Vec2(5, 0));   // "5+": the missing number reads 0, logged
    EXPECT_TRUE(logged("TankerReader: row 7 has a gun offset without two numbers (5+); read as (5, 0)"));
    EXPECT_EQ(ten->guns[2].offset, engine::Vec2(0, 0));   // empty: the centre, not a fault
    EXPECT_TRUE(tankers->getTankerInfo(11)->guns.empty());
    // A gun row ahead of the first tanker row is reported but does not fail the load.
    EXPECT_TRUE(logged("TankerReader: row 4 has no group row above it"));
}

TEST_F(TableLoaderTest, SkillTracksBelongToTheirSkill)
{
    auto skills = load<CSkillLoader>();
    const SkillInfo* skill = skills->getSkillInfo(15000);
    ASSERT_EQ(skill->tracks.size(), 2u); // resource id 0 ignored
    EXPECT_EQ(skill->tracks[0].type, TT_Animation);
    EXPECT_FLOAT_EQ(skill->tracks[0].length, 2.f);
    EXPECT_FLOAT_EQ(skill->tracks[0].delay, 0.5f);
    EXPECT_TRUE(skill->tracks[0].enabled);
    // A track whose type name is not recognised is kept as TT_Unknown, so code that walks the
    // tracks has to expect that value.
    EXPECT_EQ(skill->tracks[1].type, TT_Unknown);
    EXPECT_FALSE(skill->tracks[1].enabled);
    EXPECT_EQ(skills->getSkillInfo(15001)->tracks.at(0).type, TT_BulletEffect);
    EXPECT_TRUE(logged("ls--------15001"));

    // The array order is the numeric order of the enum: Animation is 0 and Music is 7. Inserting a
    // track type in the middle shifts the values after it, and this list has to follow.
    const char* names[] = {"Animation", "BulletEffect", "ActionTask", "Missile",
                           "MonsterTrigger", "Bomb", "SkillEffect", "Music"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(trackTypeFromName(names[i]), i);
    EXPECT_EQ(trackTypeFromName("animation"), TT_Unknown);
}

TEST_F(TableLoaderTest, BossAiKeepsTheFirstSkillOfAThreshold)
{
    auto ai = load<CBossAiLoader>();
    const BossAiInfo* one = ai->getBossAiCfg(1);
    // Keys are unique in the map and kept sorted, so a second skill for a threshold already taken
    // adds nothing. Comparing whole maps also catches stray entries.
    EXPECT_EQ(one->hpTriggers, (std::map<int, int>{{0, 0}, {50, 1002}, {90, 1001}}));
    EXPECT_EQ(one->timeTriggers, (std::map<float, int>{{0.f, 0}, {5.f, 2001}, {10.f, 2002}}));
    EXPECT_TRUE(ai->getBossAiCfg(2)->hpTriggers.empty());
}

TEST_F(TableLoaderTest, DropsSkeletonsAndMissileVolleys)
{
    auto drops = load<CDropLoader>();
    const DropInfo* drop = drops->getDropInfo(1);
    ASSERT_EQ(drop->items.size(), 2u); // item id 0 ignored
    EXPECT_EQ(drop->items[0].itemId, 5);
    EXPECT_EQ(drop->items[0].probability, 5000);
    EXPECT_EQ(drop->items[0].countB, 1);
    EXPECT_EQ(drop->items[0].countA, 3);
    EXPECT_TRUE(drops->getDropInfo(2)->items.empty());

    auto skeletons = load<CSkeletonLoader>();
    const SkeletonInfo* seven = skeletons->getSkeletonCfg(7);
    ASSERT_EQ(seven->animations.size(), 2u); // empty name ignored, orphan dropped
    EXPECT_EQ(seven->animations.at("Stand").plist, "stand.plist"); // first row of a name wins
    EXPECT_EQ(seven->animations.at("Stand").bodyShape, "shapeA");
    EXPECT_TRUE(seven->animations.at("Fire").bodyShape.empty());
    EXPECT_TRUE(skeletons->getSkeletonCfg(8)->animations.empty());

    auto volleys = load<ViceBulletLoader>();
    const ViceBulletInfo* one = volleys->getViceBulletInfo(1);
    EXPECT_EQ(one->emitterType, 1); // empty: 1
    ASSERT_EQ(one->missiles.size(), 2u);
    EXPECT_EQ(one->missiles[0].skillId, 501);
    EXPECT_TRUE(one->missiles[0].burstEnds);
    EXPECT_FALSE(one->missiles[1].burstEnds);
    EXPECT_TRUE(one->missiles[1].bombLike);
    EXPECT_EQ(volleys->getViceBulletInfo(2)->emitterType, 2);
    EXPECT_EQ(volleys->getViceBulletInfo(2)->missiles.size(), 1u);
}

TEST_F(TableLoaderTest, NoviceGuideGroupsAndLookups)
{
    auto guide = load<NoviceGuideLoader>();
    const NoviceGuideCfgs& groups = guide->getNoviceGuideCfgs();
    // Groups are keyed by id with gaps: 0, 2 and 3, as the preceding-group lookup further down
    // confirms.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups.at(0).at(0).id, 1); // before the first head: group 0
    const ngCfg* first = guide->getNoviceGuideCfg(1);
    EXPECT_EQ(first->centre, engine::Vec2(100, 200));
    EXPECT_EQ(first->handPos, engine::Vec2(110, 210));
    EXPECT_TRUE(first->flag);
    EXPECT_EQ(guide->getNoviceGuideCfg(9)->centre, engine::Vec2(5, 0));
    EXPECT_EQ(guide->getNoviceGuideCfg(9)->groupId, 2);
    EXPECT_EQ(guide->getNoviceGuideNumInGroup(3), 2);
    EXPECT_EQ(guide->getNoviceGuideNumInGroup(4), 0);

    std::vector<int> ids;
    // The id lists are output arguments. The vector is cleared before each reuse, so the results
    // do not depend on whether a lookup clears or appends.
    guide->getNoviceGuideIds("Battle", ids);
    EXPECT_EQ(ids, (std::vector<int>{1, 5, 6}));
    ids.clear();
    // Earlier means strictly earlier: group 3 itself is left out, and the result holds 0 and 2.
    guide->getGroupIdsPreGroupId(3, ids);
    EXPECT_EQ(ids, (std::vector<int>{0, 2}));
    ids.clear();
    // The same rule applies inside a group: before guide 6 comes 5, and before 5 nothing, although
    // guide 1 exists in another group.
    guide->getGuideIdsPreGuideIdInGroup(3, 6, ids);
    EXPECT_EQ(ids, (std::vector<int>{5}));
    ids.clear();
    guide->getGuideIdsPreGuideIdInGroup(3, 5, ids);
    EXPECT_TRUE(ids.empty());
}

TEST_F(TableLoaderTest, MissingIdsRaiseWithTheLookupNamed)
{
    CConfigureMgr mgr;
    // Loading is done in steps, so loadNext has to run until finished reports true; a lookup
    // before that could fail because its table is not loaded yet, not because the id is missing.
    ASSERT_TRUE(mgr.init());
    while (!mgr.finished()) mgr.loadNext();
    // The expected texts are spelled out because they cannot be derived from the class names:
    // CExplodeEffectLoader reports ExplodeEffectLoader, and the move-weight table reports
    // SAiMoveWeightCfg. Changing such a string in a loader breaks this list.
    struct Case {
        const char* description;
        const char* source;
        // The lambdas capture mgr by reference, which works because it is declared before the
        // cases and outlives them.
        std::function<void()> lookup;
    };
    const Case cases[] = {
        {"no find SkeletonInfo!", "CSkeletonLoader::getSkeletonCfg", [&] { mgr.getSkeletonCfg(99); }},
        {"no find SceneEffectCfg!", "CSceneEffectloader::getSceneEffectCfg", [&] { mgr.getSceneEffectCfg(99); }},
        {"specified lvl doesn't exist!", "CMonsterTeamloader::getMonsterTeamCfg", [&] { mgr.getMonsterTeamCfg(99); }},
        {"specified lvl doesn't exist!", "CMonsterloader::getMonsterCfg", [&] { mgr.getMonsterCfg(99); }},
        {"no find TankerInfo!", "TankerLoader::getTankerInfo", [&] { mgr.getTankerInfo(99); }},
        {"no find bomb!", "CBombLoader::getBombCfg", [&] { mgr.getBombCfg(99); }},
        {"no find ExplodeEffectCfg!", "ExplodeEffectLoader::getExplodeEffectCfg",
         [&] { mgr.getExplodeEffectCfg(99); }},
        {"specified lvl doesn't exist!", "CBulletloader::getBulletCfg", [&] { mgr.getBulletCfg(99); }},
        {"no find ViceBulletCfg!", "ViceBulletLoader::getViceBulletInfo", [&] { mgr.getViceBulletInfo(99); }},
        {"no find BornEffectCfg!", "BornEffectLoader::getBornEffectCfg", [&] { mgr.getBornEffectCfg(99); }},
        {"no find BossAiCfg!", "CBossAiLoader::getBossAiCfg", [&] { mgr.getBossAiInfo(99); }},
        {"no find MonsterTriggerCfg!", "CMonsterTriggerLoader::getMonsterTriggerCfg",
         [&] { mgr.getMonsterTriggerCfg(99); }},
        {"no find EffectCfg!", "EffectLoader::getEffectCfg", [&] { mgr.getEffectCfg(99); }},
        {"no find SkillCfg!", "CSkillLoader::getSkillInfo", [&] { mgr.getSkillInfo(99); }},
        {"no find BulletEffectCfg!", "CBulletEffectLoader::getBulletEffectCfg", [&] { mgr.getBulletEffectCfg(99); }},
        {"no find AnimationCfg!", "CAnimationLoader::getAnimationCfg", [&] { mgr.getAnimationCfg(99); }},
        {"CGameloader::getAiMoveWeightCfg: specified lvl doesn't exist!", "SAiMoveWeightCfg::GetAiMoveWeightCfg",
         [&] { mgr.GetAiMoveWeightCfg(99); }},
        {"no find NoviceGuideCfg!", "NoviceGuideLoader::getNoviceGuideCfg", [&] { mgr.getNoviceGuideCfg(99); }},
        {"no find MusicCfg!", "MusicLoader::getMusicCfg", [&] { mgr.getMusicCfg(99); }},
    };
    for (const Case& c : cases) {
        // The macro takes three arguments, so commas in the check block must stay inside
        // parentheses. An exception of another type is not caught by it and ends the test, leaving
        // the remaining cases unchecked.
        EXPECT_RAISES(c.lookup(), ItemIdentityException, {
            EXPECT_EQ(e.getNumber(), 5) << c.source;
            EXPECT_EQ(e.getDescription(), c.description) << c.source;
            EXPECT_EQ(e.getSource(), c.source);
            EXPECT_GT(e.getLine(), 0) << c.source;
        });
    }
    // The log line names the id, which the exception text does not, and carries the prefix
    // CGameloader where the exception source says CMonsterloader.
    EXPECT_TRUE(logged("CGameloader::getMonsterCfg: specified lvl (99) doesn't exist!"));
    // The two drop lookups are checked against std::logic_error, which also matches classes
    // derived from it, so the test fixes the family and not the exact type.
    EXPECT_THROW(mgr.getDropInfo(99), std::logic_error);
    EXPECT_THROW(mgr.getDropItemCfg(99), std::logic_error);
    // The null-returning lookups.
    EXPECT_EQ(mgr.getEquipCfg(99), nullptr);
    EXPECT_EQ(mgr.getPlaneCfg(99), nullptr);
    EXPECT_EQ(mgr.GetStoreCfg(99), nullptr);
    EXPECT_EQ(mgr.getStrengthenCfg(9, 9), nullptr);
    EXPECT_EQ(mgr.GetChallengeCfg(99), nullptr);
    EXPECT_EQ(mgr.getGameLvCfg(99), nullptr);
    EXPECT_EQ(mgr.getwbglCfg(99), nullptr);
}

TEST_F(TableLoaderTest, BossChallengeNeedsRowsAndReportsGaps)
{
    useScratchFolder();
    // Progress is the first column, here 1 and then 3. Rows count from zero, so row 1 should carry
    // 1 + 1 = 2; the gap is logged, the load succeeds and the maximum is the 3 found, not the row
    // count 2.
    writeTable("BossChallenge.csv", 1, 20, {"1,3,201,100", "3,5,202,200"});
    auto challenge = load<BossChallengeLoader>();
    EXPECT_EQ(challenge->getChallengeBossMaxProgress(), 3);
    EXPECT_TRUE(logged("BossChallengeLoader::LoadConfig: row 1 has progress 3, expected 2"));

    writeTable("BossChallenge.csv", 1, 20, {});
    BossChallengeLoader empty;
    // Only that something is thrown is fixed here, not its type; the maximum stays at 0 after the
    // failed load.
    EXPECT_ANY_THROW(empty.LoadConfig());
    EXPECT_EQ(empty.getChallengeBossMaxProgress(), 0);
}

TEST_F(TableLoaderTest, BadCellsAreDataErrors)
{
    useScratchFolder();
    // A required cell left empty, a short row, and a time without its second number.
    writeTable("Explode.csv", 4, 50, {"1,small,boom.plist,1.0,,0,0.3"});
    // Columns count from zero: 1, small, boom.plist and 1.0 fill columns 0 to 3, so the empty cell
    // is column 4.
    EXPECT_RAISES(CExplodeEffectLoader().LoadConfig(), Vexa::CsvReaderException, {
        EXPECT_STREQ(e.what(), "Config value is null!");
        EXPECT_EQ(e.getColumn(), 4);
        EXPECT_EQ(e.getFileName(), "Explode.csv");
    });
    // The first row is complete with four cells; the second stops after two, and that one row
    // makes the whole load throw.
    writeTable("Store.csv", 4, 14, {"1,Life,One more life,500", "2,Bomb"});
    EXPECT_THROW(CStoreLoader().LoadConfig(), Vexa::CsvReaderException);
    writeTable("GameLv.csv", 4, 256,
               {"1,S,0,0,s.tmx,60,0,0,,130,2:05,0,0,0,0,,5000,0,0,cloud.png,40~20,5,0.5~1,0,1,1"});
    // The 130 in column 9 lacks its colon, while 2:05 after it is well formed. The parser's
    // exception passes through LoadConfig unchanged, so callers have to expect it besides the
    // reader's own.
    EXPECT_RAISES(CGameloader().LoadConfig(), ItemIdentityException,
                  EXPECT_EQ(e.getDescription(), "parse time failed!"));
}
