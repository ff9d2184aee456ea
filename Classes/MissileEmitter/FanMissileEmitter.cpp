/*
 * Fires a volley in two passes: computeLaunchPoints() fills one start and heading per missile,
 * then fire() launches each missile and picks its course. The list of targets is gathered once per
 * volley, and each end point is fixed at launch, so a missile does not follow a monster that moves
 * afterwards.
 */
#include "Classes/MissileEmitter/FanMissileEmitter.h"

#include <vector>

#include "Classes/BulletEmitter/Math.h"
#include "Classes/CreatureForVW/GameMissile.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/GameLayerHelp.h"
#include "Classes/Support/GameLog.h"
#include "engine/actions/MoveActions.h"

namespace Zephra {

namespace {
// Turned clockwise by `degrees`.
Vector2 clockwise(const Vector2& v, float degrees)
{
    return v.randomDeviant(-Math::DegreesToRadians(degrees));
}

// The aim points of the battle's visible monsters, in list order.
std::vector<Vector2> visibleTargets()
{
    std::vector<Vector2> targets;
    GameLayerHelp* help = CreatureManager::shareCreatureManager()->getCurrentLayerHelp();
    if (help == nullptr) return targets;
    for (CollisionSprite* monster : help->getMonsters()) {
        if (monster == nullptr || !monster->isVisible()) continue;
        const engine::Size& size = monster->getContentSize();
        targets.emplace_back(monster->getPosition() + engine::Vec2{size.width / 2.f, size.height / 2.f});
    }
    return targets;
}
} // namespace

// Adds exactly one point per missile row, so fire() can index m_points with the same k. For a
// plane 200 wide the tips lie 50 to the right and 50 to the left of its position.
void FanMissileEmitter::computeLaunchPoints()
{
    m_points.clear();
    const float width = m_param.owner != nullptr ? m_param.owner->getContentSize().width : 0.f;
    const Vector2 heading = Math::ccpToVector(ownerRotation());
    const Vector2 position = ownerPosition();
    const float spread = m_param.info->spread;
    for (std::size_t k = 0; k < m_param.info->missiles.size(); ++k) {
        if (k % 2 == 0) {
            m_points.push_back({position + Vector2(width / 2.f - 50.f, -10.f), clockwise(heading, spread)});
        } else {
            m_points.push_back({position + Vector2(-width / 2.f + 50.f, -10.f), clockwise(heading, -spread)});
        }
    }
}

void FanMissileEmitter::fire()
{
    computeLaunchPoints();
    CreatureManager* creatures = CreatureManager::shareCreatureManager();
    const float range = creatures->getScreenRect().size.height + 500.f;
    const std::vector<Vector2> targets = visibleTargets();
    const bool inBattle = creatures->getCurrentGameLayer() != nullptr;
    for (std::size_t k = 0; k < m_param.info->missiles.size(); ++k) {
        const vbCfg& row = m_param.info->missiles[k];
        const PointParam& launchPoint = m_points[k];
        GameMissile* missile = launch(row, launchPoint.start);
        // A missile that was not made still uses up its k, so the others keep their own tip and
        // target.
        if (missile == nullptr) continue;
        if (!inBattle) missile->setAnchorPoint({0.5f, 0.5f});

        // The deviation has the same sign as the spread, so it only widens the fan: spread 10 and
        // extra 5 give 10 to 15 degrees on either side.
        const float deviation = Math::RangeRandom(0.f, m_param.info->extra);
        const Vector2 heading = clockwise(launchPoint.direction, k % 2 == 0 ? deviation : -deviation);
        Vector2 facing = heading;
        if (!targets.empty()) {
            // With three targets, missile 3 aims at target 0 again. A target exactly on the launch
            // point gives no direction to normalise, so the heading stays.
            const Vector2 towards = targets[k % targets.size()] - launchPoint.start;
            if (!towards.isZeroLength()) facing = towards.normalisedCopy();
        }
        const Vector2 end = launchPoint.start + facing * range;
        gameLog(LML_DEBUG, "%f,%f,%f", static_cast<double>(end.x), static_cast<double>(end.y), static_cast<double>(range));
        missile->setDirection(facing);
        // Also guards the division below, where speed counts as points per second: a range of 1460
        // at speed 730 takes 2 seconds.
        if (row.speed <= 0) continue;   // no speed: it stays where it was launched
        missile->runAction(engine::MoveTo::create(range / static_cast<float>(row.speed), end));
    }
}

} // namespace Zephra
