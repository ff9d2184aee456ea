#pragma once
// The help screen (GL_HELP), reached from the settings screen.
#include "Classes/Scene/Layer_MainScene/TextScreen.h"

namespace Zephra {

class HelpLayer : public CTextScreen<HelpLayer> {
public:
    ENGINE_CREATE_FUNC(HelpLayer)
};

ZEPHRA_SCREEN_LOADER(HelpLayerLoader, HelpLayer);

} // namespace Zephra
