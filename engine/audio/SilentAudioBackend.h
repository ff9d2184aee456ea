#pragma once
// A backend that plays nothing but keeps time exactly as the mixer would,
// for headless runs and tests: is-playing answers follow each sound's real
// length, read from its bytes (see SoundDuration.h).
//
// Bytes whose length cannot be read are refused at load, as the mixer
// refuses data it cannot decode, so such a sound never plays.
//
// Time: with TimeSource::Clock the backend reads engine::monotonicSeconds()
// (the manual clock in headless runs); with TimeSource::Manual it moves only
// by update(dt). A looping sound plays until stopped; a paused one does not
// advance.
#include <map>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    enum class TimeSource { Clock, Manual };

    explicit SilentAudioBackend(TimeSource source = TimeSource::Clock);

    bool loadMusic(const std::string& key, std::vector<unsigned char> bytes) override;
    bool isMusicLoaded(const std::string& key) const override;
    void unloadMusic(const std::string& key) override;
    bool playMusic(const std::string& key, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    bool loadEffect(const std::string& key, std::vector<unsigned char> bytes) override;
    bool isEffectLoaded(const std::string& key) const override;
    void unloadEffect(const std::string& key) override;
    AudioHandle playEffect(const std::string& key, bool loop) override;
    bool isEffectPlaying(AudioHandle handle) const override;
    void stopEffect(AudioHandle handle) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

    void update(float dt) override;

    float getMusicVolume() const { return m_musicVolume; }
    float getEffectsVolume() const { return m_effectsVolume; }

private:
    // One sounding track or effect on the backend's time line.
    struct Voice {
        double duration = 0.0;
        bool loop = false;
        bool paused = false;
        double played = 0.0;    // time played before the last resume
        double resumedAt = 0.0; // backend time of the last start or resume

        double position(double now) const { return paused ? played : played + (now - resumedAt); }
        bool finished(double now) const { return !loop && position(now) >= duration; }
        void pause(double now);
        void resume(double now);
    };

    double now() const;
    // Drops effects that have ended, so their slots free up.
    void forgetFinishedEffects();

    TimeSource m_source;
    double m_manualTime = 0.0;
    std::unordered_map<std::string, double> m_music;   // key -> duration
    std::unordered_map<std::string, double> m_effects; // key -> duration
    bool m_hasTrack = false;
    Voice m_track;
    std::map<AudioHandle, Voice> m_voices;
    AudioHandle m_nextHandle = 1;
    float m_musicVolume = 1.f;
    float m_effectsVolume = 1.f;
};

} // namespace engine
