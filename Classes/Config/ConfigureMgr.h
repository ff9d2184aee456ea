#pragma once
// CConfigureMgr owns every data table of the game and hands their records out
// by id. Start-up runs init() (display configuration, prompt texts and action
// scripts at once, then the thirty table loaders registered but not run) and
// then one loadNext() per frame until finished().
//
// Records handed out stay valid until uninit(). A getter whose loader does
// not exist yet (before init, or after uninit) answers as for an empty table.
// Missing ids: see each loader (null, a log line, ItemIdentityException, or
// std::logic_error for the two drop tables). Data errors in the files raise
// Vexa::CsvReaderException or an exception of the Zephra family, logged when
// they are built; nothing catches them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Config/AchievementLoader.h"
#include "Classes/Config/ActionConfigMgr.h"
#include "Classes/Config/AiMoveWeightLoader.h"
#include "Classes/Config/AnimationLoader.h"
#include "Classes/Config/BombLoader.h"
#include "Classes/Config/BornEffectLoader.h"
#include "Classes/Config/BossAiLoader.h"
#include "Classes/Config/BossChallengeLoader.h"
#include "Classes/Config/BulletEffectLoader.h"
#include "Classes/Config/BulletLoader.h"
#include "Classes/Config/Display.h"
#include "Classes/Config/DropItemLoader.h"
#include "Classes/Config/DropLoader.h"
#include "Classes/Config/EffectLoader.h"
#include "Classes/Config/EquipLoader.h"
#include "Classes/Config/ExplodeEffectLoader.h"
#include "Classes/Config/GameLoader.h"
#include "Classes/Config/MonsterLoader.h"
#include "Classes/Config/MonsterTeamLoader.h"
#include "Classes/Config/MonsterTriggerLoader.h"
#include "Classes/Config/MusicLoader.h"
#include "Classes/Config/NoviceGuideLoader.h"
#include "Classes/Config/PlanePackegingLoader.h"
#include "Classes/Config/PromptLoader.h"
#include "Classes/Config/SceneEffectLoader.h"
#include "Classes/Config/SignRewardLoader.h"
#include "Classes/Config/SkeletonLoader.h"
#include "Classes/Config/SkillLoader.h"
#include "Classes/Config/StoreLoader.h"
#include "Classes/Config/StrengthenLoader.h"
#include "Classes/Config/TankerLoader.h"
#include "Classes/Config/ViceBulletLoader.h"
#include "Classes/Config/WBLoader.h"

namespace Zephra {

class CConfigureMgr {
public:
    // A registered table loader with the name announced while it loads.
    struct LoaderEntry {
        std::string name;
        std::unique_ptr<CTableLoader> loader;
    };
    using ProgressListener = std::function<void(const std::string& description)>;

    CConfigureMgr();
    ~CConfigureMgr();
    CConfigureMgr(const CConfigureMgr&) = delete;
    CConfigureMgr& operator=(const CConfigureMgr&) = delete;

    // Reads "res/Display.cfg" (its load result is ignored), the prompt texts
    // and the action scripts, then registers the table loaders. False (and
    // nothing registered) when the prompt texts cannot be read; the action
    // scripts raise on failure. An initialised manager is uninitialised first.
    bool init();
    // Why init() failed: the file, its line and the parser's cause.
    const std::string& getInitError() const { return m_initError; }
    // Runs the next loader and returns its result; true once all have run.
    bool loadNext();
    bool finished() const { return m_loadedCount >= m_loaders.size(); }
    // Deletes the prompt loader, the action configuration and every loader,
    // last registered first.
    void uninit();

    // Receives "<table name> config" before each loader runs (start-up's
    // progress descriptions). Without one the text is logged.
    void setProgressListener(ProgressListener listener) { m_progress = std::move(listener); }
    const std::vector<LoaderEntry>& getLoaders() const { return m_loaders; }
    std::size_t getLoadedCount() const { return m_loadedCount; }

    const Display& getDisplay() const { return m_display; }
    const CPromptLoader* getPromptLoader() const { return m_prompt.get(); }
    CActionConfigMgr* getActionConfig() { return m_actions.get(); }

    std::string GetPromptMessage(unsigned char module, unsigned short id) const;
    // A new action for the task, placed relative to origin (null before init).
    engine::ActionInterval* GetTask(int taskId, const engine::Vec2& origin);

    const StrengthenCfg* getStrengthenCfg(int position, int level) const;
    const SignRewardUnit* GetSignRewardCfg(unsigned char day) const;
    const std::vector<AchievementCfg>& GetAchievementCfgs() const;
    const SkeletonInfo* getSkeletonCfg(int id) const;
    const seCfg* getSceneEffectCfg(int id) const;
    const mtCfg* getMonsterTeamCfg(int id) const;
    const msCfg* getMonsterCfg(int id) const;
    const TankerInfo* getTankerInfo(int id) const;
    const eqCfg* getEquipCfg(int id) const;
    void getEquipsByType(EquipType type, std::vector<eqCfg>& out) const;
    const planePackegingCfg* getPlaneCfg(int id) const;
    int getPlaneIndexInList(int id) const;
    const planePackegingCfg* getPlaneCfgByIndex(int index) const;
    int getPlaneCnt() const;
    const glCfg* getwbglCfg(int id) const;
    const glCfg* getGameLvCfg(int id) const;
    const bbCfg* getBombCfg(int id) const;
    const explodeCfg* getExplodeEffectCfg(int id) const;
    const btCfg* getBulletCfg(int id) const;
    const ViceBulletInfo* getViceBulletInfo(int id) const;
    const BornEffectCfg* getBornEffectCfg(int id) const;
    const BossAiInfo* getBossAiInfo(int id) const;
    const DropInfo* getDropInfo(int id) const;
    const dtCfg* getDropItemCfg(int id) const;
    const mtriCfg* getMonsterTriggerCfg(int id) const;
    const EffectCfg* getEffectCfg(int id) const;
    const SkillInfo* getSkillInfo(int id) const;
    const beCfg* getBulletEffectCfg(int id) const;
    const AniCfg* getAnimationCfg(int id) const;
    const SAiMoveWeightCfg* GetAiMoveWeightCfg(int id) const;
    const ngCfg* getNoviceGuideCfg(int id) const;
    void getNoviceGuideIds(const std::string& name, std::vector<int>& out) const;
    int getNoviceGuideNumInGroup(int group) const;
    void getGroupIdsPreGroupId(int group, std::vector<int>& out) const;
    void getGuideIdsPreGuideIdInGroup(int group, int id, std::vector<int>& out) const;
    const NoviceGuideCfgs& getNoviceGuideCfgs() const;
    const MusicCfg* getMusicCfg(int id) const;
    const std::vector<MusicCfg>& getMusicConfig() const;
    const std::vector<storeCfg>& GetStoreCfgs() const;
    const storeCfg* GetStoreCfg(int id) const;
    const BossChallengeUnit* GetChallengeCfg(int position) const;
    int getChallengeBossMaxProgress() const;

private:
    std::string m_initError;
    void parseDisplayCfg();
    void registerLoaders();
    template <typename Loader>
    Loader* add(const char* name);

    std::unique_ptr<CPromptLoader> m_prompt;
    Display m_display;
    std::unique_ptr<CActionConfigMgr> m_actions;
    std::vector<LoaderEntry> m_loaders;
    std::size_t m_loadedCount = 0;
    ProgressListener m_progress;

    // Typed views of m_loaders (not owned); null until registered.
    CStrengthenLoader* m_strengthen = nullptr;
    CSignRewardLoader* m_sign = nullptr;
    CAchievementLoader* m_achievement = nullptr;
    CSkeletonLoader* m_skeleton = nullptr;
    CSceneEffectloader* m_sceneEffect = nullptr;
    CMonsterTeamloader* m_monsterTeam = nullptr;
    CMonsterloader* m_monster = nullptr;
    TankerLoader* m_tanker = nullptr;
    CEquiploader* m_equip = nullptr;
    CPlanePackegingloader* m_plane = nullptr;
    CWBloader* m_worldBoss = nullptr;
    CGameloader* m_stage = nullptr;
    CBombLoader* m_bomb = nullptr;
    CExplodeEffectLoader* m_explode = nullptr;
    CBulletloader* m_bullet = nullptr;
    ViceBulletLoader* m_viceBullet = nullptr;
    BornEffectLoader* m_bornEffect = nullptr;
    CBossAiLoader* m_bossAi = nullptr;
    CDropLoader* m_drop = nullptr;
    CDropItemLoader* m_dropItem = nullptr;
    CMonsterTriggerLoader* m_monsterTrigger = nullptr;
    EffectLoader* m_effect = nullptr;
    CSkillLoader* m_skill = nullptr;
    CBulletEffectLoader* m_bulletEffect = nullptr;
    CAnimationLoader* m_animation = nullptr;
    CAiMoveWeightloader* m_aiMoveWeight = nullptr;
    NoviceGuideLoader* m_guide = nullptr;
    MusicLoader* m_music = nullptr;
    CStoreLoader* m_store = nullptr;
    BossChallengeLoader* m_challenge = nullptr;
};

} // namespace Zephra
