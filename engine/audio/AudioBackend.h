#pragma once
// What the audio engine asks of a sound output: the mixer backend plays
// through SDL2_mixer, the silent backend only keeps time. Both follow the
// rules written here, so a headless run behaves like a real one.
//
// Sounds are named by a key (the audio engine passes the resolved full
// path) and handed over as the file's bytes when loaded. Playing a key that
// was never loaded, or whose bytes were not a sound, plays nothing.
//
// Background music: one track at a time. Playing a track stops the one
// before and starts unpaused. isMusicPlaying() is true from play until the
// track is stopped or, when not looping, reaches its end; a paused track
// is not playing (nothing is heard) and counts again once resumed. Pause
// and resume without a track do nothing.
//
// Effects: every play returns a fresh handle (positive, never reused while
// the backend lives) or kInvalidAudioHandle when nothing started (unknown
// key, or kMaxEffectVoices effects already sound). A handle whose effect
// ended, was stopped, or never existed is stale: stopping it touches
// nothing else. Pause-all and resume-all act on every sounding effect.
//
// Volumes are 0..1 and already clamped by the caller.
#include <string>
#include <vector>

namespace engine {

using AudioHandle = int;
constexpr AudioHandle kInvalidAudioHandle = -1;
// Simultaneous effects; one more is refused rather than cutting one off.
constexpr int kMaxEffectVoices = 32;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual bool loadMusic(const std::string& key, std::vector<unsigned char> bytes) = 0;
    virtual bool isMusicLoaded(const std::string& key) const = 0;
    virtual void unloadMusic(const std::string& key) = 0;
    virtual bool playMusic(const std::string& key, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual bool loadEffect(const std::string& key, std::vector<unsigned char> bytes) = 0;
    virtual bool isEffectLoaded(const std::string& key) const = 0;
    virtual void unloadEffect(const std::string& key) = 0;
    virtual AudioHandle playEffect(const std::string& key, bool loop) = 0;
    virtual bool isEffectPlaying(AudioHandle handle) const = 0;
    virtual void stopEffect(AudioHandle handle) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;

    // Time passing for backends that keep their own (the silent one in
    // manual mode); the mixer backend ignores it.
    virtual void update(float dt) { (void)dt; }
};

} // namespace engine
