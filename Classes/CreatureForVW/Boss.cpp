/*
 * Adds two things to a plain monster: hit points worked out from the hero's attack in challenge
 * mode, and a music switch that the destructor undoes only if entering the stage set the flag.
 */
#include "Classes/CreatureForVW/Boss.h"

#include "Classes/Config/MonsterLoader.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/MusicManager.h"
#include "Classes/Progress/StageManager.h"

namespace Zephra {

Boss* Boss::create(int monsterId)
{
    return engine::createAutoreleased<Boss>(monsterId);
}

Boss::~Boss()
{
    if (m_showHp) shareMusicManager()->playMusic(kStageMusic);
}

int Boss::challengeHp(int attack)
{
    // Rises to 122500 at attack 350, then falls: 100 and 600 both give 60000, while 700 gives 0
    // and is lifted to 1.
    const long long hp = static_cast<long long>(attack) * (kChallengeBase - attack);
    if (hp < 1) return 1;
    if (hp > 0x7FFFFFFF) return 0x7FFFFFFF;
    return static_cast<int>(hp);
}

void Boss::initAttrib()
{
    GameMonster::initAttrib();
    if (StageManager::getSingleton().gameMode == StageManager::kModeChallenge) {
        // Overwrites what the base call set, so it has to come after it.
        const int hp = challengeHp(CHero::getSingleton().GetInt(HeroProperty::Attack));
        m_hp = hp;
        setMaxHp(hp);
    }
}

void Boss::initialized()
{
    GameMonster::initialized();
    m_showHp = pointShowHp();
    if (m_showHp) shareMusicManager()->playMusic(kBossMusic);
}

void Boss::uninitialized()
{
    GameMonster::uninitialized();
}

void Boss::hurt(int damage)
{
    if (getInvincibleState()) return;
    GameMonster::hurt(damage);
}

void Boss::onSynchroBossHp(engine::Ref* /*event*/) {}

} // namespace Zephra
