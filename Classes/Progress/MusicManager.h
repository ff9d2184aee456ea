#pragma once
// MusicManager: everything the player hears, by music id of the music
// table (kind 1 battle music, 2 menu music, 3 effect; other kinds never
// play). Background music is one track at a time, faded in over about a
// second by a 0.1 s timer; effects are fire and forget, the two most
// frequent (ids 3 and 4) dropped when less than 50000 processor-clock ticks
// have passed since the last effect of any id. Switches and volumes live in
// the user settings.
//
// - playMusic of an id without a row plays nothing and logs (a monster's
//   death sound may be 0).
// - init() may run again: it keeps one fade timer and one menu observer.
// - The fade rises to SystemSettingLayer::s_CurMaxVolume (the settings screen's
//   ceiling, 1.0 unless changed).
#include <ctime>
#include <functional>
#include <string>

#include "engine/base/Ref.h"

namespace Zephra {

struct MusicCfg;

enum MusicKind : int {
    MT_SceneBackgroundMusic = 1,
    MT_UIBackgroundMusic = 2,
    MT_EffectMusic = 3,
};

class MusicManager : public engine::Ref {
public:
    static constexpr long kEffectGapTicks = 50000;
    static constexpr int kMenuClickMusic = 15;
    static constexpr int kSceneMusic = 1;
    static constexpr int kUIMusic = 2;

    MusicManager() = default;
    ~MusicManager() override;

    void init();
    void unInit();
    bool isInitialised() const { return m_initialised; }

    int playMusic(int id);
    void preloadBackgroundMusic(int id);
    void stopBackgroudMusic();
    void stopEffectMusic(int handle);
    void stopAllEffectMusic();
    bool isUIBackgroudMusicPlaying() const;
    bool isSceneBackgroudMusicPlaying() const;
    int getCurrentBackgroundMusicId() const;

    bool getBackgroundFlag() const;
    void setBackgroundFlag(bool on);
    bool getEffectMusicFlag() const;
    void setEffectMusicFlag(bool on);
    float getBackgroundVolume() const;
    void setBackgroundVolume(float volume);
    float getEffectMusicVolume() const;
    void setEffectMusicVolume(float volume);

    void setFadeEnabled(bool on) { m_fadeEnabled = on; }
    bool isFadeEnabled() const { return m_fadeEnabled; }
    void resetFadeTime() { m_fadeTime = 0.f; }
    void doFade(float dt);
    void onMenuItemClicked(engine::Ref* item);

    // Whether a battle runs, for switching music back on (the battle's
    // creature manager answers; no battle unless set).
    void setBattleQuery(std::function<bool()> query) { m_inBattle = std::move(query); }
    // The processor clock (clock() unless replaced; tests).
    void setClockSource(std::function<std::clock_t()> clock) { m_clock = std::move(clock); }

private:
    int playMusic_in_worker_thread(int id);
    static const MusicCfg* findRow(int id);
    std::string fileOf(const MusicCfg& row) const;

    const MusicCfg* m_current = nullptr;
    std::string m_extension;
    bool m_initialised = false;
    bool m_fadeEnabled = false;
    float m_fadeTime = 0.f;
    bool m_effectPlayed = false;
    std::clock_t m_lastEffectClock = 0;
    std::function<bool()> m_inBattle;
    std::function<std::clock_t()> m_clock;
};

MusicManager* shareMusicManager();
void purgeMusicManager();

} // namespace Zephra
