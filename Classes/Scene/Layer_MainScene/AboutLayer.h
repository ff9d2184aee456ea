#pragma once
// The about screen (GL_ABOUT), reached from the settings screen.
#include "Classes/Scene/Layer_MainScene/TextScreen.h"

namespace Zephra {

class AboutLayer : public CTextScreen<AboutLayer> {
public:
    ENGINE_CREATE_FUNC(AboutLayer)
};

ZEPHRA_SCREEN_LOADER(AboutLayerLoader, AboutLayer);

} // namespace Zephra
