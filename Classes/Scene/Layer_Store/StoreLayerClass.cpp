/*
 * Puts one looping-capable plist animation on top of the loaded store picture and returns to the
 * title when the back button is pressed.
 */
#include "Classes/Scene/Layer_Store/StoreLayerClass.h"

#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/ScreenSupport.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/scene/NotificationCenter.h"

namespace Zephra {

StoreLayerClass::~StoreLayerClass()
{
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

engine::MenuCallback StoreLayerClass::onResolveMenuItemSelector(engine::Ref* target, const std::string& name)
{
    ENGINE_UI_BIND_SELECTOR(target, name, "onBack", onBack);
    // Names other than "onBack" get an empty callback, so the empty onBuy and onBegin handlers are
    // not bound here.
    return {};
}

void StoreLayerClass::onNodeLoaded(engine::Node* /*root*/, engine::NodeLoader* /*loader*/)
{
    AnimaionPara para;
    para.repeatCount = 0;
    para.speed = 0.5f;
    engine::ActionInterval* animation = CreatureManager::shareCreatureManager()->createActionByPlist(kAnimation, para);
    engine::Sprite* showroom = engine::Sprite::create();
    // Without an animation the sprite is still added, empty, so a lookup by kAnimationTag finds a
    // node either way.
    if (animation != nullptr) showroom->runAction(animation);
    showroom->setPosition(240.f, 480.f);
    addChild(showroom, kAnimationZOrder, kAnimationTag);
}

void StoreLayerClass::onBack(engine::Ref* /*sender*/)
{
    switchScreen(GL_LOGO);
}

} // namespace Zephra
