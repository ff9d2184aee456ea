/*
 * Puts the boss of a challenge step on a screen and then moves it along frame by frame. show()
 * hands the boss to the screen's child list, and update() finds it there again by type, so no
 * state is kept between the two. Other units and bullet batches on the same screen therefore get
 * the same treatment as the boss.
 */
#include "Classes/Scene/Layer_BossChallenge/BossPreview.h"

#include <vector>

#include "Classes/Config/BossChallengeLoader.h"
#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Config/Exception.h"
#include "Classes/CreatureForVW/Boss.h"
#include "Classes/Scene/GameLayer/CustomSpriteBatchNode.h"
#include "Classes/Scene/GameLayer/TileMapData.h"
#include "Classes/Support/GameLog.h"
#include "Classes/Support/TPLSingleton.h"
#include "engine/base/RefPtr.h"

namespace Zephra::BossPreview {

engine::Rect area()
{
    // Spans x 43 to 443 and y 410 to 680, so the boss's starting point (240, 590) lies inside it.
    return {43.f, 410.f, 400.f, 270.f};
}

Boss* show(engine::Node* screen, const BossChallengeUnit& step, float scale)
{
    Boss* boss = nullptr;
    try {
        // A throw from either line leaves boss null, so it ends in the same check as a failed
        // create().
        TileMapData::preloadMonster(TPLSingleton<CConfigureMgr>::getSingleton().getMonsterCfg(step.monsterId));
        boss = Boss::create(step.monsterId);
    } catch (const Exception& error) {
        // A step naming a monster the table lacks: the screen goes on without its boss.
        gameLog(LML_WARNING, "BossPreview::show: %s", error.getFullDescription().c_str());
    }
    if (boss == nullptr) {
        gameLog(LML_WARNING, "BossPreview::show: boss %d of challenge step %d cannot be made", step.monsterId,
                step.progress);
        return nullptr;
    }
    boss->setPosition(kX, kY);
    boss->setRotation(kRotation);
    boss->setScale(scale);
    screen->addChild(boss, kZOrder, kTag);
    boss->setVisible(true);
    return boss;
}

void update(engine::Node* screen, float dt)
{
    const engine::Rect frame = area();
    // Over a copy held alive: a frame may add bullets or remove faded units.
    std::vector<engine::RefPtr<engine::Node>> children;
    for (engine::Node* child : screen->getChildren()) children.emplace_back(child);
    // A batch added during this pass is not in the copy and is first checked on the next frame.
    for (const auto& child : children) {
        if (auto* unit = dynamic_cast<UnitSprite*>(child.get())) unit->update(dt);
    }
    for (const auto& child : children) {
        if (auto* batch = dynamic_cast<CustomSpriteBatchNode*>(child.get())) batch->checkChildValid(frame);
    }
    for (const auto& child : children) {
        auto* unit = dynamic_cast<UnitSprite*>(child.get());
        // The parent is tested again because the first pass may have taken the unit off the screen
        // while the copy still keeps it alive.
        if (unit != nullptr && unit->getParent() == screen && !unit->checkSpriteValid(frame)) unit->fadeOut();
    }
}

} // namespace Zephra::BossPreview
