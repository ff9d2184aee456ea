// The audio engine's rules, checked on the silent backend with time moved by
// hand: tune.ogg lasts 2 s, beep.ogg 0.5 s.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

using engine::AudioEngine;
using engine::AudioHandle;
using engine::kInvalidAudioHandle;
using engine::SilentAudioBackend;

std::string data(const char* name)
{
    return std::string(ZEPHRA_TEST_DATA) + "/audio/" + name;
}

// Runs the engine on a backend whose time moves only through advance(), so a track can be taken to
// just before or just past its end without waiting.
class SilentAudio : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto backend = std::make_unique<SilentAudioBackend>(SilentAudioBackend::TimeSource::Manual);
        // Taken before the move below gives the backend away. It is valid only until the backend
        // is replaced or the engine ended.
        silent = backend.get();
        audio = AudioEngine::getInstance();
        audio->setBackend(std::move(backend));
    }
    void TearDown() override
    {
        AudioEngine::end();
        engine::setConsoleLogEnabled(true);
    }
    // With the manual time source, update() is what moves playback on.
    void advance(float seconds) { audio->update(seconds); }

    AudioEngine* audio = nullptr;
    SilentAudioBackend* silent = nullptr;
    const std::string tune = data("tune.ogg");
    const std::string beep = data("beep.ogg");
};

TEST_F(SilentAudio, MusicPlaysForItsLengthUnlessLooping)
{
    audio->playBackgroundMusic(tune, false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // 1.9 s is just short of the 2 s track, and the next 0.2 s takes it to 2.1 s, past the end.
    advance(1.9f);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    advance(0.2f);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    audio->playBackgroundMusic(tune, true);
    // Thirty times round the 2 s track.
    advance(60.f);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic(); // nothing to resume after a stop
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(SilentAudio, PausedMusicIsSilentAndKeepsItsPlace)
{
    audio->playBackgroundMusic(tune, false);
    advance(1.5f);
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Time spent paused must not count. The track stands at 1.5 s, so after the resume 0.4 s takes
    // it to 1.9 s, still playing, and 0.2 s more to 2.1 s, over.
    advance(30.f);
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    advance(0.4f);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    advance(0.2f);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(SilentAudio, NewTrackStartsFromTheBeginningEvenAfterAPause)
{
    audio->playBackgroundMusic(tune, false);
    advance(1.5f);
    audio->pauseBackgroundMusic();
    // Neither the pause nor the position may carry over: 1.5 s into a 0.5 s sound would be past
    // its end at once. Counted from zero, it plays at 0.4 s and is over at 0.6 s.
    audio->playBackgroundMusic(beep, false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    advance(0.4f);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    advance(0.2f);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(SilentAudio, MissingOrUndecodableFilesPlayNothing)
{
    engine::setConsoleLogEnabled(false);
    audio->playBackgroundMusic(tune, true);
    // The request replaces the current track even though it fails, so the result is silence, not
    // the old music.
    audio->playBackgroundMusic(data("missing.ogg"), true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "the old track must stop";
    audio->playBackgroundMusic(data("broken.ogg"), true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->playEffect(data("missing.ogg")), kInvalidAudioHandle);
    EXPECT_EQ(audio->playEffect(data("broken.ogg")), kInvalidAudioHandle);
}

TEST_F(SilentAudio, EffectHandlesAreDistinctAndStopOnlyTheirOwnEffect)
{
    // The same file twice, so only the handles can tell the two effects apart.
    const AudioHandle a = audio->playEffect(beep, true);
    const AudioHandle b = audio->playEffect(beep, true);
    ASSERT_NE(a, kInvalidAudioHandle);
    ASSERT_NE(b, kInvalidAudioHandle);
    EXPECT_NE(a, b);
    audio->stopEffect(a);
    EXPECT_FALSE(audio->isEffectPlaying(a));
    EXPECT_TRUE(audio->isEffectPlaying(b));
}

TEST_F(SilentAudio, StaleHandlesStopNothing)
{
    // Handles go stale in two ways, by the sound running out and by a stop; both are tried below.
    const AudioHandle once = audio->playEffect(beep, false);
    advance(0.6f); // ended on its own
    EXPECT_FALSE(audio->isEffectPlaying(once));
    const AudioHandle stopped = audio->playEffect(beep, true);
    audio->stopEffect(stopped);

    std::set<AudioHandle> live;
    // New effects started after the first two are gone, which would take over their handles if
    // numbers were handed out again.
    for (int i = 0; i < 5; ++i) {
        live.insert(audio->playEffect(beep, true));
    }
    EXPECT_EQ(live.count(once) + live.count(stopped), 0u) << "handles are never reused";
    // Besides the two old handles, this tries zero, the invalid value and a number far above the
    // few given out here.
    for (AudioHandle stale : {once, stopped, AudioHandle(0), kInvalidAudioHandle, AudioHandle(9999)}) {
        audio->stopEffect(stale);
    }
    for (AudioHandle h : live) {
        EXPECT_TRUE(audio->isEffectPlaying(h)) << h;
    }
}

TEST_F(SilentAudio, PauseAllFreezesEffectsAndResumeAllContinuesThem)
{
    const AudioHandle once = audio->playEffect(beep, false);
    const AudioHandle looping = audio->playEffect(beep, true);
    advance(0.3f);
    audio->pauseAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(once));
    EXPECT_FALSE(audio->isEffectPlaying(looping));
    // Only 0.3 s of the 0.5 s sound has played, and these 10 s must not count. After the resume
    // 0.25 s more makes 0.55 s, so the single effect ends while the looping one goes on.
    advance(10.f);
    audio->resumeAllEffects();
    EXPECT_TRUE(audio->isEffectPlaying(once));
    EXPECT_TRUE(audio->isEffectPlaying(looping));
    advance(0.25f);
    EXPECT_FALSE(audio->isEffectPlaying(once));
    EXPECT_TRUE(audio->isEffectPlaying(looping));

    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(looping));
}

TEST_F(SilentAudio, RefusesEffectsBeyondTheVoiceLimitUntilOneEnds)
{
    std::vector<AudioHandle> handles;
    // The sounds do not loop, but time stands still until advance(), so every voice stays taken
    // while the limit is tested.
    for (int i = 0; i < engine::kMaxEffectVoices; ++i) {
        handles.push_back(audio->playEffect(beep, false));
        ASSERT_NE(handles.back(), kInvalidAudioHandle) << i;
    }
    EXPECT_EQ(audio->playEffect(beep, false), kInvalidAudioHandle);
    // One from the middle: any freed voice must be usable again, not just the last one started.
    audio->stopEffect(handles[3]);
    EXPECT_NE(audio->playEffect(beep, false), kInvalidAudioHandle);
    // Voices must also come free when sounds run out, with no call to stop them.
    advance(0.6f); // all of them end
    EXPECT_NE(audio->playEffect(beep, false), kInvalidAudioHandle);
}

TEST_F(SilentAudio, VolumesAreClampedAndReachTheBackend)
{
    const struct {
        float in;
        float out;
    } cases[] = {{0.25f, 0.25f}, {1.5f, 1.f}, {-0.5f, 0.f}, {std::nanf(""), 0.f}};
    for (const auto& c : cases) {
        audio->setBackgroundMusicVolume(c.in);
        audio->setEffectsVolume(c.in);
        EXPECT_EQ(audio->getBackgroundMusicVolume(), c.out) << c.in;
        EXPECT_EQ(silent->getMusicVolume(), c.out) << c.in;
        EXPECT_EQ(audio->getEffectsVolume(), c.out) << c.in;
        EXPECT_EQ(silent->getEffectsVolume(), c.out) << c.in;
    }
    // Volumes carry over to a new backend.
    audio->setBackgroundMusicVolume(0.5f);
    // The loop left the music volume at 0, so the 0.5 can only have come from the call above. From
    // setBackend() on, the old pointer in silent must not be used.
    auto next = std::make_unique<SilentAudioBackend>(SilentAudioBackend::TimeSource::Manual);
    SilentAudioBackend* fresh = next.get();
    audio->setBackend(std::move(next));
    EXPECT_EQ(fresh->getMusicVolume(), 0.5f);
}

// Stands in for the game's unscrambler: hands out a real sound in place of
// the bytes of "broken.ogg".
class SwapListener : public engine::FileListener {
public:
    // Claims a single file by its base name.
    bool isFileCompress(const std::string& baseName, unsigned long*) override
    {
        return baseName == "broken.ogg";
    }
    std::vector<unsigned char> decode(const std::string&, std::vector<unsigned char>) override
    {
        // The bytes passed in are ignored. This reads through FileUtils again, but for a name that
        // isFileCompress() does not claim, so decode() does not end up calling itself.
        return engine::FileUtils::getInstance()->getDataFromFile(data("beep.ogg"));
    }
};

TEST_F(SilentAudio, ReadsThroughSearchPathsAndTheFileListener)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    SwapListener listener;
    // An empty name gives the sound directory with its closing slash, so the bare file names below
    // resolve inside it.
    files->setSearchPaths({data("")});
    files->setFileListener(&listener);
    audio->playBackgroundMusic("broken.ogg", false);
    const AudioHandle effect = audio->playEffect("tune.ogg", false);
    // The listener is a local object, so it is taken out before it goes away, and the instance is
    // destroyed so that the search path does not reach other tests. Both sounds must play on
    // without them.
    files->setFileListener(nullptr);
    engine::FileUtils::destroyInstance();

    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->isEffectPlaying(effect));
    // Past the 0.5 s of the swapped-in sound but well within the 2 s of the effect, which was read
    // unchanged.
    advance(0.6f); // the listener's sound is the short one
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->isEffectPlaying(effect));
}

TEST(SilentAudioClock, FollowsTheEngineClock)
{
    // Starting at 100 rather than 0 shows that playing time is measured from the start of the
    // track: the raw clock value is far beyond the 0.5 s length.
    engine::setManualClock(100.0);
    AudioEngine::getInstance()->setBackend(
        std::make_unique<SilentAudioBackend>(SilentAudioBackend::TimeSource::Clock));
    AudioEngine* audio = AudioEngine::getInstance();
    audio->playBackgroundMusic(data("beep.ogg"), false);
    audio->update(5.f); // the clock, not update(), moves this backend
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // No update() follows: the query itself must notice that the clock has passed the end.
    engine::advanceManualClock(0.6);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    AudioEngine::end();
    engine::setManualClock(-1.0);
}

} // namespace
