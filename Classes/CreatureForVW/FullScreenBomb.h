#pragma once
// FullScreenBomb: a shower of explosions over the bomb rectangle, one every
// 0.05 s of update time, each at a random point with a random rotation,
// scaled by the bomb scale, on the parent (z-order -36). The battle itself
// does not make one (the full-screen bomb's damage is the notification the
// bomb track posts); kept for effects that want the shower. Deleting it
// removes every node it made. The parent is not retained (the owner keeps
// the shower no longer than its parent); the nodes are.
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {
class Node;
}

namespace Zephra {

class FullScreenBomb {
public:
    static constexpr float kInterval = 0.05f;

    FullScreenBomb(engine::Node* parent, int bombId);
    ~FullScreenBomb();
    FullScreenBomb(const FullScreenBomb&) = delete;
    FullScreenBomb& operator=(const FullScreenBomb&) = delete;

    void update(float dt);
    void createBomb();

    std::size_t getNodeCount() const { return m_nodes.size(); }

private:
    engine::Node* m_parent;
    float m_time = 0.f;
    int m_bombId;
    std::vector<engine::RefPtr<engine::Node>> m_nodes;
};

} // namespace Zephra
