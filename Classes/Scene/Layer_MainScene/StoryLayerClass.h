#pragma once
// The story intro (GL_GAME_STORY), shown on the first start of the stage
// mode: two pictures, two captions, meteors and ships crossing the sky; after
// 6 s (or "onSkip") the plane screen. The back key does nothing here.
#include "Classes/Scene/BaseLayer.h"
#include "engine/render/Sprite.h"

namespace Zephra {

class StoryLayerClass : public CModalBaseLayer<StoryLayerClass>,
                        public engine::UiSelectorResolver,
                        public engine::UiMemberAssigner,
                        public engine::UiNodeLoadedListener {
public:
    static constexpr float kShowSeconds = 6.f;

    ENGINE_CREATE_FUNC(StoryLayerClass)
    ~StoryLayerClass() override;
    bool init() override { return engine::Layer::init(); }

    engine::MenuCallback onResolveMenuItemSelector(engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    void onNodeLoaded(engine::Node* root, engine::NodeLoader* loader) override;

    void onSkip(engine::Ref* sender);
    void switchLayer(float dt);
    void onBack(engine::Ref* /*sender*/) {}

private:
    engine::Sprite* m_bgPicOne = nullptr;
    engine::Sprite* m_bgPicTwo = nullptr;
    engine::Sprite* m_story1 = nullptr;
    engine::Sprite* m_story2 = nullptr;
};

ZEPHRA_SCREEN_LOADER(StoryLayerClassLoader, StoryLayerClass);

} // namespace Zephra
