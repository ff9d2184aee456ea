#pragma once
// Shared fixture for the scene tests: a fresh director (no renderer) and an
// empty notification centre around every test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"

namespace scenetest {

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }

    static void resetAll()
    {
        engine::Director::getInstance()->reset();
        engine::NotificationCenter::getInstance()->removeEverything();
        engine::AutoreleasePool::current().drain();
    }

    engine::Director* director() const { return engine::Director::getInstance(); }

    engine::Scene* runScene()
    {
        engine::Scene* scene = engine::Scene::create();
        director()->runWithScene(scene);
        return scene;
    }

    void frames(int count, float dt = 1.f / 60.f)
    {
        for (int i = 0; i < count; ++i) director()->mainLoop(dt);
    }

    // Outlives TearDown, so nodes still on stage may log while the director resets.
    std::vector<std::string> log;
};

// A node that writes its lifecycle hooks to a shared log as "name:hook".
class HookNode : public engine::Node {
public:
    static HookNode* create(std::vector<std::string>* log, const std::string& name)
    {
        auto* node = engine::createAutoreleased<HookNode>();
        node->m_log = log;
        node->m_name = name;
        return node;
    }

    void onEnter() override { note("enter"); engine::Node::onEnter(); }
    void onEnterTransitionDidFinish() override { note("entered"); engine::Node::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { note("exitStart"); engine::Node::onExitTransitionDidStart(); }
    void onExit() override { note("exit"); engine::Node::onExit(); }

    void cleanup() override { note("cleanup"); engine::Node::cleanup(); }

private:
    void note(const char* hook) { m_log->push_back(m_name + ":" + hook); }
    std::vector<std::string>* m_log = nullptr;
    std::string m_name;
};

} // namespace scenetest
