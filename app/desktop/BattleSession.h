#pragma once
// What a run (headless or in a window) adds around the battles it plays: the result line of
// every battle on standard output, the autopilot's touches (--autoplay), and
// the record of the run's input (--record).
//
// beforeStart() gives the player the --loadout as soon as the game runs, before
// the --stage battle starts. beforeFrame(n) runs before frame n (the runner's frame number, the same
// numbering as the input script's): with --autoplay the bot's touches are
// queued on the director like any touch. afterFrame() prints a battle's line
// when it ended and answers whether the run should stop: with --autoplay and
// without --frames it stops once a battle has ended — in the boss challenge
// once a fight is lost or no next fight follows a won one within
// kNextFightWait — or after kAutoplayLimit frames. finish(frames) writes the record, if one was asked for.
#include <memory>
#include <string>
#include <vector>

#include "GameScript.h"
#include "Options.h"
#include "engine/platform/InputScript.h"

namespace Zephra {
class Autopilot;
class BattleTracker;
} // namespace Zephra

namespace zephra {

class BattleSession {
public:
    static constexpr unsigned long kAutoplayLimit = 40000;   // 1000 s of battle
    static constexpr unsigned long kNextFightWait = 1200;    // 30 s for the next boss fight

    BattleSession(const Options& options, const GameScript& script);
    ~BattleSession();

    // Before the stage starts (every frame): applies --loadout once the game
    // runs. False with the reason when the loadout cannot be applied.
    bool beforeStart(std::string& error);
    void beforeFrame(unsigned long frame);
    bool afterFrame();
    // False when the record cannot be written (reported).
    bool finish(unsigned long framesRun);

private:
    const Options& m_options;
    const GameScript& m_script;
    std::unique_ptr<Zephra::BattleTracker> m_tracker;
    std::unique_ptr<Zephra::Autopilot> m_pilot;
    std::vector<engine::ScriptEvent> m_botEvents;
    bool m_loadoutDone = false;
    unsigned long m_waitingSince = 0;   // frames since a won boss fight (0: not waiting)
    int m_startedBefore = 0;
};

} // namespace zephra
