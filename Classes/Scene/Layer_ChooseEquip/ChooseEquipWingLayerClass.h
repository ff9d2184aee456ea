#pragma once
// The wing-man screen ("Wingman.ccbi", class "Wingman", also GL_WINGMAN): the
// plane screen's carousel over the four wing-men at plane-table positions
// 0 … 3, shown as a dialog over the plane screen (kept there once made).
//
// - Opens on position 3. Every change of position first grants the preview's
//   gun (gun number 2 at position 3, else 3; free), then shows the position.
// - An owned wing-man shown becomes the main wing-man; "onPlane" on it posts
//   "event_select_wing". On one not owned it buys it (positions 1 … 3) and
//   opens the not-enough-gold notice when the gold is short;
//   "event_buy_wing_success" refreshes the shown wing-man.
// - "OnBack" (and the back key while shown) posts "event_touch_eabled" and
//   hides the dialog. The preview only runs while the dialog is shown.
#include "Classes/Scene/Layer_ChooseEquip/EquipCarouselLayer.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"

namespace Zephra {

struct planePackegingCfg;

class ChooseEquipWingLayerClass : public EquipCarouselLayer<ChooseEquipWingLayerClass>,
                                  public engine::UiSelectorResolver,
                                  public engine::UiMemberAssigner,
                                  public engine::UiNodeLoadedListener {
public:
    static constexpr int kFirstPosition = 0;
    static constexpr int kLastPosition = 3;
    static constexpr int kPreviewSequenceTag = 345;
    static constexpr const char* kEventSelectWing = "event_select_wing";
    static constexpr const char* kOwnedPicture = "liaoji-jiemian3.png";
    static constexpr const char* kLockedPicture = "queding2.png";

    ENGINE_CREATE_FUNC(ChooseEquipWingLayerClass)
    ~ChooseEquipWingLayerClass() override;
    bool init() override;

    engine::MenuCallback onResolveMenuItemSelector(engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    void onNodeLoaded(engine::Node* root, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExitTransitionDidStart() override;
    void setVisible(bool visible) override;
    void update(float dt) override;


    void onBack(engine::Ref* sender);
    void onOpen(engine::Ref* /*sender*/) {}
    void onPlane(engine::Ref* sender);
    void scrollPlane(engine::Ref* /*sender*/) {}

    void resetEquipAndGun();
    void changePosition(int position);
    bool acceptsTouches() const { return engine::isVisibleInTree(this); }

    int getPosition() const { return m_position; }
    int getGunNumber() const { return m_gunNumber; }
    engine::Label* getPriceLabel() const { return m_planeMoney; }
    engine::Sprite* getTips() const { return m_tips; }
    engine::MenuItemImage* getConfirmButton() const { return m_confirm; }

private:
    const planePackegingCfg* shownRow() const;
    bool isShownOwned() const;

    int m_gunNumber = 2;

    engine::Sprite* m_tips = nullptr;
    engine::Label* m_planeMoney = nullptr;
    engine::Node* m_planeView = nullptr;
    engine::Node* m_limiteRect = nullptr;
    engine::MenuItemImage* m_confirm = nullptr;
};

ZEPHRA_SCREEN_LOADER(ChooseEquipWingLayerClassLoader, ChooseEquipWingLayerClass);

} // namespace Zephra
