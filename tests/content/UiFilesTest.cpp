// The shipped UI files against the vocabulary each screen class binds: root
// class, back-key flag, member names with their node kinds, selector names,
// and the tags and places the code relies on. Reads the build's resource
// folder, so it checks what the game ships (build the `resources` target).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/UiDocument.h"
#include "engine/ui/UiReader.h"
#include "content/ContentFixture.h"

namespace {

using engine::UiElement;
using engine::UiKind;

// Node kinds a member may have. "item" accepts both menu-item kinds, "any" every kind.
enum class Want { Sprite, Label, Menu, Item, ImageItem, ScrollView, ColourLayer, Any };

// Turns a table entry's wish into a yes or no for one parsed node. Most values ask for one exact
// kind; Item defers to the engine's own test, so a text item and an image item can both satisfy
// it, while ImageItem takes the image kind alone.
bool accepts(Want want, UiKind kind)
{
    switch (want) {
    case Want::Sprite: return kind == UiKind::Sprite;
    case Want::Label: return kind == UiKind::Label;
    case Want::Menu: return kind == UiKind::Menu;
    case Want::Item: return engine::isMenuItemKind(kind);
    case Want::ImageItem: return kind == UiKind::MenuItemImage;
    case Want::ScrollView: return kind == UiKind::ScrollView;
    case Want::ColourLayer: return kind == UiKind::LayerColor;
    case Want::Any: return true;
    }
    // Every enumerator returns from the switch, so this line is reached only by a value outside
    // Want, which then matches no kind.
    return false;
}

// One row of expectations for one file. The four collections work in both directions: the required
// ones must turn up in the file, and whatever the file binds must appear in either the required or
// the optional one. An empty required set with an empty optional set therefore means that the file
// may bind nothing of that sort.
struct Screen {
    // Serves both as the parser's input and as the reader's, so the same name reaches the document
    // check and the build check.
    const char* file;
    const char* rootClass;
    bool keyInput;
    std::map<std::string, Want> members;     // must be there, with that kind
    // Names only: a node listed here may have any kind and may occur more than once without
    // failing.
    std::set<std::string> optionalMembers;   // may be there (nodes without behaviour)
    std::set<std::string> selectors;         // must be there
    // A selector listed here is tolerated when present and not missed when absent, so a test that
    // needs one of several must ask for it separately.
    std::set<std::string> optionalSelectors; // known to the screen, need no button
};

// Both ends are included: numbered("choose", 1, 6, want) yields choose1 to choose6, six entries
// with the same kind. If from is greater than to, the map is empty.
std::map<std::string, Want> numbered(const std::string& stem, int from, int to, Want want)
{
    std::map<std::string, Want> out;
    for (int i = from; i <= to; ++i) out[stem + std::to_string(i)] = want;
    return out;
}

// Lets a row mix hand-written members with numbered ones. The fold inserts each further map in
// turn, and insert leaves an existing key alone, so on a duplicate name the kind from the earliest
// map wins without any message.
template <typename... Maps>
std::map<std::string, Want> join(std::map<std::string, Want> first, const Maps&... rest)
{
    (first.insert(rest.begin(), rest.end()), ...);
    return first;
}

// Returns a reference to a function-local static, built on the first call and shared by later
// ones, so callers can loop over it without copying.
const std::vector<Screen>& screens()
{
    using W = Want;
    // Rows are filled by position: file, root class, back-key flag, members, optional members,
    // selectors, optional selectors. The empty braces hold places and must stay; dropping one
    // shifts the later sets, and since three of them have the same type the compiler may not
    // object.
    static const std::vector<Screen> table = {
        {"logoLayer.ccbi", "LogoLayerClass", true,
         {{"start", W::ImageItem}, {"m_Strength", W::ImageItem}, {"m_BossChallenge", W::ImageItem},
          {"m_Achivement", W::ImageItem}, {"m_GameCenter", W::ImageItem}, {"openMusic", W::Sprite},
          {"m_MoveBeijing", W::Sprite}, {"m_MoveBeijing2", W::Sprite}, {"mBackImage", W::Sprite}, {"mTips", W::Label}},
         {},
         {"onBossChallenge", "onStrength", "onAchivement", "onSystem", "onGameCenter"},
         {"onStartGame", "onBeginGame", "onMore", "onBack"}},
        {"BaseLogoLayer.ccbi", "BaseLogoLayer", false,
         {{"m_Logo", W::Sprite}, {"m_LogoText", W::Sprite}, {"m_Base", W::ColourLayer}}, {}, {}, {}},
        {"SignRewardLayer.ccbi", "SignLayer", false,
         {{"m_first", W::Sprite}, {"m_second", W::Sprite}, {"m_third", W::Sprite}, {"m_fourth", W::Sprite},
          {"m_fifth", W::Sprite}, {"m_sixth", W::Sprite}, {"m_seventh", W::Sprite}, {"m_sprite", W::Label}},
         {}, {"onSign", "onLingqu"}, {}},
        {"StrengthenLayer.ccbi", "StrengthenLayerClass", true,
         {{"totalGoldNum", W::Label}, {"neededGoldLabel", W::Label}, {"gongjiliLabel", W::Label},
          {"gongjili", W::Any}, {"xueliang", W::Any}, {"bisha", W::Any}, {"hudun", W::Any}, {"baozou", W::Any},
          {"liaojigongji", W::Any}},
         {"m_Menu", "upGradeButton", "backButton"}, {"upGrade", "onBack"}, {}},
        {"AchievementLayer.ccbi", "AchievementLayer", true, {}, {}, {"onGetMoney"}, {}},
        {"MainSceneLayer.ccbi", "MainSceneLayer", false,
         {{"m_Money", W::Label}, {"m_Hp", W::Sprite}, {"m_LabelHeidong", W::Label}, {"m_LabelBomb", W::Label},
          {"bossBloodBg", W::Sprite}, {"m_BossBar", W::Sprite}, {"one", W::Sprite}, {"two", W::Sprite},
          {"three", W::Sprite}, {"menuTouch", W::Menu}, {"bomb", W::Item}, {"hd", W::Item}, {"m_backLayer", W::Item}},
         {}, {"onPause", "onBomb", "onHeidong"}, {}},
        {"MainScenePauseLayer.ccbi", "MainScenePauseLayer", true, {{"m_pTouchMenu", W::Menu}}, {},
         {"onContinue", "onCloseMusic", "onBack"}, {}},
        {"ChooseStageLayer.ccbi", "ChooseStageLayerClass", true,
         {{"m_MenuBase", W::Menu}, {"m_ScrollView", W::ScrollView}, {"backButton", W::ImageItem}}, {}, {"onBack"}, {}},
        {"ChooseEquipLayer.ccbi", "ChooseEquipLayerClass", true,
         join({{"m_totalMoney", W::Label}, {"mTimes", W::Label}, {"m_PlaneMoney", W::Label}, {"m_Hpnumber", W::Label},
               {"m_Stacknumber", W::Label}, {"m_Menu", W::Menu}, {"m_continue", W::Item}, {"levelUpPlane", W::Item},
               {"m_BuyPlane", W::ImageItem}, {"m_Tips", W::Any}, {"m_PlaneView", W::Any}},
              numbered("m_xuanji", 1, 4, W::Sprite)),
         {"m_Equip", "m_Equip1", "m_Equip2", "m_Equip3", "mForth", "m_chuji", "m_Background", "mLimiteRect",
          "m_PlaneName", "m_Plane1", "m_Plane2", "m_Plane3", "m_Plane4", "m_bomb", "m_cicle", "m_life"},
         {"OnBack", "onStressen", "onContinue", "onPlane", "onNextPlane", "onPastPlane", "onPlane1", "onPlane2",
          "onPlane3", "onPlane4", "onReward", "onLiaoJi"},
         {"onGetMoney", "onForth", "onNextGun", "onPastGun", "scrollPlane"}},
        {"SystemSetting.ccbi", "SystemSettingLayer", false,
         {{"ForbidMusic", W::Sprite}, {"ForbidEffect", W::Sprite}, {"TouchMenu", W::Menu}}, {},
         {"OnMusic", "OnEffect", "OnAbout", "OnHelp", "OnClose"}, {}},
        {"AboutLayer.ccbi", "AboutLayer", true, {{"TouchMenu", W::Menu}}, {}, {"onBack"}, {}},
        {"HelpLayer.ccbi", "HelpLayer", true, {{"TouchMenu", W::Menu}}, {}, {"onBack"}, {}},
        {"BossChallenge.ccbi", "BossChallengeLayer", true,
         {{"m_Background", W::Sprite}, {"m_title", W::Label}, {"m_cost", W::Label}, {"m_reward", W::Label},
          {"m_money", W::Label}},
         {}, {"onBegin", "onStrench", "onBack"}, {}},
        {"BossChallengeContinus.ccbi", "BossChallengeContinuesLayer", true,
         {{"m_Background", W::Sprite}, {"m_title", W::Label}, {"m_hasAccquired", W::Label}, {"m_reward", W::Label},
          {"m_count", W::Label}, {"m_money", W::Label}, {"m_Continue", W::Item}},
         {}, {"onContinue", "onStrench", "onBack"}, {}},
        {"Congratulations.ccbi", "PassStageSuccessLayer", true,
         {{"m_pTouchMenu", W::Menu}, {"m_Money", W::Label}, {"m_Score", W::Label}, {"m_diedEnimys", W::Label},
          {"m_TotalMoney", W::Label}, {"m_jiangliGold", W::Label}, {"m_oneS", W::Sprite}, {"m_twoS", W::Sprite},
          {"m_threeS", W::Sprite}, {"m_pingjiaS", W::Sprite}, {"m_pingjiaA", W::Sprite}, {"m_pingjiaB", W::Sprite}},
         {}, {"confirm1"}, {}},
        {"PassStageFailureLayer.ccbi", "PassStageFailureLayer", true,
         {{"m_pTouchMenu", W::Menu}, {"m_Score", W::Label}, {"m_Money", W::Label}, {"mQianghua", W::Sprite}}, {},
         {"onBack", "onMainMenu", "onStrengthen", "onChallenge"}, {}},
        {"StoreLayer.ccbi", "StoreLayerClass", true, {}, {}, {"onBack"}, {}},
        {"GameFlash.ccbi", "GameFlashLayer", false,
         join(numbered("picture_", 1, 4, W::Sprite), numbered("wenzi_", 1, 4, W::Sprite)), {}, {"onSkip"}, {}},
        {"GameStoryLayer.ccbi", "StoryLayerClass", false,
         {{"TouchMenu", W::Menu}, {"bgPicOne", W::Sprite}, {"bgPicTwo", W::Sprite}, {"story1", W::Sprite},
          {"story2", W::Sprite}},
         {}, {"onSkip"}, {}},
        {"Zhuanpan.ccbi", "ZhuanPan", true,
         {{"m_pTouchMenu", W::Menu}, {"mzhuanpan", W::Sprite}, {"money", W::Label}}, {},
         {"useone1", "usefour1", "onBack"}, {}},
        {"Wingman.ccbi", "Wingman", true,
         join({{"m_Tips", W::Any}, {"m_PlaneMoney", W::Label}, {"m_PlaneView", W::Any}},
              numbered("m_xuanji", 1, 4, W::Sprite)),
         {"m_open2", "m_Plane1", "m_Plane2", "m_Plane3", "m_Plane4", "m_Background", "mLimiteRect", "m_BuyPlane"},
         {"OnBack", "onNextPlane", "onPastPlane", "onPlane", "onPlane1", "onPlane2", "onPlane3", "onPlane4"},
         {"onOpen", "scrollPlane"}},
        {"Stage.ccbi", "Stage", false, {{"m_MenuBase", W::Menu}, {"stage1", W::ImageItem}}, {},
         {"onStage", "infinity1"}, {}},
        {"InfinityModeOff.ccbi", "InfinityModeOff", true, {{"m_pTouchMenu", W::Menu}}, {}, {"onBack", "confirm1"}, {}},
        {"NoGold.ccbi", "NoGold", true, {{"m_pTouchMenu", W::Menu}}, {}, {"onBack"}, {}},
        {"Reward.ccbi", "OpenCardLayer", true,
         join(numbered("choose", 1, 6, W::ImageItem), std::map<std::string, Want>{{"close", W::ImageItem}}), {},
         {"choose1_1", "choose2_1", "choose3_1", "choose4_1", "choose5_1", "choose6_1", "close1"}, {}},
    };
    return table;
}

// What one document binds to its own root (sub-files bind to theirs and are left out).
struct Bindings {
    // A multimap, because a plain map would swallow a second binding of the same name and the
    // exactly-once check could not see it.
    std::multimap<std::string, UiKind> members;
    std::multiset<std::string> selectors;
};

// Walks the element and then its children, depth first, adding to out without clearing it. Callers
// pass a fresh Bindings for each document, or the counts of two files would add up.
void collect(const UiElement& e, Bindings& out)
{
    // The has() tests keep nodes without a binding out of the lists, so a later "unknown name"
    // failure always points at something the file really binds.
    if (e.has("member")) out.members.emplace(e.text("member"), e.kind);
    if (e.has("selector")) out.selectors.insert(e.text("selector"));
    for (const auto& child : e.children) collect(*child, out);
}

// Depth-first search that returns the first match in document order, the element itself included,
// or null. The result points into the parsed tree, so the document must outlive it.
const UiElement* findMember(const UiElement& e, const std::string& name)
{
    if (e.text("member") == name) return &e;
    for (const auto& child : e.children) {
        if (const UiElement* found = findMember(*child, name)) return found;
    }
    return nullptr;
}

// Searches the built nodes the same way, by a predicate instead of a name. The root must not be
// null and is offered to the predicate first, so a predicate that looks at the parent has to cope
// with a root that has none.
engine::Node* findNode(engine::Node* root, const std::function<bool(engine::Node*)>& match)
{
    if (match(root)) return root;
    for (engine::Node* child : root->getChildren()) {
        if (engine::Node* found = findNode(child, match)) return found;
    }
    return nullptr;
}

class UiFiles : public contenttest::ContentFixture {
protected:
    // Read through the reader as the game does, with the game's classes built as their plain kind.
    engine::Node* build(const std::string& file)
    {
        engine::UiReader* reader = engine::UiReader::create();
        // Must be set before the read: the test binary asks for files whose root classes belong to
        // the game.
        reader->setAllowUnknownClasses(true);
        engine::Node* root = reader->readNodeGraphFromFile(file);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and
        // cannot be used in a function that returns one. Callers still have to check the result
        // for null themselves.
        EXPECT_NE(root, nullptr) << reader->getError();
        return root;
    }
};

TEST_F(UiFiles, EveryScreenBindsExactlyItsVocabulary)
{
    for (const Screen& screen : screens()) {
        SCOPED_TRACE(screen.file);
        std::string error;
        auto doc = engine::parseUiDocument(screen.file, &error);
        // This ends the whole test, not just this screen: the lines below dereference the
        // document, and the screens after a file that does not parse are not checked in that run.
        ASSERT_NE(doc, nullptr) << error;
        EXPECT_EQ(doc->root->text("class"), screen.rootClass);
        const engine::UiValue* key = doc->root->find("keyInput");
        // A root without the keyInput property counts as false, so a row with false accepts both a
        // missing flag and one that is switched off.
        EXPECT_EQ(key != nullptr && key->b, screen.keyInput) << "back-key flag of the root";

        Bindings got;
        collect(*doc->root, got);
        for (const auto& [name, want] : screen.members) {
            EXPECT_EQ(got.members.count(name), 1u) << "member " << name << " must be bound exactly once";
            // The count above has already reported a missing name, so the kind is checked only if
            // there is something to check. With a duplicate, only the first binding found is
            // tested for its kind.
            auto it = got.members.find(name);
            if (it != got.members.end()) {
                EXPECT_TRUE(accepts(want, it->second)) << "member " << name << " is a " << engine::uiKindName(it->second);
            }
        }
        // The reverse direction: catches names that are misspelt or newly added in the file but
        // absent from the table.
        for (const auto& [name, kind] : got.members) {
            EXPECT_TRUE(screen.members.count(name) != 0 || screen.optionalMembers.count(name) != 0)
                << "member " << name << " is not one the screen takes";
        }
        // At least one is enough here, unlike members, since several menu items may call the same
        // selector.
        for (const std::string& selector : screen.selectors) {
            EXPECT_NE(got.selectors.count(selector), 0u) << "no menu item calls " << selector;
        }
        for (const std::string& selector : got.selectors) {
            EXPECT_TRUE(screen.selectors.count(selector) != 0 || screen.optionalSelectors.count(selector) != 0)
                << "selector " << selector << " is not one the screen knows";
        }
        // Every picture, sheet and sub-file is there: the file builds.
        EXPECT_NE(build(screen.file), nullptr);
    }
}

// The table lists both start selectors as optional, so a file with neither would pass there. This
// test adds the missing condition that at least one of them is used.
TEST_F(UiFiles, LogoScreenUsesOneOfItsStartSelectors)
{
    std::string error;
    auto doc = engine::parseUiDocument("logoLayer.ccbi", &error);
    ASSERT_NE(doc, nullptr) << error;
    Bindings got;
    collect(*doc->root, got);
    EXPECT_GT(got.selectors.count("onStartGame") + got.selectors.count("onBeginGame"), 0u);
}

TEST_F(UiFiles, StageMapHasTwentyStageButtonsAndTheirCovers)
{
    engine::Node* map = build("Stage.ccbi");
    ASSERT_NE(map, nullptr);
    // Twice the 800-point height of the scroll view that shows the map, and exactly its width.
    EXPECT_EQ(map->getContentSize().width, 480.f);
    EXPECT_EQ(map->getContentSize().height, 1600.f);

    std::string error;
    // The parsed document supplies names, selectors and tags; the built nodes above supply sizes
    // and positions. The test needs both views of the same file.
    auto doc = engine::parseUiDocument("Stage.ccbi", &error);
    ASSERT_NE(doc, nullptr) << error;
    const UiElement* menu = findMember(*doc->root, "m_MenuBase");
    ASSERT_NE(menu, nullptr);
    std::set<int> stageTags;
    int runButtons = 0;
    for (const auto& item : menu->children) {
        const engine::UiValue* tag = item->find("tag");
        ASSERT_NE(tag, nullptr) << "every button of the map needs a tag (line " << item->line << ")";
        if (item->text("selector") == "onStage") {
            EXPECT_TRUE(tag->i >= 0 && tag->i <= 19) << "stage button tag " << tag->i;
            // insert reports false in second when the tag is already in the set, which is how a
            // repeated tag is noticed.
            EXPECT_TRUE(stageTags.insert(tag->i).second) << "tag " << tag->i << " twice";
        } else {
            EXPECT_EQ(item->text("selector"), "infinity1");
            EXPECT_TRUE(tag->i < 0 || tag->i > 19) << "the continuous-run button needs a tag outside 0-19";
            ++runButtons;
        }
    }
    // Together with the range and the duplicate check, twenty distinct tags within 0-19 mean that
    // each number from 0 to 19 is used exactly once.
    EXPECT_EQ(stageTags.size(), 20u);
    EXPECT_EQ(runButtons, 1);
    const UiElement* first = findMember(*doc->root, "stage1");
    ASSERT_NE(first, nullptr);
    // A missing tag becomes -1, which can never equal the expected 0, so it fails the comparison
    // instead of dereferencing null.
    EXPECT_EQ(first->find("tag") ? first->find("tag")->i : -1, 0);

    // Covers 21..39 are direct children of the map and lie over buttons 1..19.
    engine::Node* menuNode = findNode(map, [](engine::Node* n) { return n->getChildByTag(19) != nullptr; });
    ASSERT_NE(menuNode, nullptr);
    // Starts at 1 because stage 0 has no cover. Button 1 pairs with cover 21 and button 19 with
    // cover 39.
    for (int t = 1; t <= 19; ++t) {
        engine::Node* cover = map->getChildByTag(t + 20);
        ASSERT_NE(cover, nullptr) << "cover " << t + 20;
        engine::Node* button = menuNode->getChildByTag(t);
        ASSERT_NE(button, nullptr) << "button " << t;
        // Each position is relative to its own parent, the map for the cover and the menu for the
        // button, so equal numbers mean the same place only while the menu adds no offset.
        EXPECT_EQ(cover->getPosition().x, button->getPosition().x) << "cover " << t + 20;
        EXPECT_EQ(cover->getPosition().y, button->getPosition().y) << "cover " << t + 20;
    }
}

TEST_F(UiFiles, StageSelectionScrollsTheStageMap)
{
    std::string error;
    auto doc = engine::parseUiDocument("ChooseStageLayer.ccbi", &error);
    ASSERT_NE(doc, nullptr) << error;
    const UiElement* view = findMember(*doc->root, "m_ScrollView");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->find("viewSize")->pair.x, 480.f);
    EXPECT_EQ(view->find("viewSize")->pair.y, 800.f);
    // ASSERT, since the next lines index the first child.
    ASSERT_EQ(view->children.size(), 1u);
    EXPECT_EQ(view->children[0]->kind, UiKind::SubFile);
    EXPECT_EQ(view->children[0]->text("file"), "Stage.ccbi");
}

// The battle HUD: the item buttons sit on the left within the bottom 82 points
// (the plane is dragged above it), and the highlight boxes of the battle guide
// (HP at (110,770) 210x44, gold at (390,770) 170x44) cover what they explain.
TEST_F(UiFiles, HudKeepsItsButtonsLowAndItsBarsWhereTheGuidePoints)
{
    engine::Node* hud = build("MainSceneLayer.ccbi");
    ASSERT_NE(hud, nullptr);
    std::string error;
    auto doc = engine::parseUiDocument("MainSceneLayer.ccbi", &error);
    ASSERT_NE(doc, nullptr) << error;

    // Every item's box in screen space (the menu is at the origin).
    for (const auto& item : findMember(*doc->root, "menuTouch")->children) {
        if (item->text("member") == "m_backLayer") continue;
        const engine::Vec2 at = item->find("position")->pair;
        // Ties a document item to its built node by comparing positions exactly, which works
        // because both come from the same file. Direct children of the HUD are ruled out, so a
        // picture at the same coordinates is not mistaken for a menu item.
        engine::Node* node = findNode(hud, [&](engine::Node* n) {
            return n->getPosition().x == at.x && n->getPosition().y == at.y && n->getParent() != hud;
        });
        ASSERT_NE(node, nullptr) << "item of line " << item->line;
        const engine::Rect box = node->getBoundingBox();
        EXPECT_LE(box.getMaxY(), 82.f) << item->text("selector");
        if (item->text("member") == "bomb" || item->text("member") == "hd") {
            // 240 is the middle of the 480-point-wide screen; the item's right edge must stay
            // short of it.
            EXPECT_LT(box.getMaxX(), 240.f) << item->text("member") << " belongs on the left";
        }
    }
    // The HP bar is drawn vertical and turned 90 degrees: it lies flat inside the guide's HP box.
    const UiElement* hp = findMember(*doc->root, "m_Hp");
    ASSERT_NE(hp, nullptr);
    // The bar is picked out by its rotation alone, so it must be the first node in the tree turned
    // by exactly 90 degrees.
    engine::Node* hpNode = findNode(hud, [](engine::Node* n) { return n->getRotation() == 90.f; });
    ASSERT_NE(hpNode, nullptr);
    // The content size ignores rotation and shows the picture as drawn, whereas the bounding box
    // below includes the turn. That is why the picture must be taller than wide and the box still
    // fits a flat area.
    const engine::Size picture = hpNode->getContentSize();
    EXPECT_GT(picture.height, picture.width) << "the HP picture must be drawn vertical";
    const engine::Rect hpBox = hpNode->getBoundingBox();
    // The guide gives centre and size, Rect wants the lower left corner: 110 - 105 = 5 and 770 -
    // 22 = 748, so the box runs from 5 to 215 across and from 748 to 792 up.
    const engine::Rect guideHp(110.f - 105.f, 770.f - 22.f, 210.f, 44.f);
    EXPECT_GE(hpBox.getMinX(), guideHp.getMinX());
    EXPECT_LE(hpBox.getMaxX(), guideHp.getMaxX());
    EXPECT_GE(hpBox.getMinY(), guideHp.getMinY());
    EXPECT_LE(hpBox.getMaxY(), guideHp.getMaxY());
    // Looks for a grandchild of the HUD at x = 46, the label's place inside its counter. The
    // parent is tested for null first because the search also offers the root.
    engine::Node* money = findNode(hud, [hud](engine::Node* n) {
        return n->getParent() != nullptr && n->getParent()->getParent() == hud && n->getPosition().x == 46.f;
    });
    ASSERT_NE(money, nullptr) << "the gold label sits in its counter";
    // The label's position is relative to the counter, so the counter has to convert it before it
    // can be compared with the guide's screen coordinates.
    const engine::Vec2 gold = money->getParent()->convertToWorldSpace(money->getPosition());
    const engine::Rect guideGold(390.f - 85.f, 770.f - 22.f, 170.f, 44.f);
    // Only the label's position point is tested, not the extent of its text. The box spans 305 to
    // 475 and 748 to 792.
    EXPECT_TRUE(guideGold.containsPoint(gold)) << gold.x << "," << gold.y;
}

} // namespace

namespace {

// A day card's box in screen space at a given scale (cards are children of the root).
engine::Rect cardBox(const UiElement& card, float scale)
{
    const engine::Vec2 at = card.find("position")->pair;
    const float w = 100.f * scale;   // the day cards are 100 x 128
    const float h = 128.f * scale;
    // Takes the card's position as its centre. A card at (100, 200) with scale 1 covers 50 to 150
    // across and 136 to 264 up.
    return {at.x - w / 2, at.y - h / 2, w, h};
}

} // namespace

// The sign-in calendar: today's card pulses to 110 % of its size and must stay
// clear of its neighbours and inside the panel; every card's reward caption
// carries the tag the screen hides once the day is taken.
TEST_F(UiFiles, SignInCardsPulseClearOfTheirNeighbours)
{
    std::string error;
    auto doc = engine::parseUiDocument("SignRewardLayer.ccbi", &error);
    ASSERT_NE(doc, nullptr) << error;
    // The null fills the fourth place of the shorter row and ends the loop over it.
    const char* rows[2][4] = {{"m_first", "m_second", "m_third", "m_fourth"}, {"m_fifth", "m_sixth", "m_seventh", nullptr}};
    for (const auto& row : rows) {
        for (int i = 0; i < 4 && row[i] != nullptr; ++i) {
            const UiElement* card = findMember(*doc->root, row[i]);
            ASSERT_NE(card, nullptr) << row[i];
            const float scale = card->find("scale") != nullptr ? card->find("scale")->f : 1.f;
            // At scale 1 the pulsing card is 110 points wide, so it grows by 5 points on each
            // side.
            const engine::Rect pulsed = cardBox(*card, scale * 1.1f);
            EXPECT_GE(pulsed.getMinX(), 24.f) << row[i] << " leaves the panel";
            EXPECT_LE(pulsed.getMaxX(), 456.f) << row[i] << " leaves the panel";
            // Only the neighbours in the same row are compared, each at rest and at this card's
            // scale.
            for (int j : {i - 1, i + 1}) {
                // The bounds are tested before row[j] is read, since j can be -1 or 4 at the ends
                // of a row.
                if (j < 0 || j > 3 || row[j] == nullptr) continue;
                const engine::Rect other = cardBox(*findMember(*doc->root, row[j]), scale);
                // The subtraction depends on the side, so a free space is positive and an overlap
                // negative. With centres 110 apart at scale 1, the half widths 55 and 50 leave a
                // gap of 5.
                const float gap = j < i ? pulsed.getMinX() - other.getMaxX() : other.getMinX() - pulsed.getMaxX();
                EXPECT_GE(gap, 3.f) << row[i] << " pulsing touches " << row[j];
            }
            bool captionTagged = false;
            for (const auto& child : card->children) {
                // One tagged child is enough, and it must be a direct child of the card.
                captionTagged = captionTagged || (child->find("tag") != nullptr && child->find("tag")->i == 1);
            }
            EXPECT_TRUE(captionTagged) << row[i] << ": its reward caption needs tag 1";
        }
    }
}

// The picture intro: each caption keeps 20 points from the screen's sides and
// does not touch the panel beside it.
TEST_F(UiFiles, PictureIntroCaptionsStayOffTheEdges)
{
    engine::Node* root = build("GameFlash.ccbi");
    ASSERT_NE(root, nullptr);
    std::string error;
    auto doc = engine::parseUiDocument("GameFlash.ccbi", &error);
    ASSERT_NE(doc, nullptr) << error;
    // Goes from a member name to its position in the document and from there to the first built
    // node at that position, whose box it returns. Two nodes sharing a position would be confused.
    // Failures are recorded with EXPECT and an empty box is returned, because the lambda has to
    // give a value.
    auto boxOf = [&](const std::string& member) {
        const UiElement* e = findMember(*doc->root, member);
        EXPECT_NE(e, nullptr) << member;
        const engine::Vec2 at = e != nullptr ? e->find("position")->pair : engine::Vec2{};
        engine::Node* node = findNode(root, [&](engine::Node* n) { return n->getPosition() == at; });
        EXPECT_NE(node, nullptr) << member;
        return node != nullptr ? node->getBoundingBox() : engine::Rect{};
    };
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const engine::Rect caption = boxOf("wenzi_" + std::to_string(i));
        const engine::Rect picture = boxOf("picture_" + std::to_string(i));
        EXPECT_GE(caption.getMinX(), 20.f);
        // 460 is the 480-point screen width less the 20-point margin.
        EXPECT_LE(caption.getMaxX(), 460.f);
        EXPECT_FALSE(caption.intersectsRect(picture)) << "the caption touches its panel";
    }
}
