/*
 * Plans a staging point for each missile of the volley, then launches them all from the plane and
 * gives each its path. The two staging vectors are rebuilt on every volley and share the missile's
 * index, so they must stay as long as the missile list.
 */
#include "Classes/MissileEmitter/StripMissileEmitter.h"

#include <cmath>

#include "Classes/BulletEmitter/Math.h"
#include "Classes/CreatureForVW/GameMissile.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/MoveActions.h"

namespace Zephra {

void StripMissileEmitter::computeStagingPoints()
{
    m_stages.clear();
    m_hasStage.clear();
    const std::size_t count = m_param.info->missiles.size();
    const Vector2 behind = -Vector2(Math::ccpToVector(ownerRotation()));
    const float spread = m_param.info->spread;
    const float distance = m_param.info->extra;
    // With spread 20, three missiles get the angles 0, -20 and 20; four get 10, -10, 30 and -30.
    const float base = count % 2 == 1 ? 0.f : spread / 2.f;
    for (std::size_t n = 0; n < count; ++n) {
        float step = 0.f;
        float angle = base;
        if (n % 2 == 1) {
            step = static_cast<float>((n + 1) / 2) * spread;
            angle = base - step;
        } else {
            step = static_cast<float>(n / 2) * spread;
            angle = base + step;
        }
        // The lengthening uses the step, not the final angle: with extra 100, a step of 60 degrees
        // has cosine 0.5 and puts the point 200 away.
        const float cosine = std::cos(Math::DegreesToRadians(step));
        const bool valid = std::fabs(cosine) > 1e-6f;
        const Vector2 out = behind.randomDeviant(Math::DegreesToRadians(angle));
        // A step without a staging point still stores the plane's position as a filler, which
        // keeps both vectors in line with n; fire() checks m_hasStage before using it.
        m_stages.push_back(valid ? ownerPosition() + out * (distance / cosine) : ownerPosition());
        m_hasStage.push_back(valid);
    }
}

void StripMissileEmitter::fire()
{
    computeStagingPoints();
    const engine::Rect& valid = CreatureManager::shareCreatureManager()->getValidRect();
    auto randomPoint = [&valid] {
        return engine::Vec2{Math::RangeRandom(valid.getMinX(), valid.getMaxX()),
                            Math::RangeRandom(valid.getMinY(), valid.getMaxY())};
    };
    for (std::size_t n = 0; n < m_param.info->missiles.size(); ++n) {
        const vbCfg& row = m_param.info->missiles[n];
        GameMissile* missile = launch(row, ownerPosition());
        if (missile == nullptr) continue;
        engine::BezierConfig swoop;
        swoop.endPosition = {Math::RangeRandom(valid.getMinX(), valid.getMaxX()), valid.getMaxY() + 10.f};
        swoop.controlPoint1 = randomPoint();
        swoop.controlPoint2 = randomPoint();
        // Here the row's speed is the duration of the curve in seconds, unlike in the fan pattern,
        // where a higher speed means a shorter flight.
        engine::FiniteTimeAction* curve = engine::BezierTo::create(static_cast<float>(row.speed), swoop);
        if (m_hasStage[n]) {
            missile->runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, m_stages[n]), curve));
        } else {
            missile->runAction(curve);
        }
    }
}

} // namespace Zephra
