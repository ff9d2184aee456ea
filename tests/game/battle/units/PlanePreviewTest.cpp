/*
 * Checks the plane preview used outside battle: a manager that owns wrappers, each holding one
 * plane. The manager forwards calls to its current wrapper, the most recently created one that is
 * left, and the wrapper passes them on to its plane. The wrapper keeps its plane alive by itself,
 * so a screen can show and drop the node freely. The last test follows the switch between a
 * plane's normal preview gun and its super gun.
 */
#include "Classes/CreatureForVW/GamePlaneManagerWrapper.h"

#include "Classes/CreatureForVW/SuperPlane.h"
#include "game/battle/units/UnitFixture.h"

using namespace Zephra;

namespace ztest {
namespace {

class PlanePreviewTest : public UnitFixture {
protected:
    // The manager is one shared object, so the checks for a count of 0 rely on no wrapper being
    // left over from another test.
    GamePlaneManagerWrapper& manager() { return GamePlaneManagerWrapper::getSingleton(); }
};

TEST_F(PlanePreviewTest, TheCurrentWrapperIsTheLastOneLeft)
{
    IGamePlaneWrapper* first = manager().createGamePlane(6);
    IGamePlaneWrapper* second = manager().createGamePlane(10);
    ASSERT_TRUE(first && second);
    // The plane node carries its plane id as its tag.
    EXPECT_EQ(second->getPlaneNode()->getTag(), 10);
    EXPECT_EQ(manager().getCurrent(), second);

    EXPECT_TRUE(manager().destroyGamePlane(second));
    EXPECT_EQ(manager().getCurrent(), first);
    // The manager no longer knows this pointer, so it may only compare it with its own wrappers
    // and must not follow it.
    EXPECT_FALSE(manager().destroyGamePlane(second));   // not one of its own any more
    manager().stopSuperPlane();
    manager().firePlane();

    manager().destroyAllGamePlane();
    EXPECT_EQ(manager().getCurrent(), nullptr);
    EXPECT_EQ(manager().getCount(), 0u);
    // Forwarders with no current wrapper log and do nothing.
    manager().playSkill(1000);
    // The manager has to notice that there is no current wrapper before it uses the null argument.
    manager().playSuperPlane(nullptr);
    manager().stopSuperPlane();
    manager().firePlane();
    EXPECT_TRUE(logged("GamePlaneManagerWrapper::playSkill(1000), no current plane"));
}

TEST_F(PlanePreviewTest, APlaneWithoutARowGivesNoWrapper)
{
    EXPECT_EQ(manager().createGamePlane(4242), nullptr);
    EXPECT_EQ(manager().getCount(), 0u);
}

TEST_F(PlanePreviewTest, ThePreviewKeepsItsPlaneAfterTheScreenDropsIt)
{
    IGamePlaneWrapper* wrapper = manager().createGamePlane(6);
    ASSERT_NE(wrapper, nullptr);
    engine::Node* plane = wrapper->getPlaneNode();
    m_layer->addChild(plane);
    frame();
    // This drops the layer's reference to the plane; the calls below work only because the wrapper
    // still holds its own.
    plane->removeFromParent();
    frame();
    wrapper->update(0.1f);   // still alive, held by the wrapper
    wrapper->fireBomb();     // no shell attached
    EXPECT_TRUE(logged("SuperPlane::fireBomb, not find enum_equip_shell"));
    // With a shell attached the second fireBomb has something to fire, unlike the first, which
    // only logged.
    wrapper->loadEquip(3000, enum_equip_shell);
    wrapper->fireBomb();
    wrapper->firePlane();
    // The fire power effect is a tagged child of the plane, so its presence shows whether the
    // preview is firing.
    EXPECT_NE(plane->getChildByTag(SuperPlane::kFirePowerTag), nullptr);
    wrapper->stopSuperPlane();
    EXPECT_EQ(plane->getChildByTag(SuperPlane::kFirePowerTag), nullptr);
}

} // namespace
} // namespace ztest

namespace ztest {
namespace {

TEST_F(PlanePreviewTest, TheSuperGunPreviewSwitchesBetweenThePlanesPreviewGuns)
{
    IGamePlaneWrapper* wrapper = GamePlaneManagerWrapper::getSingleton().createGamePlane(6);
    ASSERT_NE(wrapper, nullptr);
    auto* plane = static_cast<SuperPlane*>(wrapper->getPlaneNode());
    wrapper->playSkill(1014);
    wrapper->update(0.025f);
    // The super gun is the normal one plus 20000. The switch stops the old skill and starts the
    // new one, and stopSuperPlane reverses it.
    wrapper->playSuperPlane();   // plane 6: gun 1014 → 21014
    wrapper->update(0.025f);     // a skill's tracks start on its first update
    EXPECT_FALSE(plane->isSkillPlaying(1014));
    EXPECT_TRUE(plane->isSkillPlaying(21014));
    wrapper->stopSuperPlane();
    wrapper->update(0.025f);
    EXPECT_FALSE(plane->isSkillPlaying(21014));
    EXPECT_TRUE(plane->isSkillPlaying(1014));

    struct Case {
        int plane;
        int gun;
    };
    // These planes have a preview gun of their own, so the 1020 passed in is ignored.
    for (const Case& c : {Case{6, 1014}, Case{10, 1021}, Case{14, 1028}, Case{18, 1011}, Case{34, 1017}}) {
        EXPECT_EQ(GamePlaneWrapper::previewGun(c.plane, 1020), c.gun);
    }
    // An unknown plane gets back the gun that was passed in, even when that is 0.
    EXPECT_EQ(GamePlaneWrapper::previewGun(99, 1020), 1020);
    EXPECT_EQ(GamePlaneWrapper::previewGun(99, 0), 0);
    EXPECT_STREQ(GamePlaneWrapper::firePowerPlist(14), "firstplane.plist");
    EXPECT_STREQ(GamePlaneWrapper::firePowerPlist(18), "foreplane.plist");
    EXPECT_STREQ(GamePlaneWrapper::firePowerPlist(31), "changeplane.plist");
}

} // namespace
} // namespace ztest
