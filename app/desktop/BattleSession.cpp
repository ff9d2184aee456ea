/*
 * Does the work around each step of a running game: the loadout goes in first, the bot's touches
 * are queued before the step, and the tracker is asked afterwards whether a battle ended. With a
 * record path set, the same touches are also kept in m_botEvents, and finish() merges them with
 * the script's events into one replay. m_waitingSince and m_startedBefore carry the state from one
 * won boss fight to the next.
 */
#include "BattleSession.h"

#include <algorithm>
#include <cstdio>

#include "Classes/Autoplay/Autopilot.h"
#include "Classes/Autoplay/Loadout.h"
#include "Classes/GameDriver.h"
#include "Classes/Autoplay/Replay.h"
#include "Classes/Scene/GameLayer/BattleReport.h"
#include "engine/scene/Director.h"

namespace zephra {

BattleSession::BattleSession(const Options& options, const GameScript& script)
    : m_options(options), m_script(script), m_tracker(std::make_unique<Zephra::BattleTracker>())
{
    // Without autoplay m_pilot stays null; beforeFrame() and afterFrame() test the pointer, not
    // the option.
    if (options.autoplay) m_pilot = std::make_unique<Zephra::Autopilot>();
}

BattleSession::~BattleSession() = default;

bool BattleSession::beforeStart(std::string& error)
{
    // While the game is not yet running this answers true and leaves m_loadoutDone unset, so a
    // later frame tries again.
    if (m_options.loadout.empty() || m_loadoutDone || !Zephra::GameDriver::getSingleton().isRunningGame()) {
        return true;
    }
    m_loadoutDone = true;
    Zephra::Loadout loadout;
    return Zephra::parseLoadout(m_options.loadout, loadout, &error) && Zephra::applyLoadout(loadout, &error);
}

void BattleSession::beforeFrame(unsigned long frame)
{
    if (!m_pilot) return;
    engine::Director* director = engine::Director::getInstance();
    for (const engine::ScriptEvent& e : m_pilot->decide(frame)) {
        const engine::Vec2 at = director->convertDesignToFrame(e.position);
        using Kind = engine::ScriptEvent::Kind;
        const auto phase = e.kind == Kind::TouchDown   ? engine::Director::TouchPhase::Began
                           : e.kind == Kind::TouchMove ? engine::Director::TouchPhase::Moved
                                                       : engine::Director::TouchPhase::Ended;
        director->queueTouch(phase, 0, at);
        // The event is kept in design coordinates, as decided; only the queued touch is converted
        // to the frame.
        if (!m_options.recordPath.empty()) m_botEvents.push_back(e);
    }
}

bool BattleSession::afterFrame()
{
    const bool autoEnd = m_pilot != nullptr && !m_options.framesSet;
    if (!m_tracker->afterFrame()) {
        // A won boss fight goes on to the next one; none within the wait: the series is over.
        if (m_waitingSince > 0 && m_tracker->getStarted() > m_startedBefore) m_waitingSince = 0;
        // The count starts at 1 on the winning frame, so with a limit of 1200 the run stops on the
        // 1200th frame after it.
        return autoEnd && m_waitingSince > 0 && ++m_waitingSince > kNextFightWait;
    }
    const Zephra::BattleResult& result = m_tracker->getLast();
    std::printf("%s\n", Zephra::formatBattleLine(result).c_str());
    std::fflush(stdout);
    if (result.won && result.challenge) {
        m_waitingSince = 1;
        m_startedBefore = m_tracker->getStarted();
        return false;
    }
    return autoEnd;
}

bool BattleSession::finish(unsigned long framesRun)
{
    if (m_options.recordPath.empty()) return true;
    Zephra::ReplayRecord record;
    record.version = ZEPHRA_VERSION;
    record.seedSet = m_options.seedSet;
    record.seed = m_options.seed;
    record.stage = m_options.stageSet ? static_cast<int>(m_options.stage) : 0;
    record.script = m_options.scriptPath;
    record.loadout = m_options.loadout;
    record.save = m_options.saveDigest;
    record.frames = framesRun;
    // The bot's touches of a frame were queued before the script's.
    for (const engine::ScriptEvent& e : m_script.getInput().getEvents()) {
        if (e.frame < framesRun) record.events.push_back(e);
    }
    record.events.insert(record.events.begin(), m_botEvents.begin(), m_botEvents.end());
    // The sort must be stable: bot and script events of the same frame then keep the order set up
    // by the insert above.
    std::stable_sort(record.events.begin(), record.events.end(),
                     [](const engine::ScriptEvent& a, const engine::ScriptEvent& b) { return a.frame < b.frame; });
    if (!Zephra::saveReplay(m_options.recordPath, record)) {
        std::fprintf(stderr, "zephra: --record %s: cannot be written\n", m_options.recordPath.c_str());
        return false;
    }
    return true;
}

} // namespace zephra
