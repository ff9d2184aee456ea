// Every skill the shipped tables name plays on a unit without a warning or
// an error: its rows exist, its guns build and fire, its pictures, sheets,
// particles and bombs are there.
#include <gtest/gtest.h>

#include <memory>

#include "Classes/BulletEmitter/BulletEmitter.h"
#include "Classes/CombineEffect/CombineEffectStateManager.h"
#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Support/TPLSingleton.h"
#include "engine/base/RefPtr.h"
#include "game/battle/weapons/WeaponsFixture.h"

using namespace Zephra;

namespace {

// A unit whose guns really fire: one volley per gun the skill starts.
class FiringUnit : public ztest::TestUnit {
public:
    // The unit comes back autoreleased and already attached, so parent must be a live node, which
    // holds the unit from then on.
    static FiringUnit* create(engine::Node* parent)
    {
        auto* unit = new FiringUnit();
        unit->init();
        unit->autorelease();
        unit->scheduleUpdate();
        unit->setContentSize({88.f, 108.f});
        unit->setPosition(240.f, 400.f);
        unit->setAnimationInfo(TPLSingleton<CConfigureMgr>::getSingleton().getSkeletonCfg(1));
        parent->addChild(unit);
        return unit;
    }
    FiringUnit() : ztest::TestUnit(CST_MONSTER) {}

    // The base call records the gun first. The emitter then lives only for this call: it gets one
    // 0.025 s update and is destroyed on return, while its bullets are given the unit's parent,
    // not the unit, as their parent.
    void startFire(int key, const beCfg* row) override
    {
        ztest::TestUnit::startFire(key, row);
        BulletEmitterParam param;
        param.effectCfg = row;
        param.attack = 100;
        param.owner = this;
        param.parent = getParent();
        param.tag = CreatureManager::kTagMonsterBullet;
        param.zOrder = -30;
        std::unique_ptr<BulletEmitter> gun(CreatureManager::shareCreatureManager()->createBulletEmitter(param));
        // A row that builds no emitter is noted by id, so the test can report it beside the skill
        // that named it.
        if (!gun) {
            brokenGuns.push_back(row->id);
            return;
        }
        gun->update(0.025f);
    }

    std::vector<int> brokenGuns;
};

const CSkillLoader* skillTable()
{
    for (const auto& entry : TPLSingleton<CConfigureMgr>::getSingleton().getLoaders()) {
        if (auto* skills = dynamic_cast<const CSkillLoader*>(entry.loader.get())) return skills;
    }
    return nullptr;
}

class ShippedSkillsTest : public ztest::WeaponsFixture {};

} // namespace

TEST_F(ShippedSkillsTest, EverySkillPlaysWithoutAWarning)
{
    const CSkillLoader* skills = skillTable();
    ASSERT_NE(skills, nullptr);
    // Without a lower bound, an empty table would let the loop below pass with nothing played.
    ASSERT_GT(skills->getSkills().size(), 50u);
    engine::Node* field = engine::Node::create();
    m_scene->addChild(field);
    std::size_t played = 0;
    for (const auto& entry : skills->getSkills()) {
        const int id = entry.first;
        m_lines.clear();
        // The RefPtr keeps the unit alive after removeFromParent, because brokenGuns is read once
        // it has left the field.
        engine::RefPtr<FiringUnit> unit = FiringUnit::create(field);
        unit->playSkill(id);
        frames(3);
        unit->stopSkill(id);   // every track's end runs too
        unit->removeFromParent();
        // Bullets are parented to the field, so removing the unit leaves them; clearing the field
        // keeps them out of the next skill's run.
        field->removeAllChildren();
        EXPECT_TRUE(unit->brokenGuns.empty()) << "skill " << id << ": a gun row builds no emitter";
        const auto errors = errorLines();
        // errors.front() is evaluated only when the check fails, so it is not called on an empty
        // list.
        EXPECT_TRUE(errors.empty()) << "skill " << id << ": " << errors.front();
        ++played;
    }
    EXPECT_EQ(played, skills->getSkills().size());
    EXPECT_EQ(CombineEffectStateManager::shareCombineEffectStateManager()->getStateCount(), 0u);
}
