/*
 * Turns music ids into playback: playMusic looks up the row and either plays an effect at once or
 * makes a background row m_current and wakes the fade timer. That timer runs doFade, which swaps
 * the tracks and raises the volume, driven by m_fadeTime and m_fadeEnabled. Switches and volumes
 * are read and written in the shared user settings. init must come first, as it creates the timer
 * and sets the extension that fileOf appends; unInit takes the timer and the menu observer away
 * again.
 */
#include "Classes/Progress/MusicManager.h"

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Progress/UserCustomData.h"
#include "Classes/Scene/Layer_MainScene/SystemSettingLayer.h"
#include "Classes/Support/TPLSingleton.h"
#include "Classes/Support/GameLog.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/MenuItem.h"

namespace Zephra {

namespace {
constexpr const char* kFadeTimer = "MusicManager::doFade";
constexpr float kFadeInterval = 0.1f;
MusicManager* g_instance = nullptr;

engine::AudioEngine* audio()
{
    return engine::AudioEngine::getInstance();
}

engine::Scheduler* scheduler()
{
    return engine::Director::getInstance()->getScheduler();
}

CustomSetting& settings()
{
    return shareUserCustomData()->getCustomSetting();
}
} // namespace


MusicManager* shareMusicManager()
{
    if (g_instance == nullptr) g_instance = new MusicManager();
    return g_instance;
}

void purgeMusicManager()
{
    if (g_instance != nullptr) g_instance->release();
    g_instance = nullptr;
}

MusicManager::~MusicManager()
{
    unInit();
}

void MusicManager::init()
{
    // Scheduling the same key again replaces the timer, so a repeated
    // start-up step keeps one fade timer; it starts paused.
    scheduler()->schedule([this](float dt) { doFade(dt); }, this, kFadeTimer, kFadeInterval, engine::kRepeatForever,
                          0.f, false);
    scheduler()->pauseTimer(kFadeTimer, this);
    // Set before the preloading loop, which already needs it through fileOf.
    m_extension = ".ogg";
    for (const MusicCfg& row : TPLSingleton<CConfigureMgr>::getSingleton().getMusicConfig()) {
        if (row.kind == MT_SceneBackgroundMusic || row.kind == MT_UIBackgroundMusic) {
            audio()->preloadBackgroundMusic(fileOf(row));
        } else if (row.kind == MT_EffectMusic) {
            audio()->preloadEffect(fileOf(row));
        }
    }
    // One handler per (target, name): a second init replaces, never doubles.
    engine::NotificationCenter::getInstance()->addObserver(this, engine::kMenuItemActivatedNotification,
                                                           [this](engine::Ref* item) { onMenuItemClicked(item); });
    m_initialised = true;
}

void MusicManager::unInit()
{
    engine::NotificationCenter::getInstance()->removeObserver(this, engine::kMenuItemActivatedNotification);
    // The flag keeps the destructor from ending the engine a second time after an explicit unInit.
    if (m_initialised) engine::AudioEngine::end();
    m_initialised = false;
    m_current = nullptr;
    scheduler()->unschedule(kFadeTimer, this);
}

std::string MusicManager::fileOf(const MusicCfg& row) const
{
    return row.file + m_extension;
}

// The first row with the id wins. m_current keeps the returned pointer, so the table must hold its
// rows in place while a track is current.
const MusicCfg* MusicManager::findRow(int id)
{
    for (const MusicCfg& row : TPLSingleton<CConfigureMgr>::getSingleton().getMusicConfig()) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

int MusicManager::playMusic(int id)
{
    return playMusic_in_worker_thread(id);
}

// Runs on the caller's thread, as playMusic calls it directly. Only an effect yields a handle; a
// background track gives -1 even when it was accepted.
int MusicManager::playMusic_in_worker_thread(int id)
{
    const MusicCfg* row = findRow(id);
    if (row == nullptr) {
        gameLog(LML_WARNING, "no find MusicCfg! id : %d", id);
        return -1;
    }
    if ((row->kind == MT_SceneBackgroundMusic || row->kind == MT_UIBackgroundMusic) && settings().musicFlag) {
        // Nothing new sounds yet: the next timer tick starts the track. Asking for the current
        // track again restarts it from silence.
        m_current = row;
        resetFadeTime();
        setFadeEnabled(true);
        scheduler()->resumeTimer(kFadeTimer, this);
        return -1;
    }
    if (row->kind != MT_EffectMusic || !settings().effectFlag) return -1;

    const std::clock_t now = m_clock ? m_clock() : std::clock();
    gameLog(LML_DEBUG, "Play MT_EffectMusic music, previous time : %ld now : %ld",
                  m_effectPlayed ? static_cast<long>(m_lastEffectClock) : -1L, static_cast<long>(now));
    const bool frequent = id == 3 || id == 4;
    if (frequent) {
        // The gap counts from the last effect of any id, and 50000 itself is still too short:
        // after one at tick 100000, id 3 is dropped at 150000 and plays at 150001. A dropped
        // effect leaves m_lastEffectClock alone, so a burst cannot extend the wait.
        if (m_effectPlayed && now - m_lastEffectClock <= kEffectGapTicks) return -1;
        gameLog(LML_DEBUG, "Play MT_EffectMusic music : %d", id);
    }
    const int handle = audio()->playEffect(fileOf(*row), !row->playOnce);
    m_lastEffectClock = now;
    m_effectPlayed = true;
    return handle;
}

void MusicManager::preloadBackgroundMusic(int id)
{
    if (const MusicCfg* row = findRow(id)) audio()->preloadBackgroundMusic(fileOf(*row));
}

void MusicManager::stopBackgroudMusic()
{
    // Clearing m_current also halts a running fade, since doFade returns at once without a track.
    m_current = nullptr;
    audio()->stopBackgroundMusic();
}

void MusicManager::stopEffectMusic(int handle)
{
    audio()->stopEffect(handle);
}

void MusicManager::stopAllEffectMusic()
{
    audio()->stopAllEffects();
}

bool MusicManager::isUIBackgroudMusicPlaying() const
{
    // From playMusic until the next tick, m_current already names the new track while the engine
    // may still play the old one.
    return m_current != nullptr && m_current->kind == MT_UIBackgroundMusic && audio()->isBackgroundMusicPlaying();
}

bool MusicManager::isSceneBackgroudMusicPlaying() const
{
    return m_current != nullptr && m_current->kind == MT_SceneBackgroundMusic &&
           audio()->isBackgroundMusicPlaying();
}

int MusicManager::getCurrentBackgroundMusicId() const
{
    return m_current != nullptr ? m_current->id : 0;
}

bool MusicManager::getBackgroundFlag() const
{
    return settings().musicFlag;
}

void MusicManager::setBackgroundFlag(bool on)
{
    // Stored first, because playMusic ignores background music while the flag is off.
    settings().musicFlag = on;
    if (!on) {
        stopBackgroudMusic();
    } else if (!audio()->isBackgroundMusicPlaying()) {
        // Switching off cleared m_current, so the battle query picks the track: id 1 in battle, id
        // 2 otherwise or without a query.
        playMusic(m_inBattle && m_inBattle() ? kSceneMusic : kUIMusic);
    }
}

bool MusicManager::getEffectMusicFlag() const
{
    return settings().effectFlag;
}

void MusicManager::setEffectMusicFlag(bool on)
{
    settings().effectFlag = on;
}

float MusicManager::getBackgroundVolume() const
{
    return settings().musicVolume;
}

void MusicManager::setBackgroundVolume(float volume)
{
    settings().musicVolume = volume;
    // During a fade this lasts only until the next tick, as doFade sets the volume from
    // s_CurMaxVolume.
    audio()->setBackgroundMusicVolume(volume);
}

float MusicManager::getEffectMusicVolume() const
{
    return settings().effectVolume;
}

void MusicManager::setEffectMusicVolume(float volume)
{
    settings().effectVolume = volume;
    audio()->setEffectsVolume(volume);
}

void MusicManager::doFade(float dt)
{
    if (!m_fadeEnabled || m_current == nullptr) return;
    // Zero marks a track that has not started. The same tick goes on to set volume 0; with steps
    // of 0.1 the next ones set 0.1, 0.2 and so on of the ceiling, until about the eleventh tick
    // ends the fade.
    if (m_fadeTime <= 0.f) {
        audio()->stopBackgroundMusic();
        const std::string name = fileOf(*m_current);
        const std::string full = engine::FileUtils::getInstance()->fullPathForFilename(name);
        audio()->playBackgroundMusic(full.empty() ? name : full, !m_current->playOnce);
    }
    if (m_fadeTime < 1.f) {
        audio()->setBackgroundMusicVolume(m_fadeTime * SystemSettingLayer::s_CurMaxVolume);
        m_fadeTime += dt;
        return;
    }
    scheduler()->pauseTimer(kFadeTimer, this);
    audio()->setBackgroundMusicVolume(SystemSettingLayer::s_CurMaxVolume);
    // A zero time would start the track again, so the fade is switched off with it; playMusic
    // turns it on and resumes the timer.
    resetFadeTime();
    setFadeEnabled(false);
}

void MusicManager::onMenuItemClicked(engine::Ref*)
{
    playMusic(kMenuClickMusic);
}

} // namespace Zephra
