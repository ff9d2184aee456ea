#pragma once
// MonsterTeam: one appearance of enemies from a spawn point.
//
// Waits for the point's delay (its origin riding the scrolling map), then
// releases its members one per team interval from a fixed screen origin,
// gives each its movement (an action script, a straight flight down the
// screen, or none), counts its live members, and once exhausted tells the
// battle to speed the scroll back up (restore time) and, for a boss team,
// that the stage is won.
//
// Not a node: the battle layer holds it in its team array, calls update each
// fixed logic step and moveSprite with each scroll, and drops it once
// IsValid() is false. Members call notifyMonsterDied when they die.
//
// An interval of 0 or less releases every remaining member in one update
// (warned once); a team speed of 0 or less gives no straight flight (warned).
// A member that cannot be made is warned and skipped; a boss-warning team's
// members make no monster by design (they show the warning), so not those.
#include <vector>

#include "Classes/Scene/GameLayer/TileMapData.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
}

namespace Zephra {

struct mtCfg;

class MonsterTeam : public engine::Ref {
public:
    static constexpr int kMoveActionTag = 8;

    // Raises ItemIdentityException for a missing team row.
    static MonsterTeam* create(int teamId);
    // A team of a record that lives at least as long as the team (tables,
    // or a record of the caller's).
    static MonsterTeam* create(const mtCfg* cfg);
    bool init(int teamId);
    bool init(const mtCfg* cfg);

    virtual void update(float step);
    virtual void moveSprite(const engine::Vec2& offset);

    void setMonsterTeamPointInfo(const MonterPointInfo& point);
    const MonterPointInfo& getMonsterTeamPointInfo() const { return m_point; }
    const mtCfg* getMonsterTeamInfo() const { return m_cfg; }
    void setParent(engine::Node* parent) { m_parent = parent; }
    engine::Node* getParent() const { return m_parent; }
    void setOriginPosition(const engine::Vec2& origin) { m_origin = origin; }
    const engine::Vec2& getCurrentPosition() const { return m_origin; }

    bool IsValid() const { return m_valid; }
    bool IsDelayState() const { return m_delay > 0.f; }
    void notifyMonsterDied();
    int getLiveCount() const { return m_live; }
    std::size_t getRemainingCount() const { return m_toSpawn.size(); }

private:
    void releaseMember();

    const mtCfg* m_cfg = nullptr;
    MonterPointInfo m_point;
    float m_spawnAccumulator = 0.f;
    float m_delay = 0.f;
    bool m_valid = true;
    std::vector<int> m_toSpawn;
    int m_live = 0;
    engine::Vec2 m_origin;
    engine::Node* m_parent = nullptr;   // the battle layer; not owned
    bool m_warnedInterval = false;
};

} // namespace Zephra
