#pragma once
// The strengthen screen (GL_STRENGTHEN, "StrengthenLayer.ccbi"): the selected
// plane firing in the preview window, six level bars, the price and bonus of
// the next step, and one button that raises all six strengthen positions of
// the plane by one level for the price of position 1's next level.
//
// - The plane's row is found by its package id in the plane table; without a
//   row nothing is selected and no preview is built (logged).
// - Upgrading checks first that the gold suffices for position 1's next row
//   and that every one of the six positions has a next row; a missing one
//   shows prompt 1 and changes nothing, level 5 shows prompt 503, too little
//   gold opens the not-enough-gold notice. Then all six go up and the price
//   of that very row is taken from the gold.
// - One-time hints: the upgrade button on the first visit ("planeLevelUpTwo"),
//   the back button after the first upgrade ("backAfterLevelUp").
// - The gold label follows every gold change while the screen is up.
#include "Classes/Scene/BaseLayer.h"
#include "Classes/Scene/Layer_ChooseEquip/EquipPreview.h"
#include "engine/render/Label.h"

namespace Zephra {

// What the strengthen screen offers the upgrade step.
class StrengthenLayerControl {
public:
    virtual ~StrengthenLayerControl() = default;
    virtual void resetView() = 0;
    virtual void setLableMoney(int position) = 0;
    virtual void createPlane(int position) = 0;
};

class StrengthenLayerClass : public CBaseLayer<StrengthenLayerClass>,
                             public engine::UiSelectorResolver,
                             public engine::UiMemberAssigner,
                             public engine::UiNodeLoadedListener,
                             public StrengthenLayerControl {
public:
    static constexpr int kBars = 6;
    static constexpr int kPipTagBase = 100;
    static constexpr int kBonusTag = 200;
    static constexpr const char* kPipPicture = "zhanjigaizao-jiemian3.png";
    static constexpr const char* kBonusText = "主角攻击力提升";
    static constexpr unsigned short kPromptMissingRow = 1;

    ENGINE_CREATE_FUNC(StrengthenLayerClass)
    ~StrengthenLayerClass() override;
    bool init() override;

    engine::MenuCallback onResolveMenuItemSelector(engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    void onNodeLoaded(engine::Node* root, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExitTransitionDidStart() override;
    void update(float dt) override;
    // While the notice is open the back key is the notice's.
    void onKeyBackClicked() override;

    void onStrengthen(engine::Ref* sender);
    void onBack(engine::Ref* sender);
    void onGetMoney(engine::Ref* sender) override;
    void onPropertyChange(engine::Ref* event);

    void resetView() override;
    void setLableMoney(int position) override;
    void createPlane(int position) override;

    int getSelectedPosition() const { return m_selected; }
    engine::Node* getPreviewNode() const { return m_preview.getNode(); }
    engine::Node* getBar(int index) const { return index >= 0 && index < kBars ? m_bars[index] : nullptr; }
    engine::Label* getGoldLabel() const { return m_totalGold; }
    engine::Label* getPriceLabel() const { return m_neededGold; }
    engine::Label* getBonusLabel() const;
    engine::MenuItemImage* getUpgradeButton() const { return m_upgrade; }
    engine::MenuItemImage* getBackButton() const { return m_back; }

private:
    void refreshGold();

    int m_selected = 0;
    EquipPreview m_preview;

    engine::Label* m_totalGold = nullptr;
    engine::Label* m_neededGold = nullptr;
    engine::Label* m_attackLabel = nullptr;
    engine::Node* m_bars[kBars] = {};
    engine::Menu* m_menu = nullptr;
    engine::MenuItemImage* m_upgrade = nullptr;
    engine::MenuItemImage* m_back = nullptr;
};

ZEPHRA_SCREEN_LOADER(StrengthenLayerLoader, StrengthenLayerClass);

} // namespace Zephra
