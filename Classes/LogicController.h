#pragma once
// CLogicController: brings the six player-progress modules up in a fixed
// order — strengthening, achievements, equipment, stages, sign-in, hero —
// announcing each before it starts. The first failure is logged and stops
// the rest; start-up then tries again on the next frame.
#include "Classes/Support/TPLSingleton.h"

namespace Zephra {

class CLogicController : public TPLSingleton<CLogicController> {
public:
    bool init();
    void uninit() {}
};

} // namespace Zephra
