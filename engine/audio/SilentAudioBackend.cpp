/*
 * Simulates playback from lengths and times alone. Loading stores a sound's duration under its
 * key, and playing copies that into a Voice whose position is worked out from the current time
 * whenever it is asked for. Nothing runs in the background: a voice past its end just answers as
 * finished, and ended effects are cleared out when another is started. Music has a single slot,
 * valid while m_hasTrack is set; effects sit in m_voices by handle.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <climits>

#include "engine/audio/SoundDuration.h"
#include "engine/base/Clock.h"

namespace engine {

namespace {

bool loadDuration(std::unordered_map<std::string, double>& table, const std::string& key,
                  const std::vector<unsigned char>& bytes)
{
    const std::optional<double> duration = soundDurationSeconds(bytes.data(), bytes.size());
    if (!duration) {
        return false;
    }
    table[key] = *duration;
    return true;
}

} // namespace

void SilentAudioBackend::Voice::pause(double now)
{
    if (!paused) {
        // position() depends on the paused flag, so the played time must be taken before the flag
        // is set. A 3-second sound started at 10 and paused at 11 keeps played at 1.
        played = position(now);
        paused = true;
    }
}

void SilentAudioBackend::Voice::resume(double now)
{
    if (paused) {
        paused = false;
        // The played time stays as it was, so the gap does not count: resumed at 20, the sound
        // above is at 2.5 when the time is 21.5 and finishes at 22.
        resumedAt = now;
    }
}

SilentAudioBackend::SilentAudioBackend(TimeSource source) : m_source(source) {}

double SilentAudioBackend::now() const
{
    return m_source == TimeSource::Clock ? monotonicSeconds() : m_manualTime;
}

void SilentAudioBackend::update(float dt)
{
    // The test also turns away negative and NaN steps, so manual time cannot run backwards.
    if (m_source == TimeSource::Manual && dt > 0.f) {
        m_manualTime += dt;
    }
}

bool SilentAudioBackend::loadMusic(const std::string& key, std::vector<unsigned char> bytes)
{
    return loadDuration(m_music, key, bytes);
}

bool SilentAudioBackend::isMusicLoaded(const std::string& key) const
{
    return m_music.count(key) != 0;
}

void SilentAudioBackend::unloadMusic(const std::string& key)
{
    m_music.erase(key);
}

bool SilentAudioBackend::playMusic(const std::string& key, bool loop)
{
    stopMusic();
    const auto it = m_music.find(key);
    if (it == m_music.end()) {
        return false;
    }
    m_track = Voice{it->second, loop, false, 0.0, now()};
    m_hasTrack = true;
    return true;
}

void SilentAudioBackend::stopMusic()
{
    m_hasTrack = false;
}

void SilentAudioBackend::pauseMusic()
{
    if (m_hasTrack) {
        m_track.pause(now());
    }
}

void SilentAudioBackend::resumeMusic()
{
    if (m_hasTrack) {
        m_track.resume(now());
    }
}

bool SilentAudioBackend::isMusicPlaying() const
{
    return m_hasTrack && !m_track.paused && !m_track.finished(now());
}

void SilentAudioBackend::setMusicVolume(float volume)
{
    m_musicVolume = volume;
}

bool SilentAudioBackend::loadEffect(const std::string& key, std::vector<unsigned char> bytes)
{
    return loadDuration(m_effects, key, bytes);
}

bool SilentAudioBackend::isEffectLoaded(const std::string& key) const
{
    return m_effects.count(key) != 0;
}

void SilentAudioBackend::unloadEffect(const std::string& key)
{
    m_effects.erase(key);
}

void SilentAudioBackend::forgetFinishedEffects()
{
    const double t = now();
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        it = it->second.finished(t) ? m_voices.erase(it) : std::next(it);
    }
}

AudioHandle SilentAudioBackend::playEffect(const std::string& key, bool loop)
{
    const auto it = m_effects.find(key);
    if (it == m_effects.end()) {
        return kInvalidAudioHandle;
    }
    // Ended effects stay in m_voices until cleared and would otherwise use up the limit. Paused
    // ones that have not reached their end still take a slot.
    forgetFinishedEffects();
    if (m_voices.size() >= std::size_t(kMaxEffectVoices)) {
        return kInvalidAudioHandle;
    }
    const AudioHandle handle = m_nextHandle;
    m_nextHandle = m_nextHandle == INT_MAX ? 1 : m_nextHandle + 1;
    m_voices[handle] = Voice{it->second, loop, false, 0.0, now()};
    return handle;
}

bool SilentAudioBackend::isEffectPlaying(AudioHandle handle) const
{
    const auto it = m_voices.find(handle);
    // The end is tested here because a finished voice may still be in the map.
    return it != m_voices.end() && !it->second.paused && !it->second.finished(now());
}

void SilentAudioBackend::stopEffect(AudioHandle handle)
{
    // Handles are never reused, so a stale one simply matches nothing.
    m_voices.erase(handle);
}

void SilentAudioBackend::stopAllEffects()
{
    m_voices.clear();
}

void SilentAudioBackend::pauseAllEffects()
{
    // One time reading serves all voices, so effects started together are frozen at the same point
    // and stay in step.
    const double t = now();
    for (auto& entry : m_voices) {
        entry.second.pause(t);
    }
}

void SilentAudioBackend::resumeAllEffects()
{
    const double t = now();
    for (auto& entry : m_voices) {
        entry.second.resume(t);
    }
}

void SilentAudioBackend::setEffectsVolume(float volume)
{
    m_effectsVolume = volume;
}

} // namespace engine
