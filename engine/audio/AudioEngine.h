#pragma once
// The game's audio: one background music track and any number of short
// effects, played through an AudioBackend (see there for the exact rules of
// tracks, handles and pausing, which every backend follows).
//
// File names go through FileUtils: resolved against the search paths and
// read whole, so the file listener sees them too. A missing or undecodable
// file is logged once and plays nothing; playing an effect then returns
// kInvalidAudioHandle.
//
// Loading: a file is loaded the first time it is preloaded or played and
// kept until end(), so preloading every sound at start-up makes later plays
// cheap. The same file may be loaded both as music and as an effect.
//
// Volumes are clamped to 0..1 and start at 1; they survive a change of
// backend.
//
// The backend is chosen on first use: the SDL2_mixer one when an output
// device opens, the silent one otherwise. Headless runs and tests choose
// with setBackend() (for example a SilentAudioBackend on a manual clock).
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioEngine {
public:
    static AudioEngine* getInstance();
    // Shuts the audio engine down: stops everything, frees every sound and
    // closes the device. The next getInstance() starts afresh.
    static void end();

    // Replaces the backend; whatever played stops and loaded sounds are
    // forgotten (they load again on next use).
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend();

    void preloadBackgroundMusic(const std::string& file);
    // Stops the current track and starts this one from its beginning.
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // True while a track sounds: started, not stopped, not paused, and (when
    // not looping) not yet at its end.
    bool isBackgroundMusicPlaying();
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    void setBackgroundMusicVolume(float volume);

    void preloadEffect(const std::string& file);
    AudioHandle playEffect(const std::string& file, bool loop = false);
    bool isEffectPlaying(AudioHandle handle);
    // A stale handle (ended, stopped, never issued) stops nothing.
    void stopEffect(AudioHandle handle);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    float getEffectsVolume() const { return m_effectsVolume; }
    void setEffectsVolume(float volume);

    // Passes time to backends that keep their own (a silent backend on a
    // manual clock); harmless otherwise.
    void update(float dt);

private:
    AudioEngine() = default;
    AudioBackend& backend();
    // Resolves and loads file unless already loaded; the backend key (its
    // full path) or "" when it cannot be played.
    std::string loadMusic(const std::string& file);
    std::string loadEffect(const std::string& file);
    template <typename IsLoaded, typename Load>
    std::string loadSound(const std::string& file, std::set<std::string>& failed, IsLoaded isLoaded,
                          Load load);

    std::unique_ptr<AudioBackend> m_backend;
    // Names that were missing and full paths that did not decode: reported
    // once, then skipped.
    std::set<std::string> m_failedMusic;
    std::set<std::string> m_failedEffects;
    float m_musicVolume = 1.f;
    float m_effectsVolume = 1.f;
};

} // namespace engine
