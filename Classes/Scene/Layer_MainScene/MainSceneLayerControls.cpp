/*
 * Turns key and controller events into held directions and HUD actions. onKey() records which
 * directions are down, and update() later moves the plane by that state, while bombs, pausing and
 * continuing happen inside the event itself. battleRunning() gates the item keys and the movement,
 * but direction keys are recorded even while it is false, so a release during a dialog still
 * counts.
 */
#include "Classes/Scene/Layer_MainScene/MainSceneLayerControls.h"

#include <algorithm>

#include "Classes/CreatureForVW/SuperPlane.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/Layer_MainScene/MainSceneLayer.h"
#include "Classes/Scene/Layer_MainScene/MainScenePauseLayer.h"
#include "engine/scene/KeyEvent.h"

namespace Zephra {

using engine::KeyCode;

bool MainSceneLayerControls::battleRunning() const
{
    // Without a bound menu the battle counts as not running, so the item keys do nothing and the
    // plane stays put.
    const engine::Menu* menu = m_hud.getMenuTouch();
    return !CreatureManager::shareCreatureManager()->IsPause() && menu != nullptr && menu->isTouchEnabled();
}

void MainSceneLayerControls::onKey(const engine::KeyEvent& event)
{
    const bool down = event.isDown();
    switch (event.getKey()) {
    case KeyCode::Left:
    case KeyCode::A:
    case KeyCode::PadLeft: m_left = down; break;
    case KeyCode::Right:
    case KeyCode::D:
    case KeyCode::PadRight: m_right = down; break;
    case KeyCode::Up:
    case KeyCode::W:
    case KeyCode::PadUp: m_up = down; break;
    case KeyCode::Down:
    case KeyCode::S:
    case KeyCode::PadDown: m_down = down; break;
    // A release zeroes the axis, whatever value the event carries.
    case KeyCode::StickX: m_stick.x = down ? std::clamp(event.getAxis(), -1.f, 1.f) : 0.f; break;
    case KeyCode::StickY: m_stick.y = down ? std::clamp(event.getAxis(), -1.f, 1.f) : 0.f; break;
    case KeyCode::Space:
    case KeyCode::PadA:
        if (down && battleRunning()) m_hud.onBomb(nullptr);
        break;
    case KeyCode::Shift:
    case KeyCode::X:
    case KeyCode::PadB:
        if (down && battleRunning()) m_hud.onHeidong(nullptr);
        break;
    case KeyCode::P:
    case KeyCode::Escape:
    case KeyCode::PadStart: {
        if (!down) break;
        MainScenePauseLayer* pause = m_hud.getPauseLayer();
        if (event.getKey() == KeyCode::PadStart && pause != nullptr && pause->isVisible()) {
            pause->onContinue(nullptr);
        } else if (battleRunning()) {
            // Forgets the held directions first, so that a key let go while the dialog is up
            // cannot leave the plane drifting afterwards. A key still held counts again at its
            // next down event.
            releaseAll();
            m_hud.onPause(nullptr);
        }
        break;
    }
    case KeyCode::Enter: {
        MainScenePauseLayer* pause = m_hud.getPauseLayer();
        if (down && pause != nullptr && pause->isVisible()) pause->onContinue(nullptr);
        break;
    }
    default: break;
    }
}

engine::Vec2 MainSceneLayerControls::direction() const
{
    engine::Vec2 dir(static_cast<float>(m_right) - static_cast<float>(m_left),
                     static_cast<float>(m_up) - static_cast<float>(m_down));
    // Keys beat the stick. Left and Right together cancel to 0, so with no vertical key the stick
    // takes over. Up with Right gives (1, 1), as the vector is not normalised.
    if (dir.x == 0.f && dir.y == 0.f) dir = m_stick;
    return {std::clamp(dir.x, -1.f, 1.f), std::clamp(dir.y, -1.f, 1.f)};
}

void MainSceneLayerControls::update(float dt)
{
    const engine::Vec2 dir = direction();
    if ((dir.x == 0.f && dir.y == 0.f) || !battleRunning()) return;
    CreatureManager* creatures = CreatureManager::shareCreatureManager();
    SuperPlane* plane = creatures->getMainRolePlane();
    if (plane == nullptr) return;
    const engine::Rect& area = creatures->getControlRect();
    const engine::Vec2 to = plane->getPosition() + dir * (kSpeed * dt);
    // std::clamp needs min ≤ max, so the control rectangle must not have a negative size. With
    // Right held and dt 0.1 the plane moves 42 points before the limits apply.
    plane->setPosition(std::clamp(to.x, area.getMinX(), area.getMaxX()),
                       std::clamp(to.y, area.getMinY(), area.getMaxY()));
}

void MainSceneLayerControls::releaseAll()
{
    m_left = m_right = m_up = m_down = false;
    m_stick = {};
}

} // namespace Zephra
