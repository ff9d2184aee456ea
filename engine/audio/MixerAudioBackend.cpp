/*
 * Decodes sounds from memory and plays them through SDL2_mixer's global state, music as one stream
 * and effects on numbered channels. An object exists only once open() has succeeded, and its
 * destructor shuts the mixer and the audio subsystem down again. m_current points at the track
 * last started and not stopped, and is cleared before that track is freed. m_channelHandle holds
 * the last handle given out per channel, which counts only while the mixer reports that channel as
 * playing.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>

#include "engine/base/Log.h"

namespace engine {

namespace {

int mixerVolume(float volume)
{
    // Adding 0.5 rounds to the nearest step instead of cutting down: with MIX_MAX_VOLUME at 128, a
    // volume of 0.7 gives 89.6, then 90.1, and so 90.
    return int(volume * MIX_MAX_VOLUME + 0.5f);
}

} // namespace

MixerAudioBackend::Track::~Track()
{
    // This body runs before the members are destroyed, so the music is freed while the bytes it
    // reads from still exist.
    if (music != nullptr) {
        Mix_FreeMusic(music);
    }
}

void MixerAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const
{
    Mix_FreeChunk(chunk);
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logAt(LogLevel::Warning, "Audio: no audio subsystem (%s)", SDL_GetError());
        return nullptr;
    }
    // Decoders load on first use as well; asking now only makes a missing
    // one show up in the log at start-up.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        logAt(LogLevel::Warning, "Audio: no OGG decoder (%s)", Mix_GetError());
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logAt(LogLevel::Warning, "Audio: cannot open the output device (%s)", Mix_GetError());
        // Undoes the earlier steps by hand, since no object exists whose destructor could.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kMaxEffectVoices);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend()
{
    // Sounds are stopped and freed while the mixer is still open; left to member destruction, they
    // would be freed after Mix_CloseAudio().
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    m_current = nullptr;
    m_tracks.clear();
    m_chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::loadMusic(const std::string& key, std::vector<unsigned char> bytes)
{
    auto track = std::make_unique<Track>();
    track->bytes = std::move(bytes);
    // The stream points into track->bytes, so the bytes must reach their final home first; moving
    // the unique_ptr later leaves them in place. Empty data yields no stream and counts as a
    // decoding failure.
    SDL_RWops* rw = SDL_RWFromConstMem(track->bytes.data(), int(track->bytes.size()));
    track->music = rw != nullptr ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (track->music == nullptr) {
        logAt(LogLevel::Warning, "Audio: cannot decode music %s (%s)", key.c_str(), Mix_GetError());
        return false;
    }
    // Reached only after decoding worked, so bad data leaves an earlier track under the same key
    // untouched.
    std::unique_ptr<Track>& slot = m_tracks[key];
    if (slot != nullptr && m_current == slot.get()) {
        stopMusic();
    }
    slot = std::move(track);
    return true;
}

bool MixerAudioBackend::isMusicLoaded(const std::string& key) const
{
    return m_tracks.count(key) != 0;
}

void MixerAudioBackend::unloadMusic(const std::string& key)
{
    const auto it = m_tracks.find(key);
    if (it == m_tracks.end()) {
        return;
    }
    if (m_current == it->second.get()) {
        stopMusic();
    }
    m_tracks.erase(it);
}

bool MixerAudioBackend::playMusic(const std::string& key, bool loop)
{
    // Stopping first means that a missing key or a failed start leaves silence, with m_current
    // null.
    stopMusic();
    const auto it = m_tracks.find(key);
    if (it == m_tracks.end()) {
        return false;
    }
    if (Mix_PlayMusic(it->second->music, loop ? -1 : 0) != 0) {
        logAt(LogLevel::Warning, "Audio: cannot play music %s (%s)", key.c_str(), Mix_GetError());
        return false;
    }
    // A pause left over from the previous track must not hold the new one.
    Mix_ResumeMusic();
    m_current = it->second.get();
    return true;
}

void MixerAudioBackend::stopMusic()
{
    Mix_HaltMusic();
    m_current = nullptr;
}

void MixerAudioBackend::pauseMusic()
{
    if (m_current != nullptr) {
        Mix_PauseMusic();
    }
}

void MixerAudioBackend::resumeMusic()
{
    if (m_current != nullptr) {
        Mix_ResumeMusic();
    }
}

bool MixerAudioBackend::isMusicPlaying() const
{
    return m_current != nullptr && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void MixerAudioBackend::setMusicVolume(float volume)
{
    Mix_VolumeMusic(mixerVolume(volume));
}

bool MixerAudioBackend::loadEffect(const std::string& key, std::vector<unsigned char> bytes)
{
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // Effects are decoded whole into the chunk, so unlike music they do not need the bytes after
    // this method returns.
    Mix_Chunk* chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (chunk == nullptr) {
        logAt(LogLevel::Warning, "Audio: cannot decode effect %s (%s)", key.c_str(), Mix_GetError());
        return false;
    }
    // Replacing a chunk halts the channels still playing the old one.
    m_chunks[key].reset(chunk);
    return true;
}

bool MixerAudioBackend::isEffectLoaded(const std::string& key) const
{
    return m_chunks.count(key) != 0;
}

void MixerAudioBackend::unloadEffect(const std::string& key)
{
    m_chunks.erase(key);
}

AudioHandle MixerAudioBackend::playEffect(const std::string& key, bool loop)
{
    const auto it = m_chunks.find(key);
    if (it == m_chunks.end()) {
        return kInvalidAudioHandle;
    }
    // Channel -1 asks for any free one; when none is left the result is -1 and the new effect is
    // dropped. The upper check keeps the index inside m_channelHandle.
    const int channel = Mix_PlayChannel(-1, it->second.get(), loop ? -1 : 0);
    if (channel < 0 || channel >= kMaxEffectVoices) {
        if (channel >= 0) {
            Mix_HaltChannel(channel);
        }
        return kInvalidAudioHandle;
    }
    const AudioHandle handle = m_nextHandle;
    // Restarting at 1 avoids signed overflow and keeps handles above 0, the mark of a channel
    // without a handle.
    m_nextHandle = m_nextHandle == INT_MAX ? 1 : m_nextHandle + 1;
    m_channelHandle[channel] = handle;
    return handle;
}

int MixerAudioBackend::channelOf(AudioHandle handle) const
{
    if (handle <= 0) {
        return -1;
    }
    for (int channel = 0; channel < kMaxEffectVoices; ++channel) {
        if (m_channelHandle[channel] == handle) {
            // An entry outlives an effect that ends by itself, so the channel must also still be
            // playing; a paused one counts as playing. If handle 5 ended on channel 2 and handle 9
            // took that channel over, 5 is no longer found and gives -1.
            return Mix_Playing(channel) != 0 ? channel : -1;
        }
    }
    return -1;
}

bool MixerAudioBackend::isEffectPlaying(AudioHandle handle) const
{
    const int channel = channelOf(handle);
    return channel >= 0 && Mix_Paused(channel) == 0;
}

void MixerAudioBackend::stopEffect(AudioHandle handle)
{
    const int channel = channelOf(handle);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        m_channelHandle[channel] = 0;
    }
}

void MixerAudioBackend::stopAllEffects()
{
    Mix_HaltChannel(-1);
    for (AudioHandle& handle : m_channelHandle) {
        handle = 0;
    }
}

void MixerAudioBackend::pauseAllEffects()
{
    Mix_Pause(-1);
}

void MixerAudioBackend::resumeAllEffects()
{
    Mix_Resume(-1);
}

void MixerAudioBackend::setEffectsVolume(float volume)
{
    Mix_Volume(-1, mixerVolume(volume));
}

} // namespace engine
