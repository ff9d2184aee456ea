#pragma once
// GameTanker: a ground vehicle among the enemies (collision type 9, a
// monster's filter and contacts). A monster that rides with the scrolling
// map (moveSprite), faces its own movement with the scroll taken out, and
// carries guns: monsters of Tanker.csv mounted as its children at fixed
// offsets from the centre of its picture (z-order 5002, tag -80), which aim,
// fire and die as ordinary monsters and notify the tanker instead of the
// team. When its last gun is gone every action on the tanker stops: it
// halts (still scrolling, still a target).
//
// Choices: a gun whose monster cannot be created is skipped and logged.
// Guns are retained in the gun list until they notify their destruction.
#include "Classes/CreatureForVW/GameMonster.h"
#include "engine/base/RefVector.h"

namespace Zephra {

struct TankerInfo;

class GameTanker : public GameMonster {
public:
    static constexpr int kZOrder = -85;
    static constexpr int kGunZOrder = 5002;
    static constexpr int kGunTag = -80;

    static GameTanker* create(int tankerId);

    GameTanker() : GameMonster(CST_TANKER) {}
    ~GameTanker() override;

    bool init(int tankerId);
    bool initTanker(int tankerId);

    void moveSprite(const engine::Vec2& offset) override;
    void initialized() override;
    void updateMonsterDir() override;

    // A gun leaving the stage; the tanker halts when it was the last one.
    void notifyMonsterDestroy(GameMonster* gun);

    const TankerInfo* getTankerInfo() const { return m_info; }
    std::size_t getGunCount() const { return m_guns.size(); }
    const engine::Vec2& getLastScrollOffset() const { return m_lastScroll; }

protected:
    using GameMonster::init;

private:
    engine::RefVector<GameMonster> m_guns;
    const TankerInfo* m_info = nullptr;
    engine::Vec2 m_lastScroll;
};

} // namespace Zephra
