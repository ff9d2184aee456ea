#pragma once
// The picture intro (GL_GAME_FLASH): four pictures with their captions fade
// in one pair after another; after 10 s (or "onSkip") the plane screen.
#include "Classes/Scene/BaseLayer.h"
#include "engine/render/Sprite.h"

namespace Zephra {

class GameFlashLayer : public engine::Layer,
                       public engine::UiSelectorResolver,
                       public engine::UiMemberAssigner,
                       public engine::UiNodeLoadedListener {
public:
    static constexpr int kPairs = 4;
    static constexpr float kShowSeconds = 10.f;

    ENGINE_CREATE_FUNC(GameFlashLayer)
    ~GameFlashLayer() override;

    engine::MenuCallback onResolveMenuItemSelector(engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    void onNodeLoaded(engine::Node* root, engine::NodeLoader* loader) override;

    void onSkip(engine::Ref* sender);
    void switchLayer(float dt);

private:
    engine::Sprite* m_pictures[kPairs] = {};
    engine::Sprite* m_texts[kPairs] = {};
};

ZEPHRA_SCREEN_LOADER(GameFlashLayerLoader, GameFlashLayer);

} // namespace Zephra
