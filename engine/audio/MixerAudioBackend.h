#pragma once
// Sound through SDL2_mixer (OGG Vorbis and WAV, whatever the mixer decodes).
//
// open() starts SDL's audio subsystem and the output device; it gives
// nullptr (and logs SDL's reason) when there is no device, and the audio
// engine then falls back to the silent backend. Sounds are decoded from the
// bytes the audio engine read, so resources that pass through the file
// listener play like plain files.
//
// Effects play on kMaxEffectVoices mixer channels. A handle remembers the
// channel it started on; the channel's current handle is checked before any
// stop, so a handle whose channel has since been reused stops nothing.
#include <memory>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class MixerAudioBackend : public AudioBackend {
public:
    static std::unique_ptr<MixerAudioBackend> open();
    ~MixerAudioBackend() override;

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

private:
    // The mixer streams music from memory, so the bytes live as long as it.
    struct Track {
        std::vector<unsigned char> bytes;
        Mix_Music* music = nullptr;
        ~Track();
    };
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };

    MixerAudioBackend() = default;
    // The channel the handle is still sounding on, or -1.
    int channelOf(AudioHandle handle) const;

    std::unordered_map<std::string, std::unique_ptr<Track>> m_tracks;
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> m_chunks;
    const Track* m_current = nullptr;
    AudioHandle m_channelHandle[kMaxEffectVoices] = {};
    AudioHandle m_nextHandle = 1;
};

} // namespace engine
