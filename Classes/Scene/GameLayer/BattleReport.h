#pragma once
// BattleReport: what a battle came to, in one line.
//
// BattleTracker follows the battles of a run from the outside: it reads the
// creature manager's current battle layer after every frame and listens to
// the notifications every battle posts ("HeroHurt", "event_main_plane_die",
// "event_stage_finsh", "event_boss_hp"). A battle
//   - starts in the frame its layer becomes the current one;
//   - is won when "event_stage_finsh" is posted, or, in a boss-challenge
//     battle, when the boss's hit points reach 0;
//   - is lost when the plane died and no plane is back (revived) by the end
//     of that frame.
// Its frames are every frame from its start to the end, paused ones
// included, and its time is frames × the director's frame interval.
//
// The digest is an FNV-1a hash (64 bits, 16 hex digits) of the end state:
// stage and outcome; the hero's gold, life, bombs, black holes, Hp, MaxHp;
// the battle's statistics; the plane's position and Hp; and every remaining
// monster, monster bullet, player bullet and drop (kind, position to 1/100
// of a unit, Hp for units that have it), in list order. Same seed and input
// give the same digest; anything the battle did differently changes it.
#include <cstdint>
#include <string>

namespace Zephra {

class GameLayer;

struct BattleResult {
    int stage = 0;
    bool won = false;
    bool challenge = false;   // a boss-challenge battle
    int score = 0;
    int gold = 0;
    unsigned long frames = 0;
    double time = 0.0;
    int hits = 0;
    int bombs = 0;
    int deaths = 0;
    std::uint64_t digest = 0;
};

// "battle: stage 11 won score 24100 gold 1843 time 101.2 frames 4048 hits 7
// bombs 1 deaths 0 digest 9f3a06c1d2e4b587"
std::string formatBattleLine(const BattleResult& result);

// Hash of the layer's end state (see above); `won` is part of it.
std::uint64_t battleDigest(const GameLayer& layer, bool won);

class BattleTracker {
public:
    BattleTracker();
    ~BattleTracker();
    BattleTracker(const BattleTracker&) = delete;
    BattleTracker& operator=(const BattleTracker&) = delete;

    // After every frame. True when a battle ended in it; then getLast()
    // holds its result.
    bool afterFrame();
    const BattleResult& getLast() const { return m_last; }
    bool inBattle() const { return m_layer != nullptr; }
    int getEnded() const { return m_ended; }
    int getStarted() const { return m_started; }

private:
    struct Observer;
    void finish(bool won);

    Observer* m_observer = nullptr;
    const GameLayer* m_layer = nullptr;   // the battle being followed
    bool m_over = false;                  // that battle has ended
    bool m_challenge = false;             // a boss-challenge battle
    unsigned long m_frames = 0;
    int m_hits = 0;
    int m_deaths = 0;
    bool m_deathPending = false;
    bool m_wonPending = false;
    BattleResult m_last;
    int m_ended = 0;
    int m_started = 0;
};

} // namespace Zephra
