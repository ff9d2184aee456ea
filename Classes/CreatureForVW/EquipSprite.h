#pragma once
// EquipSprite: the picture of one attachment on a plane (not a unit: no
// body, no hit points). Built from the equipment row's model: a ".plist"
// model runs its frame animation for ever (action tag 1), any other model is
// an image file. The owner's DynamicSpriteHelp adds it as a child and
// forwards animation changes to it.
#include <string>

#include "engine/render/Sprite.h"

namespace Zephra {

struct eqCfg;
struct AnimaionPara;

class EquipSprite : public engine::Sprite {
public:
    static constexpr int kAnimationTag = 1;

    // Null (logged) when the equipment row is missing or names no model.
    static EquipSprite* create(int equipId);
    bool init(int equipId);

    // Runs the skeleton animation named like para (skeleton from the row);
    // logs when the row has no skeleton or the skeleton no such animation.
    virtual void playAnimation(const AnimaionPara& para);
    virtual void stopAnimation(const std::string& name);

    const eqCfg* getEquipCfg() const { return m_cfg; }

protected:
    using engine::Sprite::init;

private:
    const eqCfg* m_cfg = nullptr;
};

} // namespace Zephra
