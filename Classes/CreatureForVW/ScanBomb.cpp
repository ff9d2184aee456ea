/*
 * Sweeps two bomb bars across the bomb rectangle by chaining moves on them. Start places both bars
 * at the bottom centre and sends them outward, the end of that move calls moveEnd for the way
 * back, and the end of the second move calls stop. The two bar pointers also serve as the running
 * state: while either is set, another start is ignored.
 */
#include "Classes/CreatureForVW/ScanBomb.h"

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Support/TPLSingleton.h"
#include "Classes/CreatureForVW/BombSprite.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "engine/actions/Actions.h"

namespace Zephra {

ScanBomb::ScanBomb(engine::Node* parent, int bombId) : m_parent(parent), m_bombId(bombId) {}

ScanBomb::~ScanBomb()
{
    stop();
}

void ScanBomb::start()
{
    if (m_parent == nullptr || m_first || m_second) return;
    CreatureManager* creatures = CreatureManager::shareCreatureManager();
    const engine::Rect& bomb = creatures->getBombRect();
    const engine::Rect& screen = creatures->getScreenRect();
    const engine::Vec2 start{bomb.origin.x + bomb.size.width / 2.f, bomb.origin.y};
    // A screen 960 high and a bomb rectangle 1200 high give 1.25. A screen height of 0 falls back
    // to 1 and avoids the division.
    const float scaleY = screen.size.height > 0.f ? bomb.size.height / screen.size.height : 1.f;
    const float time = TPLSingleton<CConfigureMgr>::getSingleton().getDisplay().ScanBombTime;

    m_first = BombSprite::create(m_bombId);
    m_second = BombSprite::create(m_bombId);
    // The scan needs both bars, so if one fails the other is released and a later start can try
    // again.
    if (!m_first || !m_second) {
        m_first.reset();
        m_second.reset();
        return;
    }
    const engine::Vec2 ends[2] = {{bomb.origin.x, start.y}, {bomb.origin.x + bomb.size.width, start.y}};
    BombSprite* bars[2] = {m_first.get(), m_second.get()};
    for (int i = 0; i < 2; ++i) {
        BombSprite* bar = bars[i];
        bar->setPosition(start);
        bar->setPower(m_power);
        bar->setScaleY(scaleY);
        m_parent->addChild(bar, BombSprite::kZOrder);
        // The bars are removed with cleanup in stop(), which stops these
        // moves, so their ends never reach a scan that is gone.
        bar->runAction(engine::Sequence::create(
            engine::EaseOut::create(engine::MoveTo::create(time, ends[i]), 3.f),
            engine::CallFunc::create([this, bar] { moveEnd(bar); })));
    }
}

void ScanBomb::moveEnd(BombSprite* bar)
{
    const engine::Rect& bomb = CreatureManager::shareCreatureManager()->getBombRect();
    const float centre = bomb.origin.x + bomb.size.width / 2.f;
    const float time = TPLSingleton<CConfigureMgr>::getSingleton().getDisplay().ScanBombTime;
    engine::Vec2 to = bar->getPosition();
    if (bar == m_first.get()) {
        to.x = bar->getPositionX() > 0.f ? bomb.origin.x : centre;
    } else if (bar == m_second.get()) {
        // With a rectangle from 0 to 640 the centre is 320, so a second bar waiting at 640 is sent
        // to 320.
        to.x = bar->getPositionX() > centre ? centre : bomb.origin.x + bomb.size.width;
    } else {
        // A bar the scan no longer holds gets no further move.
        return;
    }
    // Whichever bar finishes first removes both, and a later stop finds empty pointers and does
    // nothing.
    bar->runAction(engine::Sequence::create(engine::MoveTo::create(time, to),
                                            engine::CallFunc::create([this] { stop(); })));
}

void ScanBomb::stop()
{
    for (engine::RefPtr<BombSprite>* bar : {&m_first, &m_second}) {
        if (!*bar) continue;
        (*bar)->removeFromParentAndCleanup(true);
        bar->reset();
    }
}

} // namespace Zephra
