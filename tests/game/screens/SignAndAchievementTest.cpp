/*
 * Checks the daily sign-in calendar and the achievement list, from the stored state through the
 * screen to the gold paid. The tests set days or achievement states in the singletons first, then
 * show the screen, because its pictures and row order are worked out from that state. Taps then
 * claim rewards, and the gold is compared with the amount read just before. Each claim is tried a
 * second time to prove that it pays once.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <vector>

#include "Classes/Progress/Achievement.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/LocalStorage.h"
#include "Classes/Progress/Sign.h"
#include "Classes/Scene/Layer_SignIn/AchievementLayer.h"
#include "Classes/Scene/Layer_SignIn/SignLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "game/screens/ScreenFixture.h"
#include "support/FixedClock.h"

using namespace Zephra;

namespace {

class SignAndAchievementTest : public ztest::ScreenFixture {
protected:
    static int gold() { return CHero::getSingleton().GetInt(HeroProperty::Gold); }
    static std::vector<int> shownIds(const AchievementLayer& screen)
    {
        // Keeps the display order, which is what the tests compare.
        std::vector<int> ids;
        for (const AchievementCfg& row : screen.getDisplayList()) ids.push_back(row.id);
        return ids;
    }
};

constexpr float kClaim[2] = {240.f, 160.f};
// Lies on the top row of the list, whichever achievement is sorted there.
constexpr float kFirstRow[2] = {200.f, 680.f};

} // namespace

TEST_F(SignAndAchievementTest, TheCalendarMarksEarlierDaysTakenAndTodayPulses)
{
    // Three days signed in a row, the last one yesterday: today is day 4.
    const std::time_t now = ztest::testToday();
    CSign& sign = CSign::getSingleton();
    // The order matters: old state is cleared, the stored days and the clock are put in place, and
    // then Init works out today's number from them.
    sign.reset();
    CLocalStorage::getSingleton().SetItem<unsigned char>(CSign::kStorageId, "AlreadySignedDays", 3);
    CLocalStorage::getSingleton().SetItem<long>(CSign::kStorageId, "LastSignTime",
                                                static_cast<long>(ztest::noonOf(2024, 3, 10)));
    sign.setTimeSource([now] { return now; });
    ASSERT_TRUE(sign.Init());
    // Today counts although its reward is not taken yet: 3 stored days and today make 4.
    ASSERT_EQ(sign.getSignedDays(), 4);

    auto* screen = showAs<SignLayer>(GL_SIGN_REWARD);
    ASSERT_NE(screen, nullptr);
    // The cache hands out one texture object per picture, so comparing pointers tells whether a
    // day shows the "taken" picture.
    engine::Texture2D* taken = engine::TextureCache::getInstance().addImage(SignLayer::kTakenPicture);
    ASSERT_NE(taken, nullptr);
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        engine::Sprite* picture = screen->getDay(day);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getTexture() == taken, day < 4);
        // The pulse is an action running on the sprite. Days 1 to 3 and 5 to 7 must stand still.
        EXPECT_EQ(picture->getNumberOfRunningActions() > 0, day == 4);
    }
}

TEST_F(SignAndAchievementTest, TakingTheRewardTwiceGrantsItOnceAndBothGoToTheTitle)
{
    engine::RefPtr<SignLayer> screen(showAs<SignLayer>(GL_SIGN_REWARD));   // outlives its switch
    ASSERT_NE(screen.get(), nullptr);
    const int before = gold();
    tapDirect(kClaim[0], kClaim[1]);
    EXPECT_EQ(gold(), before + 500);   // day 1 of the fixture table
    EXPECT_TRUE(screen->getMessageLabel()->isVisible());
    EXPECT_EQ(screen->getMessageLabel()->getString(), "恭喜获得生命X2,超级武器X2");   // day 1's own words
    frameDirect();
    EXPECT_EQ(currentScreen(), GL_LOGO);
    EXPECT_NE(shownScreen(GL_LOGO), nullptr);
    EXPECT_TRUE(CSign::getSingleton().AlreadySign());

    // The day is already signed now, so the button still leads to the title but adds no gold.
    show(GL_SIGN_REWARD);
    tapDirect(kClaim[0], kClaim[1]);
    frameDirect();
    EXPECT_EQ(gold(), before + 500);
    EXPECT_EQ(currentScreen(), GL_LOGO);
}

TEST_F(SignAndAchievementTest, TheCloseButtonLeavesWithoutTakingTheReward)
{
    show(GL_SIGN_REWARD);
    const int before = gold();
    tapDirect(400.f, 740.f);
    frameDirect();
    EXPECT_EQ(currentScreen(), GL_LOGO);
    EXPECT_EQ(gold(), before);
    // Closing must leave the day open, so that the reward can still be taken later.
    EXPECT_FALSE(CSign::getSingleton().AlreadySign());
}

TEST_F(SignAndAchievementTest, TheListShowsWaitingThenClaimedThenTheRest)
{
    Achievement& achievements = Achievement::getSingleton();
    // One achievement group for each state: 3 and 7 wait, 5 is claimed, and the ones left
    // untouched are neither.
    achievements.setState(3, Achievement::kDone);
    achievements.setState(7, Achievement::kDone);
    achievements.setState(5, Achievement::kClaimed);
    // The fixture player owns the plane of achievement 17 from the start: it waits too.
    ASSERT_EQ(achievements.IsFinsh(17), Achievement::kDone);
    auto* screen = showAs<AchievementLayer>(GL_ACHIEVEMENT);
    ASSERT_NE(screen, nullptr);
    const std::vector<int> ids = shownIds(*screen);
    // There are 27 rows but the last id is 30, so a row number cannot be turned into an id by
    // counting.
    ASSERT_EQ(ids.size(), 27u);
    // Within a group the rows go by id: 3, 7 and 17 wait, 5 is claimed, then 1 and 2 open the
    // rest.
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 6), (std::vector<int>{3, 7, 17, 5, 1, 2}));
    EXPECT_EQ(ids.back(), 30);

    // The cells show the states: the claim button on waiting rows, the badge on claimed ones.
    engine::TableView* table = screen->getTableView();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getPosition(), engine::Vec2(10.f, 108.f));
    auto claimOf = [&](std::size_t row) {
        // The button sits inside a menu node, so it takes two lookups, while the badge hangs
        // directly on the cell.
        return table->cellAtIndex(row)->getChildByTag(AchievementLayer::kClaimMenu)->getChildByTag(
            AchievementLayer::kClaimButton);
    };
    auto badgeOf = [&](std::size_t row) { return table->cellAtIndex(row)->getChildByTag(AchievementLayer::kDoneBadge); };
    // The tag of a cell carries the achievement's id and not its row.
    EXPECT_EQ(table->cellAtIndex(0)->getTag(), 3);
    // Rows 0, 3 and 4 hold achievements 3, 5 and 1, one of each state: button only, badge only,
    // neither.
    EXPECT_TRUE(claimOf(0)->isVisible());
    EXPECT_FALSE(badgeOf(0)->isVisible());
    EXPECT_FALSE(claimOf(3)->isVisible());
    EXPECT_TRUE(badgeOf(3)->isVisible());
    EXPECT_FALSE(claimOf(4)->isVisible());
    EXPECT_FALSE(badgeOf(4)->isVisible());

    // The layout of a row: title over description on one left edge, the amount
    // right after its caption, the stamp clear of the trophy (the left 90
    // points); the list ends below the title bar (its lowest edge at 708).
    engine::Node* cell = table->cellAtIndex(3);
    auto box = [&](int tag) { return cell->getChildByTag(tag)->getBoundingBox(); };
    EXPECT_FLOAT_EQ(box(AchievementLayer::kTitle).getMinX(), box(AchievementLayer::kDescription).getMinX());
    // Measured from the right edge of the caption to the left edge of the amount, so an overlap
    // comes out negative and fails too.
    const float gap = box(AchievementLayer::kReward).getMinX() - box(AchievementLayer::kRewardCaption).getMaxX();
    EXPECT_GE(gap, 2.f);
    EXPECT_LE(gap, 10.f) << "a wide gap between the caption and the amount";
    EXPECT_GE(box(AchievementLayer::kDoneBadge).getMinX(), 90.f) << "the stamp covers the trophy";
    // The list starts at y = 108, so its view may be at most 600 high.
    EXPECT_LE(table->getPositionY() + table->getViewSize().height, 708.f) << "rows show through the title bar";
}

TEST_F(SignAndAchievementTest, TappingAWaitingRowPaysItsRewardOnce)
{
    Achievement::getSingleton().setState(3, Achievement::kDone);
    Achievement::getSingleton().setState(7, Achievement::kDone);
    show(GL_ACHIEVEMENT);
    const int before = gold();
    tapDirect(kFirstRow[0], kFirstRow[1]);
    EXPECT_EQ(gold(), before + 100);
    EXPECT_EQ(Achievement::getSingleton().IsFinsh(3), Achievement::kClaimed);
    // The storage key counts from 0, so achievement 3 is kept under number 2.
    EXPECT_EQ(CLocalStorage::getSingleton().GetItem<unsigned char>(Achievement::kStorageId, "keyAchievement2"),
              Achievement::kClaimed);
    // The claimed row keeps its place until the list is opened again. If it moved at once, this
    // tap would hit achievement 7 and pay that one.
    tapDirect(kFirstRow[0], kFirstRow[1]);
    EXPECT_EQ(gold(), before + 100);

    // Reopened, the row is in the claimed group.
    auto* screen = showAs<AchievementLayer>(GL_ACHIEVEMENT);
    ASSERT_NE(screen, nullptr);
    const std::vector<int> ids = shownIds(*screen);
    // Achievement 3 has left the front and now follows the last waiting one, 17.
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 3), (std::vector<int>{7, 17, 3}));

    backKeyDirect();   // the screen's initialiser leaves the back key to its UI file, which takes it
    frameDirect();
    EXPECT_EQ(currentScreen(), GL_LOGO);
}
