/*
 * Acts as a temporary scene that counts time in update(), draws by progress in visit() and finally
 * hands the incoming scene to the Director. Call init while the outgoing scene is still running,
 * because that is where m_out comes from.
 */
#include "engine/scene/TransitionScene.h"

#include <algorithm>

#include "engine/scene/Director.h"

namespace engine {

bool TransitionScene::init(float duration, Scene* incoming)
{
    if (incoming == nullptr || !Scene::init()) {
        return false;
    }
    m_in = incoming;
    m_out = Director::getInstance()->getRunningScene();
    m_duration = std::max(0.f, duration);
    return true;
}

float TransitionScene::getProgress() const
{
    // 0.5 s of 2 s gives 0.25; a zero duration counts as complete, avoiding a division by zero.
    return m_duration > 0.f ? std::min(1.f, m_elapsed / m_duration) : 1.f;
}

void TransitionScene::onEnter()
{
    Scene::onEnter();
    scheduleUpdate();
}

void TransitionScene::update(float dt)
{
    m_elapsed += dt;
    if (!m_finished && m_elapsed >= m_duration) {
        // Set before replaceScene so that a further update cannot replace the scene twice.
        m_finished = true;
        unscheduleUpdate();
        Director::getInstance()->replaceScene(m_in.get());
    }
}

void TransitionScene::visit(Renderer& r, const AffineTransform& parentToWorld, bool)
{
    if (isVisible()) {
        drawTransition(r, parentToWorld, getProgress());
    }
}

} // namespace engine
