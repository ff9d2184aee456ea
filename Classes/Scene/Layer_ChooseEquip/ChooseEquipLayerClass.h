#pragma once
// The plane screen (GL_CHOOSE_EQUIP, "ChooseEquipLayer.ccbi"): a carousel over
// the four planes at plane-table positions 4 … 7 with a live preview firing
// its gun, the plane's hit points and attack, its price while it is not
// owned, buying with gold, and the ways on: sortie (stage selection, or the
// boss challenge in challenge mode), strengthen, the prize wheel and the
// wing-man dialog ("Wingman.ccbi", kept as a child once made).
//
// - Position and gun: every change of position first grants the gun of that
//   position (gun number = position − 4, free) and then shows it. A gun
//   number without a gun row grants and previews nothing (logged).
// - Showing a position selects its plane and default gun for the preview
//   (not stored), so the labels show that plane's values.
// - Swipes: a touch ending at least 50 left or right of a start above y 270.
//   Right: the preview leaves to x −160 and the previous position
//   (onNextPlane, stepping down) slides in from x 640; left: the other way.
// - The wing-man dialog: opening it switches the main menu off and pauses
//   the preview; "event_touch_eabled" (any dialog closing) switches the menu
//   back on, resumes the preview and refreshes the gold.
// - The gold label follows every gold change while the screen is up.
// - Leaving: touches off, the preview destroyed, the per-frame update off.
#include <ctime>

#include "Classes/Scene/Layer_ChooseEquip/EquipCarouselLayer.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace Zephra {

struct planePackegingCfg;

class ChooseEquipLayerClass : public EquipCarouselLayer<ChooseEquipLayerClass>,
                              public engine::UiSelectorResolver,
                              public engine::UiMemberAssigner,
                              public engine::UiNodeLoadedListener {
public:
    static constexpr int kFirstPosition = 4;
    static constexpr int kLastPosition = 7;
    static constexpr int kPreviewSequenceTag = 345;
    static constexpr int kDialogZOrder = 10000;
    static constexpr int kPreviewZOrder = 128;
    static constexpr float kSwipeDistance = 50.f;
    static constexpr float kSwipeFloor = 270.f;
    static constexpr unsigned short kPromptNotOwned = 1004;
    static constexpr const char* kWingFile = "Wingman.ccbi";
    static constexpr const char* kOwnedBuyPicture = "zhujiemian-jiemian13.png";
    static constexpr const char* kLockedBuyPicture = "queding2.png";

    ENGINE_CREATE_FUNC(ChooseEquipLayerClass)
    ~ChooseEquipLayerClass() override;
    bool init() override;

    engine::MenuCallback onResolveMenuItemSelector(engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    void onNodeLoaded(engine::Node* root, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExitTransitionDidStart() override;
    void update(float dt) override;

    // While a dialog is open the back key is the dialog's.
    void onKeyBackClicked() override;

    void onBack(engine::Ref* sender);
    void onGetMoney(engine::Ref* sender) override;
    void onStressen(engine::Ref* sender);
    void onContinue(engine::Ref* sender);
    void onPlane(engine::Ref* sender);
    void onNextGun(engine::Ref* sender);
    void onPastGun(engine::Ref* sender);
    void scrollPlane(engine::Ref* sender);
    void onZhuanPan(engine::Ref* sender);
    void onWing(engine::Ref* sender);

    void resetTouchEabled();
    void resetEquipAndGun();
    void checkTipsStateAndShow();
    void updateTime(float dt);
    void onPropertyChange(engine::Ref* event);
    // Grants the position's gun, then shows the position.
    void changePosition(int position);
    bool acceptsTouches() const { return !isDialogOpen(); }

    // The clock's source (tests); null: the screens' clock.
    static void setTimeSource(std::time_t (*source)());

    int getPlanePosition() const { return m_position; }
    int getGunNumber() const { return m_gunNumber; }
    engine::Node* getWingDialog() const { return m_wingDialog; }
    engine::Menu* getMainMenu() const { return m_menu; }
    engine::Label* getClockLabel() const { return m_times; }
    engine::Label* getGoldLabel() const { return m_totalMoney; }
    engine::Label* getPriceLabel() const { return m_planeMoney; }
    engine::Label* getHpLabel() const { return m_hpNumber; }
    engine::Label* getAttackLabel() const { return m_attackNumber; }
    engine::Sprite* getTips() const { return m_tips; }
    engine::MenuItemImage* getSortieButton() const { return m_continue; }
    engine::MenuItemImage* getBuyButton() const { return m_buyPlane; }

private:
    bool isDialogOpen() const;
    const planePackegingCfg* shownRow() const;
    bool isShownOwned() const;
    void replacePreview(const planePackegingCfg& row);
    void selectShownForPlay();
    void refreshGold();

    int m_gunNumber = kLastPosition - kFirstPosition;
    engine::Node* m_wingDialog = nullptr;   // retained

    engine::Label* m_totalMoney = nullptr;
    engine::Label* m_times = nullptr;
    engine::Menu* m_menu = nullptr;
    engine::MenuItemImage* m_continue = nullptr;
    engine::MenuItemImage* m_levelUpPlane = nullptr;
    engine::MenuItemImage* m_buyPlane = nullptr;
    engine::Label* m_planeMoney = nullptr;
    engine::Label* m_hpNumber = nullptr;
    engine::Label* m_attackNumber = nullptr;
    engine::Sprite* m_tips = nullptr;
    engine::Node* m_planeView = nullptr;
    engine::Node* m_limiteRect = nullptr;
};

ZEPHRA_SCREEN_LOADER(ChooseEquipLayerLoader, ChooseEquipLayerClass);

} // namespace Zephra
