#pragma once
// The achievement screen (GL_ACHIEVEMENT): every achievement of the table in
// a scrolling list — rewards waiting first, then claimed ones, then the rest,
// each group in table order. Tapping a row whose reward waits pays it once
// and marks it claimed. "onGetMoney" (the screen's one selector) and the back
// key return to the title menu.
#include <vector>

#include "Classes/Config/AchievementLoader.h"
#include "Classes/Scene/BaseLayer.h"
#include "engine/ui/TableView.h"

namespace Zephra {

class AchievementLayer : public CBaseLayer<AchievementLayer>,
                         public engine::UiSelectorResolver,
                         public engine::UiMemberAssigner,
                         public engine::UiNodeLoadedListener,
                         public engine::TableViewDelegate,
                         public engine::TableViewDataSource {
public:
    // Child tags of a cell.
    enum CellTag : int {
        kBackground = 1,
        kTitle = 2,
        kDescription = 3,
        kDoneBadge = 4,
        kRewardCaption = 5,
        kClaimButton = 6,
        kClaimMenu = 7,
        kReward = 8,
    };
    static constexpr const char* kCellPicture = "UI_guanghuichengjiu_neirongtiao.png";
    static constexpr const char* kBadgePicture = "UI_guanghuichengjiu_dacheng.png";

    ENGINE_CREATE_FUNC(AchievementLayer)
    ~AchievementLayer() override;
    bool init() override;

    engine::MenuCallback onResolveMenuItemSelector(engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    void onNodeLoaded(engine::Node* root, engine::NodeLoader* loader) override;

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, std::size_t idx) override;
    std::size_t numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    void onBack(engine::Ref* sender);
    void lingqu(engine::Ref* sender);
    void onPropertyChange(engine::Ref* event);

    const std::vector<AchievementCfg>& getDisplayList() const { return m_rows; }
    engine::TableView* getTableView() const { return m_table; }

private:
    void buildList();
    engine::TableViewCell* buildCell();
    void fillCell(engine::TableViewCell* cell, const AchievementCfg& row);

    std::vector<AchievementCfg> m_rows;
    engine::TableView* m_table = nullptr;   // a child
    int m_gold = 0;
};

ZEPHRA_SCREEN_LOADER(AchievementLayerLoader, AchievementLayer);

} // namespace Zephra
