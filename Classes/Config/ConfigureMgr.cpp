/*
 * Owns the game's configuration loaders and forwards lookups to them. init() reads the display
 * settings, prompts and actions at once and registers the table loaders; repeated loadNext() calls
 * then run those one by one. Each loader is owned by its entry in m_loaders and also reached
 * through a typed pointer, which the getters pass to table(). uninit() destroys the loaders and
 * clears those pointers together, returning the getters to their empty answers.
 */
#include "Classes/Config/ConfigureMgr.h"

#include "Classes/Config/ConfigFile.h"
#include "Classes/Config/DisplayParse.h"
#include "Classes/Support/GameLog.h"
#include "engine/base/Log.h"

namespace Zephra {

namespace {
// A loader that does not exist yet answers as an empty table.
template <typename Loader>
const Loader& table(const Loader* loader)
{
    // One shared instance for each loader type, built on first use and never loaded. Its own
    // lookup rules still apply, so a getter can raise before init(): getBossAiInfo does so for any
    // id, as an empty table holds none.
    static const Loader empty;
    return loader != nullptr ? *loader : empty;
}
} // namespace

CConfigureMgr::CConfigureMgr() = default;

CConfigureMgr::~CConfigureMgr()
{
    // Run explicitly so that the loaders go last registered first, an order the vector's own
    // destructor does not promise.
    uninit();
}

void CConfigureMgr::parseDisplayCfg()
{
    ConfigFile file;
    file.load("res/Display.cfg", "\t:=", true);
    // Parse runs even if the file was not read; it then receives an empty configuration.
    DisplayParse::Parse(file, m_display);
}

// The caller must check the result. After a failure no loader is registered, so finished() is true
// at once and loadNext() returns true, just as after a complete load.
bool CConfigureMgr::init()
{
    uninit();
    m_initError.clear();
    parseDisplayCfg();

    gameLog(LML_INFO, "CConfigureMgr::init(): Load prompt cfg started!");
    m_prompt = std::make_unique<CPromptLoader>();
    if (!m_prompt->LoadConfig()) {
        // The loader's own error text is preferred; the fixed text is used only when it gives
        // none.
        m_initError = m_prompt->getError().empty() ? "Prompt-ch.xml cannot be read" : m_prompt->getError();
        gameLog(LML_INFO, "CConfigureMgr::init(): Load prompt cfg failed!");
        return false;
    }
    m_actions = std::make_unique<CActionConfigMgr>();
    if (!m_actions->LoadConfig()) {
        m_initError = "ActionsConfig.xml cannot be read";
        gameLog(LML_INFO, "CConfigureMgr::init(): Load CActionConfigMgr cfg failed!");
        // The prompts stay loaded after this return, so GetPromptMessage still answers from them
        // until uninit() or another init().
        return false;
    }
    registerLoaders();
    return true;
}

template <typename Loader>
Loader* CConfigureMgr::add(const char* name)
{
    auto loader = std::make_unique<Loader>();
    // Taken before the move, since the entry keeps only a CTableLoader pointer. Growth of
    // m_loaders moves the unique_ptr but not the loader it owns, so this address stays valid until
    // uninit().
    Loader* typed = loader.get();
    m_loaders.push_back(LoaderEntry{name, std::move(loader)});
    return typed;
}

// The order here is the order in which loadNext() runs the loaders and, reversed, the order of
// their destruction. The string serves only the progress text. A further table needs a typed
// member, a line here, a reset in uninit() and a getter.
void CConfigureMgr::registerLoaders()
{
    m_strengthen = add<CStrengthenLoader>("strength");
    m_sign = add<CSignRewardLoader>("sign");
    m_achievement = add<CAchievementLoader>("achivment");
    m_skeleton = add<CSkeletonLoader>("skeleton");
    m_sceneEffect = add<CSceneEffectloader>("scene effect");
    m_monsterTeam = add<CMonsterTeamloader>("monster team");
    m_monster = add<CMonsterloader>("monster");
    m_tanker = add<TankerLoader>("tanker");
    m_equip = add<CEquiploader>("equipment");
    m_plane = add<CPlanePackegingloader>("packet");
    m_worldBoss = add<CWBloader>("wb");
    m_stage = add<CGameloader>("stage");
    m_bomb = add<CBombLoader>("bomb");
    m_explode = add<CExplodeEffectLoader>("explode");
    m_bullet = add<CBulletloader>("bullet");
    m_viceBullet = add<ViceBulletLoader>("vice bullet");
    m_bornEffect = add<BornEffectLoader>("born effect");
    m_bossAi = add<CBossAiLoader>("boss ai");
    m_drop = add<CDropLoader>("drop");
    m_dropItem = add<CDropItemLoader>("drop item");
    m_monsterTrigger = add<CMonsterTriggerLoader>("monster trigger");
    m_effect = add<EffectLoader>("effect");
    m_skill = add<CSkillLoader>("skill");
    m_bulletEffect = add<CBulletEffectLoader>("bullet effect");
    m_animation = add<CAnimationLoader>("animation");
    m_aiMoveWeight = add<CAiMoveWeightloader>("ai move weight");
    m_guide = add<NoviceGuideLoader>("guide");
    m_music = add<MusicLoader>("music");
    m_store = add<CStoreLoader>("store");
    m_challenge = add<BossChallengeLoader>("boss challenge");
}

bool CConfigureMgr::loadNext()
{
    if (finished()) return true;
    // This reference is used again after the listener has run, so a listener must not call init()
    // or uninit(), which would destroy the entry.
    LoaderEntry& entry = m_loaders[m_loadedCount];
    // For example, "boss ai" is announced as "boss ai config".
    const std::string description = entry.name + " config";
    if (m_progress) {
        m_progress(description);
    } else {
        gameLog(LML_INFO, "%s", description.c_str());
    }
    // Counted before the loader runs, so one that returns false or raises is not tried again; the
    // next call goes on to the following loader. getLoadedCount() therefore counts loaders
    // started, not loaders that succeeded.
    ++m_loadedCount;
    return entry.loader->LoadConfig();
}

// May be called repeatedly and before init(). The display settings, the last init error and the
// progress listener are kept.
void CConfigureMgr::uninit()
{
    m_prompt.reset();
    m_actions.reset();
    while (!m_loaders.empty()) m_loaders.pop_back();
    // Back to zero so that loaders registered later are run from the first one.
    m_loadedCount = 0;
    // These pointers would dangle now that their loaders are gone. Null is also what makes table()
    // choose the empty instance, so a pointer left out here would be used after its loader's
    // destruction.
    m_strengthen = nullptr;
    m_sign = nullptr;
    m_achievement = nullptr;
    m_skeleton = nullptr;
    m_sceneEffect = nullptr;
    m_monsterTeam = nullptr;
    m_monster = nullptr;
    m_tanker = nullptr;
    m_equip = nullptr;
    m_plane = nullptr;
    m_worldBoss = nullptr;
    m_stage = nullptr;
    m_bomb = nullptr;
    m_explode = nullptr;
    m_bullet = nullptr;
    m_viceBullet = nullptr;
    m_bornEffect = nullptr;
    m_bossAi = nullptr;
    m_drop = nullptr;
    m_dropItem = nullptr;
    m_monsterTrigger = nullptr;
    m_effect = nullptr;
    m_skill = nullptr;
    m_bulletEffect = nullptr;
    m_animation = nullptr;
    m_aiMoveWeight = nullptr;
    m_guide = nullptr;
    m_music = nullptr;
    m_store = nullptr;
    m_challenge = nullptr;
}

std::string CConfigureMgr::GetPromptMessage(unsigned char module, unsigned short id) const
{
    return table(m_prompt.get()).GetPromptMessage(module, id);
}

engine::ActionInterval* CConfigureMgr::GetTask(int taskId, const engine::Vec2& origin)
{
    return m_actions ? m_actions->GetTask(taskId, origin) : nullptr;
}

// This getter and those below choose the loader through table() and leave the answer to it.
// Between init() and a loader's turn in loadNext() the real loader is asked, though it has not
// read its rows yet.
const StrengthenCfg* CConfigureMgr::getStrengthenCfg(int position, int level) const
{
    return table(m_strengthen).getStrengthenCfg(position, level);
}
const SignRewardUnit* CConfigureMgr::GetSignRewardCfg(unsigned char day) const
{
    return table(m_sign).GetSignRewardCfg(day);
}
// Fetch the reference again after init() or uninit(); one taken earlier does not switch to the new
// loader's list.
const std::vector<AchievementCfg>& CConfigureMgr::GetAchievementCfgs() const
{
    return table(m_achievement).GetAchievementCfgs();
}
const SkeletonInfo* CConfigureMgr::getSkeletonCfg(int id) const { return table(m_skeleton).getSkeletonCfg(id); }
const seCfg* CConfigureMgr::getSceneEffectCfg(int id) const { return table(m_sceneEffect).getSceneEffectCfg(id); }
const mtCfg* CConfigureMgr::getMonsterTeamCfg(int id) const { return table(m_monsterTeam).getMonsterTeamCfg(id); }
const msCfg* CConfigureMgr::getMonsterCfg(int id) const { return table(m_monster).getMonsterCfg(id); }
const TankerInfo* CConfigureMgr::getTankerInfo(int id) const { return table(m_tanker).getTankerInfo(id); }
const eqCfg* CConfigureMgr::getEquipCfg(int id) const { return table(m_equip).getEquipCfg(id); }
void CConfigureMgr::getEquipsByType(EquipType type, std::vector<eqCfg>& out) const
{
    table(m_equip).getEquipsByType(type, out);
}
const planePackegingCfg* CConfigureMgr::getPlaneCfg(int id) const { return table(m_plane).getPlaneCfg(id); }
int CConfigureMgr::getPlaneIndexInList(int id) const { return table(m_plane).getPlaneIndexInList(id); }
const planePackegingCfg* CConfigureMgr::getPlaneCfgByIndex(int index) const
{
    return table(m_plane).getPlaneCfgByIndex(index);
}
int CConfigureMgr::getPlaneCnt() const { return table(m_plane).getPlaneCnt(); }
// Returns the same record type as getGameLvCfg but from a separate loader, so an id belongs with
// the getter it was meant for.
const glCfg* CConfigureMgr::getwbglCfg(int id) const { return table(m_worldBoss).getwbglCfg(id); }
const glCfg* CConfigureMgr::getGameLvCfg(int id) const { return table(m_stage).getGameLvCfg(id); }
const bbCfg* CConfigureMgr::getBombCfg(int id) const { return table(m_bomb).getBombCfg(id); }
const explodeCfg* CConfigureMgr::getExplodeEffectCfg(int id) const
{
    return table(m_explode).getExplodeEffectCfg(id);
}
const btCfg* CConfigureMgr::getBulletCfg(int id) const { return table(m_bullet).getBulletCfg(id); }
const ViceBulletInfo* CConfigureMgr::getViceBulletInfo(int id) const
{
    return table(m_viceBullet).getViceBulletInfo(id);
}
const BornEffectCfg* CConfigureMgr::getBornEffectCfg(int id) const
{
    return table(m_bornEffect).getBornEffectCfg(id);
}
const BossAiInfo* CConfigureMgr::getBossAiInfo(int id) const { return table(m_bossAi).getBossAiCfg(id); }
const DropInfo* CConfigureMgr::getDropInfo(int id) const { return table(m_drop).getDropInfo(id); }
const dtCfg* CConfigureMgr::getDropItemCfg(int id) const { return table(m_dropItem).getDropItemCfg(id); }
const mtriCfg* CConfigureMgr::getMonsterTriggerCfg(int id) const
{
    return table(m_monsterTrigger).getMonsterTriggerCfg(id);
}
const EffectCfg* CConfigureMgr::getEffectCfg(int id) const { return table(m_effect).getEffectCfg(id); }
const SkillInfo* CConfigureMgr::getSkillInfo(int id) const { return table(m_skill).getSkillInfo(id); }
// Raises for an unknown id instead of returning null, as getBulletCfg and getBossAiInfo do.
const beCfg* CConfigureMgr::getBulletEffectCfg(int id) const
{
    return table(m_bulletEffect).getBulletEffectCfg(id);
}
const AniCfg* CConfigureMgr::getAnimationCfg(int id) const { return table(m_animation).getAnimationCfg(id); }
const SAiMoveWeightCfg* CConfigureMgr::GetAiMoveWeightCfg(int id) const
{
    return table(m_aiMoveWeight).GetAiMoveWeightCfg(id);
}
const ngCfg* CConfigureMgr::getNoviceGuideCfg(int id) const { return table(m_guide).getNoviceGuideCfg(id); }
void CConfigureMgr::getNoviceGuideIds(const std::string& name, std::vector<int>& out) const
{
    table(m_guide).getNoviceGuideIds(name, out);
}
int CConfigureMgr::getNoviceGuideNumInGroup(int group) const { return table(m_guide).getNoviceGuideNumInGroup(group); }
void CConfigureMgr::getGroupIdsPreGroupId(int group, std::vector<int>& out) const
{
    table(m_guide).getGroupIdsPreGroupId(group, out);
}
void CConfigureMgr::getGuideIdsPreGuideIdInGroup(int group, int id, std::vector<int>& out) const
{
    table(m_guide).getGuideIdsPreGuideIdInGroup(group, id, out);
}
const NoviceGuideCfgs& CConfigureMgr::getNoviceGuideCfgs() const { return table(m_guide).getNoviceGuideCfgs(); }
const MusicCfg* CConfigureMgr::getMusicCfg(int id) const { return table(m_music).getMusicCfg(id); }
const std::vector<MusicCfg>& CConfigureMgr::getMusicConfig() const { return table(m_music).getMusicConfig(); }
const std::vector<storeCfg>& CConfigureMgr::GetStoreCfgs() const { return table(m_store).GetStoreCfgs(); }
const storeCfg* CConfigureMgr::GetStoreCfg(int id) const { return table(m_store).GetStoreCfg(id); }
// Takes a position, not a progress number: in a well-numbered table the step with progress 3 is at
// position 2.
const BossChallengeUnit* CConfigureMgr::GetChallengeCfg(int position) const
{
    return table(m_challenge).GetChallengeCfg(position);
}
// Gives 0 until the challenge table has been loaded, so 0 does not mean that a first step exists.
// With a result of 5 in a well-numbered table, the last valid position is 4.
int CConfigureMgr::getChallengeBossMaxProgress() const { return table(m_challenge).getChallengeBossMaxProgress(); }

} // namespace Zephra
