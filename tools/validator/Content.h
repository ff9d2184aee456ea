#pragma once
// Everything the validator read from a resource folder: each table's rows
// (for locations) and its records as the game's own table readers build them
// (for lookups), the action scripts, the prompt texts and the display record.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/Config/ActionsParser.h"
#include "Classes/Config/ConfigureMgr.h"
#include "tools/validator/CsvTable.h"
#include "tools/validator/Problem.h"

namespace zvalidate {

struct Content {
    // Rows of every table, by file name ("Monster.csv").
    std::map<std::string, std::unique_ptr<CsvTable>> tables;
    // Tables the game's reader accepted (lookups against the others are skipped).
    std::set<std::string> loaded;

    std::vector<Zephra::StrengthenCfg> strengthen;
    std::vector<Zephra::SignRewardUnit> signIn;
    std::vector<Zephra::AchievementCfg> achievements;
    Zephra::SkeletonCfg skeletons;
    std::vector<Zephra::seCfg> sceneEffects;
    std::vector<Zephra::mtCfg> teams;
    std::vector<Zephra::msCfg> monsters;
    Zephra::TankerCfg tankers;
    std::vector<Zephra::eqCfg> equips;
    std::vector<Zephra::planePackegingCfg> planes;
    std::vector<Zephra::wbCfg> worldBosses;
    std::vector<Zephra::glCfg> stages;
    std::vector<Zephra::bbCfg> bombs;
    std::vector<Zephra::explodeCfg> explosions;
    std::vector<Zephra::btCfg> bullets;
    Zephra::ViceBulletCfg viceBullets;
    std::vector<Zephra::BornEffectCfg> bornEffects;
    Zephra::BossAiCfg bossAis;
    Zephra::DropCfg drops;
    std::vector<Zephra::dtCfg> dropItems;
    std::vector<Zephra::mtriCfg> monsterTriggers;
    std::vector<Zephra::EffectCfg> effects;
    Zephra::SkillCfg skills;
    std::vector<Zephra::beCfg> bulletEffects;
    std::vector<Zephra::AniCfg> animations;
    std::vector<Zephra::SAiMoveWeightCfg> aiMoveWeights;
    Zephra::NoviceGuideCfgs guides;
    std::vector<Zephra::MusicCfg> music;
    std::vector<Zephra::storeCfg> store;
    std::vector<Zephra::BossChallengeUnit> challenges;
    std::map<int, Zephra::SActionHeader> actions; // ActionsConfig.xml
    bool actionsRead = false;
    Zephra::CPromptLoader prompts;
    bool promptsRead = false;
    Zephra::Display display;

    // Ids of each table (the key column, or the groups of a typed table);
    // filled for loaded tables only.
    std::map<std::string, std::set<int>> ids;

    CsvTable* table(const std::string& file) const;
    bool isLoaded(const std::string& file) const { return loaded.count(file) != 0; }
    // True when the table is loaded and holds the id; true as well when the
    // table did not load, so one broken table does not flood the report.
    bool has(const std::string& file, int id) const;

    const Zephra::mtCfg* team(int id) const;
    const Zephra::MusicCfg* musicRow(int id) const;
    const Zephra::eqCfg* equip(int id) const;
};

// Reads every table (format checks, then the game's readers), the action
// scripts and the prompt texts. The display record must already be set.
void loadContent(Content& content, ProblemList& problems);

} // namespace zvalidate
