#pragma once
// The plain scene every screen and every battle is shown in.
#include "engine/scene/Scene.h"

namespace Zephra {

class GameScene : public engine::Scene {
public:
    ENGINE_CREATE_FUNC(GameScene)
};

} // namespace Zephra
