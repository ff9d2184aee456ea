#pragma once
// Every track kind of a skill, one file each behind Track / TrackState, and
// the table that builds the track of a skill-table type:
//   0 Animation      AnimationTrack      the owner plays an animation
//   1 BulletEffect   BulletEffectTrack   the owner fires a gun
//   2 ActionTask     ActionTaskTrack     the owner flies an action task
//   4 MonsterTrigger MonsterTriggerTrack the battle releases named spawn points
//   5 Bomb           BombTrack           a bomb of the bomb table
//   6 SkillEffect    EffectTrack         a picture, animation, particles or streak
// Other types (3 missile, 7 music, unknown names) build no track.
// To add a kind: a Track/TrackState pair in its own file, a row in the table
// of TrackKinds.cpp (docs/battle.md walks through it).
#include "Classes/CombineEffect/ActionTaskTrack.h"
#include "Classes/CombineEffect/AnimationTrack.h"
#include "Classes/CombineEffect/BombTrack.h"
#include "Classes/CombineEffect/BulletEffectTrack.h"
#include "Classes/CombineEffect/EffectTrack.h"
#include "Classes/CombineEffect/MonsterTriggerTrack.h"

namespace Zephra {

class CombineEffectResource;

// A new track of the type (not init-ed), or null for a type without a kind.
Track* createTrackForType(int type, CombineEffectResource* resource);

} // namespace Zephra
