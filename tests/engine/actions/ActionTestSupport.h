#pragma once
// A private action manager and a node to run actions on. Every frame() drains
// the autorelease pool, as the director does, so an object the manager forgot
// to keep alive dies (and ASan reports the use) in the very next frame.
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine::test {

class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager = new ActionManager();
        node = Node::create();
        drain();
    }
    void TearDown() override
    {
        manager->release();
        node.reset();
        drain();
    }

    static void drain() { AutoreleasePool::current().drain(); }

    Action* run(Action* action, Node* target = nullptr)
    {
        manager->addAction(action, target ? target : node.get(), false);
        return action;
    }
    void frame(float dt)
    {
        manager->update(dt);
        drain();
    }
    void frames(int count, float dt)
    {
        for (int i = 0; i < count; ++i) frame(dt);
    }
    std::size_t running(const Node* target = nullptr) const
    {
        return manager->getNumberOfRunningActionsInTarget(target ? target : node.get());
    }

    ActionManager* manager = nullptr;
    RefPtr<Node> node;
};

} // namespace engine::test
