#pragma once
// A scene that moves from the scene running when it was made to another one over
// a duration, then hands over to that scene (Director::replaceScene).
//
// Run it with Director::replaceScene(transition). The outgoing scene is captured
// when the transition is created (it keeps being drawn, frozen: the Director has
// already exited it and stopped its actions). The incoming scene is drawn during
// the transition but only enters (onEnter, onEnterTransitionDidFinish) when the
// transition ends, exactly once, so a screen's start-up runs once. Input goes to
// nothing while the transition runs.
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    bool init(float duration, Scene* incoming);
    using Scene::init;

    Scene* getInScene() const { return m_in.get(); }
    Scene* getOutScene() const { return m_out.get(); }
    float getDuration() const { return m_duration; }
    // Progress 0..1.
    float getProgress() const;
    bool isFinished() const { return m_finished; }

    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& r, const AffineTransform& parentToWorld, bool parentDirty) override;

protected:
    // Draws the two scenes at progress t (0..1).
    virtual void drawTransition(Renderer& r, const AffineTransform& parentToWorld, float t) = 0;

private:
    RefPtr<Scene> m_in;
    RefPtr<Scene> m_out;
    float m_duration = 0.f;
    float m_elapsed = 0.f;
    bool m_finished = false;
};

} // namespace engine
