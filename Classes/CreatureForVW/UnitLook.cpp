/*
 * Turns a table row's look into what a unit shows: skeleton first, then animation or plain
 * picture, with the result telling the caller whether a picture was set.
 */
#include "Classes/CreatureForVW/UnitLook.h"

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/CreatureForVW/DynamicSprite.h"
#include "Classes/Support/StringUtil.h"
#include "Classes/Support/TPLSingleton.h"
#include "engine/render/SpriteFrameCache.h"

namespace Zephra {

bool dressUnit(DynamicSprite& unit, const std::string& model, int skeletonId)
{
    // The skeleton goes in before "Stand" is played, because it supplies the named animations; an
    // id of 0 or below skips it.
    if (skeletonId > 0) unit.setAnimationInfo(TPLSingleton<CConfigureMgr>::getSingleton().getSkeletonCfg(skeletonId));
    if (!StringUtil::endsWith(model, "plist")) return unit.setPictureFromFileOrFrame(model);

    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(model);
    AnimaionPara stand;
    stand.name = "Stand";
    unit.playAnimation(stand);
    std::string base, ext, path;
    StringUtil::splitFullFilename(model, base, ext, path);
    // For a sheet whose base name is "p1", the frame asked for is "p1_1.png".
    return unit.setSpriteFrame(base + "_1.png");
}

engine::Color3B toColor3B(const DisplayColor& colour)
{
    return engine::Color3B{static_cast<uint8_t>(colour.r), static_cast<uint8_t>(colour.g),
                           static_cast<uint8_t>(colour.b)};
}

} // namespace Zephra
