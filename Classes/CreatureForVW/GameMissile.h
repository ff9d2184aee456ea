#pragma once
// GameMissile: a missile of the player's secondary weapon (collision type 8,
// a ViceBullet.csv missile row). It flies as its emitter moves it, hurts the
// monsters it touches, bursts on every hit and, unless the row says a burst
// ends it, pierces on to the next. A bomb-like missile also clears enemy
// bullets (filter category 4, mask 3, group 1; others 3, 1, 1).
//
// Its skill (row column 7, when 1 or more) starts as it enters the stage; an
// effect track of type 4 hangs a motion streak on it as its user object,
// which the missile keeps moving with itself: a second trail while one is
// held is ignored, setting none releases it, and so does leaving the stage.
#include "Classes/Config/ViceBulletLoader.h"
#include "Classes/CreatureForVW/DynamicSprite.h"

namespace Zephra {

class GameMissile : public DynamicSprite {
public:
    static GameMissile* create(const vbCfg* row);
    GameMissile() : DynamicSprite(CST_MISSILE) {}
    ~GameMissile() override;
    bool init(const vbCfg* row);

    // power = int(attack × damage% / 100).
    void setAttack(int attack);
    const vbCfg* getMissileCfg() const { return m_cfg; }
    int getSkillId() const { return m_skillId; }

    bool collision(CollisionSprite* /*other*/) override { return true; }
    int getPower() override { return m_power; }
    void destroyWithExplode() override { removeFromParent(); }
    void getCollisionFilter(b2Filter& filter) override;
    void setCollisionPoint(const engine::Vec2& point, bool otherTookIt) override;
    void initialized() override;
    using DynamicSprite::setPosition;
    void setPosition(const engine::Vec2& position) override;
    void setUserObject(engine::Ref* object) override;
    engine::Ref* getUserObject() const override { return m_trail; }
    void onExitTransitionDidStart() override;

private:
    using DynamicSprite::init;
    const vbCfg* m_cfg = nullptr;
    int m_power = 0;
    int m_skillId = 0;
    engine::Node* m_trail = nullptr;   // retained
};

} // namespace Zephra
