/*
 * Sets up a secondary weapon's missile from its table row, answers its hits and carries a trail
 * along. init chooses the picture, initialized starts the row's skill on entering the stage,
 * setUserObject takes the trail in and setPosition moves it with the missile. The trail is held by
 * a reference of its own, given back on leaving the stage or, failing that, in the destructor.
 */
#include "Classes/CreatureForVW/GameMissile.h"

#include "Classes/CombineEffect/GameEffectManager.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/GameLayer.h"
#include "Classes/Support/GameLog.h"
#include "engine/actions/Action.h"
#include "engine/render/SpriteFrameCache.h"

namespace Zephra {

namespace {
bool isPlist(const std::string& name)
{
    // A name that is only the extension does not count, so cutting six characters later leaves at
    // least one.
    return name.size() > 6 && name.compare(name.size() - 6, 6, ".plist") == 0;
}
} // namespace

GameMissile* GameMissile::create(const vbCfg* row)
{
    return engine::createAutoreleased<GameMissile>(row);
}

GameMissile::~GameMissile()
{
    // Covers a missile destroyed while it still holds a trail, for example one that never left a
    // stage.
    if (m_trail != nullptr) m_trail->release();
}

bool GameMissile::init(const vbCfg* row)
{
    if (!DynamicSprite::init() || row == nullptr) return false;
    m_cfg = row;
    if (isPlist(row->model)) {
        AnimaionPara para;
        para.speed = 1.f;
        if (engine::ActionInterval* animation = CreatureManager::shareCreatureManager()->createActionByPlist(row->model, para)) {
            runAction(animation);
        }
        // Cuts the extension, then the folder: "fx/rocket.plist" gives the first frame
        // "rocket_1.png".
        std::string base = row->model.substr(0, row->model.size() - 6);
        const std::size_t slash = base.find_last_of('/');
        if (slash != std::string::npos) base = base.substr(slash + 1);
        setSpriteFrame(base + "_1.png");
    } else if (!row->model.empty()) {
        // The result is not tested: a picture that cannot be loaded does not make init fail.
        setPictureFromFileOrFrame(row->model);
    }
    m_shapeName = row->bodyShape;
    return true;
}

void GameMissile::setAttack(int attack)
{
    // The fraction is dropped: attack 33 at 50 percent gives 16.
    m_power = m_cfg != nullptr ? attack * m_cfg->damagePercent / 100 : attack;
}

void GameMissile::getCollisionFilter(b2Filter& filter)
{
    const bool bombLike = m_cfg != nullptr && m_cfg->bombLike;
    filter.categoryBits = bombLike ? 4 : 3;
    filter.maskBits = bombLike ? 3 : 1;
    filter.groupIndex = 1;
}

void GameMissile::setCollisionPoint(const engine::Vec2& point, bool /*otherTookIt*/)
{
    GameLayer* layer = CreatureManager::shareCreatureManager()->getCurrentGameLayer();
    engine::Node* batch = layer != nullptr ? layer->getChildByTag(CreatureManager::kTagHitEffectBatch) : nullptr;
    if (batch != nullptr) {
        GameEffectManager::shareGameEffectManager()->createBulletExplode(batch, batch->convertToNodeSpace(point));
    } else {
        static bool s_warned = false;
        if (!s_warned) gameLog(LML_WARNING, "BulletExplodeBatchBode must be not null");
        s_warned = true;
    }
    // The burst above is shown for each contact, taken or not; only the row decides whether the
    // missile ends with it.
    if (m_cfg != nullptr && m_cfg->burstEnds) deActive();
}

void GameMissile::initialized()
{
    // The base class part runs first; the skill reads the missile's parent when it starts.
    DynamicSprite::initialized();
    const int skill = m_cfg != nullptr ? m_cfg->skillId : 0;
    gameLog(LML_DEBUG, "%d", skill);
    if (skill >= 1) {
        m_skillId = skill;
        playSkill(skill);
    }
}

void GameMissile::setPosition(const engine::Vec2& position)
{
    DynamicSprite::setPosition(position);
    // The trail gets the same coordinates, which match on screen when both nodes share a parent.
    if (m_trail != nullptr) m_trail->setPosition(position);
}

void GameMissile::setUserObject(engine::Ref* object)
{
    if (object == nullptr) {
        if (m_trail != nullptr) m_trail->release();
        m_trail = nullptr;
        return;
    }
    if (m_trail != nullptr) return;
    auto* node = dynamic_cast<engine::Node*>(object);
    // An object that is not a node could not be moved along, so it is ignored and no reference is
    // taken.
    if (node == nullptr) return;
    node->retain();
    m_trail = node;
}

void GameMissile::onExitTransitionDidStart()
{
    DynamicSprite::onExitTransitionDidStart();
    // Gives back only the missile's reference; the trail is not taken off its own parent here.
    setUserObject(nullptr);
}

} // namespace Zephra
