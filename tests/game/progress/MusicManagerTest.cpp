/*
 * Drives the music manager frame by frame with a recording audio backend and a clock the test sets
 * by hand. Background tracks start inside a fade timer, so playMusic() answers -1 for them and a
 * tick() has to follow before the backend sees anything; effects reach the backend at once and
 * return a handle. The switches are kept in the user settings, and the recorded plays and volumes
 * show what really came through.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "Classes/Progress/MusicManager.h"
#include "Classes/Progress/UserCustomData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/MenuItem.h"
#include "game/progress/ProgressFixture.h"

using namespace Zephra;

namespace {

// Keeps time like the silent backend and remembers what was asked of it.
class RecordingBackend : public engine::SilentAudioBackend {
public:
    // Manual time keeps playback independent of the real clock.
    RecordingBackend() : SilentAudioBackend(TimeSource::Manual) {}
    bool playMusic(const std::string& key, bool loop) override
    {
        // Keeps the file name alone, so expectations do not depend on folders. Without a slash
        // rfind() gives npos, and npos + 1 is 0, so the whole key is kept.
        musicPlays.push_back(key.substr(key.rfind('/') + 1));
        return SilentAudioBackend::playMusic(key, loop);
    }
    engine::AudioHandle playEffect(const std::string& key, bool loop) override
    {
        effectPlays.push_back(key.substr(key.rfind('/') + 1));
        return SilentAudioBackend::playEffect(key, loop);
    }
    void setMusicVolume(float volume) override
    {
        volumes.push_back(volume);
        SilentAudioBackend::setMusicVolume(volume);
    }
    std::vector<std::string> musicPlays;
    std::vector<std::string> effectPlays;
    std::vector<float> volumes;
};

class MusicManagerTest : public ztest::ProgressFixture {
protected:
    void SetUp() override
    {
        // The base comes first because it sets the search paths that loadTables() relies on.
        ProgressFixture::SetUp();
        loadTables();
        auto backend = std::make_unique<RecordingBackend>();
        // The raw pointer is taken before the move, which leaves the unique_ptr empty. It stays
        // usable as long as the audio engine keeps this backend.
        m_backend = backend.get();
        engine::AudioEngine::getInstance()->setBackend(std::move(backend));
        music()->setClockSource([this] { return m_clock; });
        music()->init();
    }
    MusicManager* music() { return shareMusicManager(); }
    void tick(int frames)
    {
        // Each frame lasts a tenth of a second, so ten frames make up the fade of about one
        // second.
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(0.1f);
    }

    RecordingBackend* m_backend = nullptr;
    std::clock_t m_clock = 0;
};

} // namespace

TEST_F(MusicManagerTest, BackgroundMusicFadesInOverAboutASecond)
{
    EXPECT_EQ(-1, music()->playMusic(2));
    EXPECT_TRUE(m_backend->musicPlays.empty()) << "the track starts in the fade timer";
    // Removes volumes set during setup, so that front() below is the first step of the fade.
    m_backend->volumes.clear();
    tick(1);
    ASSERT_EQ(std::vector<std::string>{"bgm_ui.ogg"}, m_backend->musicPlays);
    EXPECT_TRUE(music()->isUIBackgroudMusicPlaying());
    EXPECT_FALSE(music()->isSceneBackgroudMusicPlaying());
    EXPECT_EQ(2, music()->getCurrentBackgroundMusicId());
    tick(12);
    // 0, 0.1, … up to 0.9 or so, then the ceiling, and the timer stops.
    ASSERT_GE(m_backend->volumes.size(), 10u);
    EXPECT_FLOAT_EQ(0.f, m_backend->volumes.front());
    for (std::size_t i = 1; i < m_backend->volumes.size(); ++i) {
        EXPECT_GE(m_backend->volumes[i], m_backend->volumes[i - 1]) << i;
    }
    EXPECT_FLOAT_EQ(1.f, m_backend->volumes.back());
    // 13 frames have run, so at most 12 volume changes means that the timer stopped by itself
    // before the last one.
    EXPECT_LE(m_backend->volumes.size(), 12u);
    EXPECT_FALSE(music()->isFadeEnabled());
    const std::size_t steps = m_backend->volumes.size();
    tick(5);
    EXPECT_EQ(steps, m_backend->volumes.size()) << "paused after the fade";
    EXPECT_EQ(1u, m_backend->musicPlays.size());
}

TEST_F(MusicManagerTest, SwitchesLiveInTheSettingsAndRestartTheMusic)
{
    music()->setBackgroundFlag(false);
    EXPECT_FALSE(shareUserCustomData()->getCustomSetting().musicFlag);
    music()->playMusic(2);
    tick(3);
    EXPECT_TRUE(m_backend->musicPlays.empty());

    // Switching music on again starts a track without a call to playMusic(); the battle query
    // decides which one.
    music()->setBackgroundFlag(true);
    tick(1);
    EXPECT_EQ(std::vector<std::string>{"bgm_ui.ogg"}, m_backend->musicPlays) << "outside a battle";

    music()->setBackgroundFlag(false);
    // The query has to be set while music is off, because the switch in the next line asks it.
    music()->setBattleQuery([] { return true; });
    music()->setBackgroundFlag(true);
    tick(1);
    EXPECT_EQ("bgm_scene.ogg", m_backend->musicPlays.back());
    EXPECT_TRUE(music()->isSceneBackgroudMusicPlaying());
    music()->stopBackgroudMusic();
    EXPECT_FALSE(music()->isSceneBackgroudMusicPlaying());
    EXPECT_EQ(0, music()->getCurrentBackgroundMusicId());

    music()->setEffectMusicFlag(false);
    EXPECT_EQ(-1, music()->playMusic(8));
    EXPECT_TRUE(m_backend->effectPlays.empty());
    music()->setBackgroundVolume(0.4f);
    music()->setEffectMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(0.4f, engine::AudioEngine::getInstance()->getBackgroundMusicVolume());
    EXPECT_FLOAT_EQ(0.3f, shareUserCustomData()->getCustomSetting().effectVolume);
}

TEST_F(MusicManagerTest, FrequentEffectsAreRateLimited)
{
    // Close to the top of the range, yet adding 5 below does not overflow where clock_t is a long.
    m_clock = LONG_MAX - 10; // the first effect plays, whatever the clock says
    EXPECT_GT(music()->playMusic(4), 0);
    m_clock += 5;
    EXPECT_EQ(-1, music()->playMusic(4)) << "a second shot too soon";
    EXPECT_EQ(-1, music()->playMusic(3));
    EXPECT_GT(music()->playMusic(8), 0) << "an explosion is never dropped";
    // The clock jumps back here, and the explosion played at 1000 becomes the new start of the
    // gap. A shot at 1000 + kEffectGapTicks is refused and one tick later it plays, so a refused
    // shot does not restart the wait.
    m_clock = 1000;
    const std::size_t before = m_backend->effectPlays.size();
    music()->playMusic(8);
    m_clock += MusicManager::kEffectGapTicks;
    EXPECT_EQ(-1, music()->playMusic(4)) << "exactly the gap is still too soon";
    m_clock += 1;
    EXPECT_GT(music()->playMusic(4), 0);
    EXPECT_EQ((std::vector<std::string>{"shot.ogg", "explode.ogg", "explode.ogg", "shot.ogg"}),
              m_backend->effectPlays);
    EXPECT_EQ(before + 2, m_backend->effectPlays.size());
}

TEST_F(MusicManagerTest, UnknownIdsAndKindsPlayNothing)
{
    EXPECT_EQ(-1, music()->playMusic(0));
    EXPECT_EQ(-1, music()->playMusic(99));
    EXPECT_TRUE(logged("no find MusicCfg! id : 99"));
    EXPECT_EQ(-1, music()->playMusic(9));
    // Gives the fade timer a chance to run, since a background track wrongly accepted would not
    // show up before that.
    tick(2);
    EXPECT_TRUE(m_backend->musicPlays.empty());
    EXPECT_TRUE(m_backend->effectPlays.empty());
}

TEST_F(MusicManagerTest, InitAgainKeepsOneTimerAndOneMenuObserver)
{
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    // SetUp() has already called init() once, so this count is the baseline that further calls
    // must not raise.
    const std::size_t observers = center->getObserverCount();
    music()->init();
    music()->init();
    EXPECT_EQ(observers, center->getObserverCount());
    EXPECT_TRUE(music()->isInitialised());

    // Posted once after three calls of init(): a single click sound proves that a single observer
    // is registered.
    center->postNotification(engine::kMenuItemActivatedNotification);
    EXPECT_EQ(std::vector<std::string>{"click.ogg"}, m_backend->effectPlays);

    music()->playMusic(1);
    tick(1);
    EXPECT_EQ(1u, m_backend->musicPlays.size()) << "one timer starts the track once";

    music()->unInit();
    EXPECT_FALSE(center->hasObserver(music(), engine::kMenuItemActivatedNotification));
    EXPECT_FALSE(engine::Director::getInstance()->getScheduler()->isScheduled("MusicManager::doFade", music()));
}
