#pragma once
// How the planes and monsters put on their looks from a table row, in one
// place:
// - dressUnit: a ".plist" model loads its sheet, plays the unit's "Stand"
//   animation for ever and shows the sheet's first frame ("<base>_1.png");
//   any other model is an image file or else a sprite frame of that name.
//   The skeleton (when above 0) gives the unit its named animations first.
//   False when no picture could be set.
// - toColor3B: a display-configuration colour as the engine's colour.
#include <string>

#include "Classes/Config/Display.h"
#include "engine/base/Color.h"

namespace Zephra {

class DynamicSprite;

bool dressUnit(DynamicSprite& unit, const std::string& model, int skeletonId);
engine::Color3B toColor3B(const DisplayColor& colour);

} // namespace Zephra
