#pragma once
// BombSprite: a bomb area (collision type 7; filter category 4, mask 3,
// group 1): it hurts every monster it touches and bursts every enemy bullet,
// never touches the player's plane, drops or the player's bullets. Made by
// bomb tracks (area, full-screen and shield bombs) and by ScanBomb; lives as
// long as its track and is never faded out for leaving the valid area.
//
// Damage: setPower(attack) fixes the damage rate per second, int(int(attack ×
// damage % / 100) + attack × strengthen value 3); every update sets the
// power dealt by a contact to int(rate × frame time). A monster is hurt
// when its contact begins, so an area hurts each monster once as it enters.
//
// Look (Bomb.csv): a ".plist" model runs its frames for ever (display 1) or
// is a particle system child (display 2, z-order -36, tag -523); any other
// model is a picture file or frame. Scale = the creature manager's bomb scale.
#include "Classes/CreatureForVW/CollisionSprite.h"

namespace Zephra {

struct bbCfg;

class BombSprite : public CollisionSprite {
public:
    static constexpr int kZOrder = -36;
    static constexpr int kParticleTag = -523;
    static constexpr int kAnimationTag = 1;

    static BombSprite* create(int bombId);

    BombSprite();
    ~BombSprite() override = default;

    bool init(int bombId);
    void setPower(int attack);

    bool collision(CollisionSprite* other) override;
    int getPower() override { return m_power; }
    void destroyWithExplode() override;
    void getCollisionFilter(b2Filter& filter) override;
    bool checkSpriteValid(const engine::Rect& rect) override;
    void update(float dt) override;

    const bbCfg* getBombCfg() const { return m_cfg; }
    int getDamageRate() const { return m_damageRate; }

protected:
    const bbCfg* m_cfg = nullptr;
    int m_damageRate = 0;
    int m_power = 0;

protected:
    using CollisionSprite::init;

private:
};

} // namespace Zephra
