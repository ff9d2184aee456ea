// The SDL2_mixer backend on SDL's dummy output: decoding real OGG files and
// keeping handles straight when mixer channels are reused.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"

namespace {

using engine::AudioEngine;
using engine::AudioHandle;
using engine::kInvalidAudioHandle;

std::string data(const char* name)
{
    return std::string(ZEPHRA_TEST_DATA) + "/audio/" + name;
}

// Runs the shared engine on a real mixer backend, so time passes by itself here; the sounds loop
// so that none can end between two checks.
class MixerAudio : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SDL reads the variable when audio is opened, so it must be set before open(). The 1
        // replaces a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto backend = engine::MixerAudioBackend::open();
        // A fatal failure in SetUp skips the test body, so the tests can use audio without
        // checking it.
        ASSERT_NE(backend, nullptr) << "the dummy driver must open";
        audio = AudioEngine::getInstance();
        audio->setBackend(std::move(backend));
    }
    void TearDown() override
    {
        // The engine is shared by the whole process, so each test ends it. Logging is turned on
        // again here so that a test that leaves early cannot mute the next.
        AudioEngine::end();
        engine::setConsoleLogEnabled(true);
    }

    AudioEngine* audio = nullptr;
};

TEST_F(MixerAudio, PlaysPausesAndStopsOggMusic)
{
    audio->playBackgroundMusic(data("tune.ogg"), true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    audio->playBackgroundMusic(data("beep.ogg"), true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "a new track starts unpaused";
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    engine::setConsoleLogEnabled(false);
    audio->playBackgroundMusic(data("broken.ogg"), true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(MixerAudio, AStaleHandleDoesNotStopTheEffectNowOnItsChannel)
{
    const AudioHandle first = audio->playEffect(data("beep.ogg"), true);
    ASSERT_NE(first, kInvalidAudioHandle);
    audio->stopEffect(first);
    // The freed channel is the one the mixer hands out next.
    const AudioHandle second = audio->playEffect(data("beep.ogg"), true);
    ASSERT_NE(second, kInvalidAudioHandle);
    EXPECT_NE(first, second);
    // If a handle were just the channel number, this would silence the second effect.
    audio->stopEffect(first);
    EXPECT_TRUE(audio->isEffectPlaying(second));

    // A paused effect counts as not playing, but its handle stays good for the resume.
    audio->pauseAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(second));
    audio->resumeAllEffects();
    EXPECT_TRUE(audio->isEffectPlaying(second));
    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(second));
}

TEST_F(MixerAudio, RefusesEffectsBeyondTheVoiceLimit)
{
    // Looping keeps every voice taken until the extra call is made.
    for (int i = 0; i < engine::kMaxEffectVoices; ++i) {
        ASSERT_NE(audio->playEffect(data("click.wav"), true), kInvalidAudioHandle) << i;
    }
    EXPECT_EQ(audio->playEffect(data("click.wav"), true), kInvalidAudioHandle);
}

TEST(AudioEngineBackend, FallsBackToSilenceWithoutAnOutputDevice)
{
    // No backend is set here, so the engine picks its own, and with this driver name no device can
    // open.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::setConsoleLogEnabled(false);
    AudioEngine* audio = AudioEngine::getInstance();
    EXPECT_NE(dynamic_cast<engine::SilentAudioBackend*>(audio->getBackend()), nullptr);
    // Still truthful about what would be playing.
    audio->playBackgroundMusic(data("tune.ogg"), true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    AudioEngine::end();
    engine::setConsoleLogEnabled(true);
    // The environment outlives this test, so the working driver is put back.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace
