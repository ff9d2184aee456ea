#pragma once
// The settings screen (GL_SYSTEM_SETTING): music and sound-effect switches
// ("ForbidMusic"/"ForbidEffect" are shown while the switch is off), the about
// and help screens, and back to the title menu.
//
// While it is on screen it claims every touch (priority −129, swallowing)
// and hands it to its "TouchMenu", so nothing below it reacts. The back key
// does nothing here.
#include "Classes/Scene/BaseLayer.h"
#include "engine/render/Sprite.h"

namespace Zephra {

class SystemSettingLayer : public CModalBaseLayer<SystemSettingLayer>,
                           public engine::UiSelectorResolver,
                           public engine::UiMemberAssigner,
                           public engine::UiNodeLoadedListener {
public:
    ENGINE_CREATE_FUNC(SystemSettingLayer)
    ~SystemSettingLayer() override;
    bool init() override;

    engine::MenuCallback onResolveMenuItemSelector(engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    void onNodeLoaded(engine::Node* root, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    void onMusic(engine::Ref* sender);
    void onEffect(engine::Ref* sender);
    void onAbout(engine::Ref* sender);
    void onHelp(engine::Ref* sender);
    void onClose(engine::Ref* sender);
    void onBack(engine::Ref* /*sender*/) {}

    // The background music's volume at the top of its fades (1.0 at start);
    // shared by the settings screen and the music manager.
    static float s_CurMaxVolume;

    engine::Sprite* getForbidMusic() const { return m_ForbidMusic; }
    engine::Sprite* getForbidEffect() const { return m_ForbidEffect; }

private:
    engine::Sprite* m_ForbidMusic = nullptr;
    engine::Sprite* m_ForbidEffect = nullptr;
    bool m_menuClaimed = false;
};

ZEPHRA_SCREEN_LOADER(SystemSettingLayerLoader, SystemSettingLayer);

} // namespace Zephra
