#pragma once
// The boss of a challenge step flying and firing on a challenge screen as it
// does in battle, kept to the preview frame.
//
// show() puts the step's boss on the screen at (240, 590), turned by 180
// degrees, at the screen's scale (z-order -80, tag 5002). update(), every
// frame while the screen shows: each unit among the screen's children gets
// its frame (so the boss moves, and its guns fire into bullet batches the
// creature manager adds to the screen), each sprite batch of the screen drops
// the children outside the preview area, and each unit of the screen outside
// the area fades out.
#include "engine/base/Geometry.h"

namespace engine {
class Node;
} // namespace engine

namespace Zephra {

class Boss;
struct BossChallengeUnit;

namespace BossPreview {

constexpr float kX = 240.f;
constexpr float kY = 590.f;
constexpr float kRotation = 180.f;
constexpr int kZOrder = -80;
constexpr int kTag = 5002;

// In screen coordinates: origin (43, 410), 400 × 270.
engine::Rect area();

// The step's boss on the screen, or null when it cannot be made (logged; a
// monster id the monster table lacks included).
Boss* show(engine::Node* screen, const BossChallengeUnit& step, float scale);
void update(engine::Node* screen, float dt);

} // namespace BossPreview
} // namespace Zephra
