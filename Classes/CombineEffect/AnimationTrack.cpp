/*
 * Plays a skeleton animation on the owner during a track and may hand over to a follow-up
 * animation at its end. The track's init turns the table rows into play parameters once, and its
 * states read them on play and stop. An owner that is not a DynamicSprite is left alone.
 */
#include "Classes/CombineEffect/AnimationTrack.h"

#include "Classes/CombineEffect/TrackRows.h"
#include "Classes/CreatureForVW/DynamicSprite.h"
#include "Classes/Support/GameLog.h"

namespace Zephra {

AnimaionPara animationParaFromRow(const AniCfg& row, const char* who)
{
    AnimaionPara para;
    para.name = row.name;
    para.repeatCount = row.repeat;
    para.cyclePause = row.cyclePause;
    para.speed = row.speed;
    para.groupPause = row.endPause;
    if (para.speed <= 0.f) {
        gameLog(LML_WARNING, "%s: animation %d has speed %g, played at 1.0", who, row.id, static_cast<double>(row.speed));
        para.speed = 1.f;
    }
    return para;
}

bool AnimationTrack::init(const TrackInfo& info)
{
    Track::init(info);
    CConfigureMgr& config = trackConfig();
    m_aniCfg = findRow([&] { return config.getAnimationCfg(info.resourceId); });
    // Without its own row the track keeps a null pointer, which makes both _play and _stop return
    // early.
    if (m_aniCfg == nullptr) {
        gameLog(LML_WARNING, "AnimationTrack::init, can not find the resource");
        return false;
    }
    m_para = animationParaFromRow(*m_aniCfg, "AnimationTrack::init");
    if (m_aniCfg->nextId > 0) {
        m_nextAniCfg = findRow([&] { return config.getAnimationCfg(m_aniCfg->nextId); });
        if (m_nextAniCfg == nullptr) {
            gameLog(LML_WARNING, "AnimationTrack::init, can not find the next resource");
            // The first row and its parameters are already set here, so a track kept after this
            // failure still plays and then stops with no follow-up.
            return false;
        }
        m_nextPara = animationParaFromRow(*m_nextAniCfg, "AnimationTrack::init");
    }
    return true;
}

TrackState* AnimationTrack::createTrackState(CombineEffectState* parent)
{
    return new AnimationTrackState(parent, this);
}

void AnimationTrackState::_play()
{
    TrackState::_play();
    auto* owner = dynamic_cast<DynamicSprite*>(getOwner());
    if (owner == nullptr || m_track->getAniCfg() == nullptr) return;
    owner->playAnimation(m_track->getPara());
}

void AnimationTrackState::_stop()
{
    TrackState::_stop();
    auto* owner = dynamic_cast<DynamicSprite*>(getOwner());
    if (owner == nullptr || m_track->getAniCfg() == nullptr) return;
    owner->stopAnimation(m_track->getPara().name);
    // The follow-up starts after the stop, since stopping goes by name and would also hit a
    // follow-up of the same name.
    if (m_track->getNextAniCfg() != nullptr) owner->playAnimation(m_track->getNextPara());
}

} // namespace Zephra
