/*
 * Maps a track type number to a new track object through a small table searched in order; an
 * unlisted type gives null. The track is returned without init having been called, and the caller
 * takes it over.
 */
#include "Classes/CombineEffect/TrackKinds.h"

namespace Zephra {

namespace {
// A constructor has no address to store, so each class gets this small function for the table to
// point to.
template <typename T>
Track* make(CombineEffectResource* resource)
{
    return new T(resource);
}

struct Kind {
    int type;
    Track* (*create)(CombineEffectResource*);
};

constexpr Kind kKinds[] = {
    {TT_Animation, &make<AnimationTrack>},
    {TT_BulletEffect, &make<BulletEffectTrack>},
    {TT_ActionTask, &make<ActionTaskTrack>},
    {TT_MonsterTrigger, &make<MonsterTriggerTrack>},
    {TT_Bomb, &make<BombTrack>},
    {TT_SkillEffect, &make<EffectTrack>},
};
} // namespace

Track* createTrackForType(int type, CombineEffectResource* resource)
{
    for (const Kind& kind : kKinds) {
        if (kind.type == type) return kind.create(resource);
    }
    return nullptr;
}

} // namespace Zephra
