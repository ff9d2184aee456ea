#pragma once
// GameEffectManager: the transient feedback of a battle.
//
// - hurtEffect(node, time, colour): a tint by the colour and back over
//   `time` (action tag 2); ignored while the node's previous flash runs, so
//   flashes never stack.
// - hurtEffect(node, time): four blinks over `time` (action tag 9), same rule.
// - sparkEffect(node, time, colour): an endless tint pulse (action tag 3) of
//   badly damaged monsters; started once.
// - explodeEffect(parent, point, id): an ExplodeEffect at the point on the
//   parent (z-order -60, tag 5009); logged when it cannot be made.
// - burnEffect(node, point, id): the same explosion as a burning mark on the
//   node (z-order -70, tag 5010), only one per node.
// - createBulletExplode(batch, point): the burst of a bullet hit — "hit.jpg",
//   additive, random turn, scale 0.75, growing twofold and fading over 0.3 s,
//   then gone (z-order -60, tag 5009 in the burst batch).
// - PlayMotionParticleEffect(point, taskId): "fei.plist" particles fly the
//   action task from the point on the running scene (z-order 10000, tag
//   25834121), then "huode.plist" bursts where they land for 3 s.
//
// Process-wide: shareGameEffectManager() creates on first use,
// purgeGameEffectManager() deletes. Main thread only.
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
}

namespace Zephra {

class GameEffectManager : public engine::Ref {
public:
    static constexpr int kTagFlash = 2;
    static constexpr int kTagSpark = 3;
    static constexpr int kTagBlink = 9;
    static constexpr int kTagExplode = 5009;
    static constexpr int kTagBurn = 5010;
    static constexpr int kZExplode = -60;
    static constexpr int kZBurn = -70;
    static constexpr int kTagMotionParticle = 25834121;
    static constexpr int kZMotionParticle = 10000;
    static constexpr float kBurstSeconds = 0.3f;

    static GameEffectManager* shareGameEffectManager();
    static void purgeGameEffectManager();

    void hurtEffect(engine::Node* node, float time, const engine::Color3B& colour);
    void hurtEffect(engine::Node* node, float time);
    void sparkEffect(engine::Node* node, float time, const engine::Color3B& colour);
    void explodeEffect(engine::Node* parent, const engine::Vec2& point, int explodeId);
    void burnEffect(engine::Node* node, const engine::Vec2& point, int explodeId);
    void createBulletExplode(engine::Node* batchNode, const engine::Vec2& point);
    void PlayMotionParticleEffect(const engine::Vec2& point, int actionTaskId);

private:
    GameEffectManager() = default;
};

} // namespace Zephra
