#pragma once
// The root of a screen's node tree: the node the Director runs. Its content
// size is the design area (480 x 800) and its anchor (0,0), so its children's
// positions are design coordinates.
#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    ENGINE_CREATE_FUNC(Scene)
    bool init() override;
};

} // namespace engine
