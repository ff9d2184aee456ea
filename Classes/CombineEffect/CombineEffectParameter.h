#pragma once
// CombineEffectParameter: the nodes a running skill acts on — the unit that
// runs it and that unit's parent (the battle layer for battle units, the
// preview layer on the equipment screens).
//
// Not owned. The unit stops and destroys its skill states before it leaves
// the stage (DynamicSprite::uninitialized), so a state never outlives them.
namespace engine {
class Node;
}

namespace Zephra {

struct CombineEffectParameter {
    engine::Node* owner = nullptr;
    engine::Node* parent = nullptr;
};

} // namespace Zephra
