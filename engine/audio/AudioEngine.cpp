/*
 * Turns file names into loaded sounds and hands playback to a backend chosen on first need.
 * Loading resolves a name to its full path, which becomes the backend's key, then reads the bytes
 * and passes them on; an empty key means nothing can be played. The engine itself keeps the
 * volumes and the sets of failed files, so it can hand its volumes to a new backend and start the
 * failure record afresh.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <vector>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

std::unique_ptr<AudioEngine>& instance()
{
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

float clampVolume(float volume)
{
    // NaN counts as silence rather than slipping through the comparisons.
    return volume >= 0.f ? std::min(volume, 1.f) : 0.f;
}

} // namespace

// The failed set holds two kinds of entry. An unresolved name just silences its repeated warning,
// and the file is looked up again on each call; a full path that could not be read or loaded is
// not tried again.
template <typename IsLoaded, typename Load>
std::string AudioEngine::loadSound(const std::string& file, std::set<std::string>& failed,
                                   IsLoaded isLoaded, Load load)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(file);
    if (fullPath.empty()) {
        // Reported once: a missing shot sound would otherwise flood the log.
        if (failed.insert(file).second) {
            logAt(LogLevel::Warning, "Audio: sound file %s not found", file.c_str());
        }
        return "";
    }
    // The check uses the full path, so two names that resolve to one file share a single load.
    if (isLoaded(fullPath)) {
        return fullPath;
    }
    if (failed.count(fullPath) != 0) {
        return "";
    }
    std::vector<unsigned char> bytes;
    if (!files->readFileData(fullPath, &bytes) || !load(fullPath, std::move(bytes))) {
        logAt(LogLevel::Warning, "Audio: %s is not a sound that can be played", file.c_str());
        failed.insert(fullPath);
        return "";
    }
    return fullPath;
}

AudioEngine* AudioEngine::getInstance()
{
    std::unique_ptr<AudioEngine>& engine = instance();
    if (!engine) {
        // The constructor is private, which rules out std::make_unique here.
        engine.reset(new AudioEngine());
    }
    return engine.get();
}

void AudioEngine::end()
{
    // Destroys the engine and its backend with it, so pointers obtained earlier from getInstance()
    // or getBackend() dangle afterwards.
    instance().reset();
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend)
{
    m_backend = std::move(backend);
    // A file the old backend refused may suit the new one, so it gets another try.
    m_failedMusic.clear();
    m_failedEffects.clear();
    // Null is accepted: the next call that needs a backend then chooses the default one, which
    // receives its volumes through this same method.
    if (m_backend) {
        m_backend->setMusicVolume(m_musicVolume);
        m_backend->setEffectsVolume(m_effectsVolume);
    }
}

AudioBackend* AudioEngine::getBackend()
{
    return &backend();
}

AudioBackend& AudioEngine::backend()
{
    if (!m_backend) {
        std::unique_ptr<AudioBackend> chosen = MixerAudioBackend::open();
        if (!chosen) {
            log("Audio: playing silently");
            chosen = std::make_unique<SilentAudioBackend>();
        }
        setBackend(std::move(chosen));
    }
    return *m_backend;
}

std::string AudioEngine::loadMusic(const std::string& file)
{
    AudioBackend& out = backend();
    return loadSound(
        file, m_failedMusic, [&](const std::string& key) { return out.isMusicLoaded(key); },
        [&](const std::string& key, std::vector<unsigned char> bytes) {
            return out.loadMusic(key, std::move(bytes));
        });
}

std::string AudioEngine::loadEffect(const std::string& file)
{
    AudioBackend& out = backend();
    return loadSound(
        file, m_failedEffects, [&](const std::string& key) { return out.isEffectLoaded(key); },
        [&](const std::string& key, std::vector<unsigned char> bytes) {
            return out.loadEffect(key, std::move(bytes));
        });
}

void AudioEngine::preloadBackgroundMusic(const std::string& file)
{
    loadMusic(file);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    const std::string key = loadMusic(file);
    if (key.empty()) {
        // A track that cannot be loaded still ends the previous one, so the old music does not
        // play on in its place.
        backend().stopMusic();
        return;
    }
    backend().playMusic(key, loop);
}

void AudioEngine::stopBackgroundMusic()
{
    backend().stopMusic();
}

void AudioEngine::pauseBackgroundMusic()
{
    backend().pauseMusic();
}

void AudioEngine::resumeBackgroundMusic()
{
    backend().resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying()
{
    return backend().isMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    m_musicVolume = clampVolume(volume);
    backend().setMusicVolume(m_musicVolume);
}

void AudioEngine::preloadEffect(const std::string& file)
{
    loadEffect(file);
}

AudioHandle AudioEngine::playEffect(const std::string& file, bool loop)
{
    const std::string key = loadEffect(file);
    return key.empty() ? kInvalidAudioHandle : backend().playEffect(key, loop);
}

bool AudioEngine::isEffectPlaying(AudioHandle handle)
{
    return backend().isEffectPlaying(handle);
}

void AudioEngine::stopEffect(AudioHandle handle)
{
    backend().stopEffect(handle);
}

void AudioEngine::stopAllEffects()
{
    backend().stopAllEffects();
}

void AudioEngine::pauseAllEffects()
{
    backend().pauseAllEffects();
}

void AudioEngine::resumeAllEffects()
{
    backend().resumeAllEffects();
}

void AudioEngine::setEffectsVolume(float volume)
{
    m_effectsVolume = clampVolume(volume);
    backend().setEffectsVolume(m_effectsVolume);
}

void AudioEngine::update(float dt)
{
    // Passing time does not choose a backend, so calling this every frame opens no device before
    // one is needed.
    if (m_backend) {
        m_backend->update(dt);
    }
}

} // namespace engine
