#pragma once
// DropSprite: an item left by a dead monster (collision type 6; filter
// category 3, mask 3, group 2: it meets only the player's plane). Created by
// the creature manager into the battle layer's drop batch (tag 5013).
//
// Life: bursts out of the wreck to a random point near it on the screen (100
// points/s, action tag 4), then moves by its row's move type — 1 rides the
// scene (moveSprite), 2 wanders between random points, 3 falls to y = -500
// and vanishes unpaid; a speed of 0 for types 2 and 3 gives no move (the
// item stays). Unless its magnet column is 1, the item is caught once the
// plane comes within DropItemDistance × (1 + strengthen value 4) points and
// then accelerates towards it at DropItemAccelerate points/s² (a step never
// overshoots: the last one lands on the plane); once caught it never lets go.
// The plane collects it on contact (the reward is SuperPlane's), after
// which it deactivates and the container removes it.
//
// Rolling a drop row (rollDrop): an entry drops with chance (p + 1) / 10000
// and then int(random in [low, high)) items, low/high the ordered count
// bounds (exactly low when they are equal; nothing when high ≤ 0).
#include <vector>

#include "Classes/CreatureForVW/CollisionSprite.h"

namespace Zephra {

struct dtCfg;
struct DropInfo;

class DropSprite : public CollisionSprite {
public:
    static constexpr int kTag = 5013;
    static constexpr int kZOrder = -50;
    static constexpr int kMoveTag = 4;
    static constexpr int kAnimationTag = 1;
    static constexpr float kBurstSpeed = 100.f;
    static constexpr float kBurstRadius = 200.f;
    static constexpr float kFallY = -500.f;

    static DropSprite* create(int itemId);

    DropSprite();
    ~DropSprite() override = default;

    bool init(int itemId);

    bool collision(CollisionSprite* other) override;
    int getPower() override { return 0; }
    void destroyWithExplode() override;
    void getCollisionFilter(b2Filter& filter) override;
    void setCollisionPoint(const engine::Vec2& point, bool tookIt) override;
    void initialized() override;
    void moveSprite(const engine::Vec2& delta) override;
    void update(float dt) override;

    const dtCfg* getDtCfg() const { return m_cfg; }
    void startMove(engine::Node* node);
    void verticalMoveEnd(engine::Node* node);

    bool ridesScene() const { return m_ridesScene; }
    float getPullSpeed() const { return m_pullSpeed; }
    // The magnet step towards target: at most the distance, so it never
    // overshoots (and a zero distance lands on the target).
    static engine::Vec2 magnetStep(const engine::Vec2& from, const engine::Vec2& target, float speed, float accel,
                                   float dt);

    // The item ids a drop row yields this time, in order (one per item).
    static std::vector<int> rollDrop(const DropInfo& drop);

protected:
    using CollisionSprite::init;

private:
    const dtCfg* m_cfg = nullptr;
    bool m_ridesScene = false;
    float m_pullSpeed = -1.f;
    bool m_loggedRange = false;
};

} // namespace Zephra
