/*
 * Plays a fixed intro timeline and then moves to the plane screen. Loading the nodes starts it:
 * onNodeLoaded() gives the bound sprites and the crossing ones their actions and sets the closing
 * timer, so the members must be bound before it runs. The change of pictures and captions rests on
 * separate delays that meet at 3 s, so changing one means changing the others.
 */
#include "Classes/Scene/Layer_MainScene/StoryLayerClass.h"

#include "Classes/Scene/ScreenSupport.h"
#include "engine/actions/Actions.h"

namespace Zephra {

namespace {

// A sprite (a picture or a running sheet animation) crossing the sky.
void addCrossing(engine::Node* parent, engine::Sprite* sprite, engine::Vec2 from, engine::Vec2 to, float seconds)
{
    // A missing background or sprite just drops this crossing; the rest of the intro goes on.
    if (parent == nullptr || sprite == nullptr) return;
    sprite->setPosition(from);
    sprite->runAction(engine::MoveTo::create(seconds, to));
    parent->addChild(sprite);
}

engine::Sprite* meteor()
{
    engine::Sprite* sprite = engine::Sprite::create();
    runSheetAnimation(sprite, "liuxing.plist", 0.3f, 0);
    return sprite;
}

} // namespace

StoryLayerClass::~StoryLayerClass()
{
    releaseMember(m_bgPicOne);
    releaseMember(m_bgPicTwo);
    releaseMember(m_story1);
    releaseMember(m_story2);
}

engine::MenuCallback StoryLayerClass::onResolveMenuItemSelector(engine::Ref* target, const std::string& name)
{
    ENGINE_UI_BIND_SELECTOR(target, name, "onSkip", onSkip);
    return {};
}

bool StoryLayerClass::onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node)
{
    ENGINE_UI_BIND_MEMBER(target, name, node, "bgPicOne", engine::Sprite, m_bgPicOne);
    ENGINE_UI_BIND_MEMBER(target, name, node, "bgPicTwo", engine::Sprite, m_bgPicTwo);
    ENGINE_UI_BIND_MEMBER(target, name, node, "story1", engine::Sprite, m_story1);
    ENGINE_UI_BIND_MEMBER(target, name, node, "story2", engine::Sprite, m_story2);
    return bindTouchMenu(target, name, node);
}

void StoryLayerClass::onNodeLoaded(engine::Node* /*root*/, engine::NodeLoader* /*loader*/)
{
    if (m_bgPicTwo != nullptr) {
        // A fade changes opacity, not visibility, so the sprite is first made visible but fully
        // clear. It waits 3 s and is opaque at 3.5 s.
        m_bgPicTwo->setVisible(true);
        m_bgPicTwo->setOpacity(0);
        m_bgPicTwo->runAction(engine::Sequence::create(engine::DelayTime::create(3.f), engine::FadeIn::create(0.5f)));
    }
    if (m_story1 != nullptr) {
        // In place after 1 s, held for 2 s and gone at 3.1 s, just as the second caption, which
        // sets off at 3 s, slides to the same spot.
        m_story1->runAction(engine::Sequence::create(engine::MoveTo::create(1.f, {240.f, 100.f}),
                                                     engine::DelayTime::create(2.f), engine::FadeOut::create(0.1f)));
    }
    if (m_story2 != nullptr) {
        m_story2->runAction(
            engine::Sequence::create(engine::DelayTime::create(3.f), engine::MoveTo::create(1.f, {240.f, 100.f})));
    }
    // Positions are in the first picture's own space, since it is the parent. Both meteors cover
    // 600 points sideways, the large one in 2 s (300 a second) and the half-size one in 4 s (150 a
    // second).
    addCrossing(m_bgPicOne, meteor(), {500.f, 400.f}, {-100.f, 100.f}, 2.f);
    engine::Sprite* small = meteor();
    small->setScale(0.5f);
    addCrossing(m_bgPicOne, small, {500.f, 900.f}, {-100.f, 600.f}, 4.f);
    addCrossing(m_bgPicOne, engine::Sprite::create("feichuan_2.png"), {800.f, 1000.f}, {200.f, 300.f}, 3.f);
    addCrossing(m_bgPicOne, engine::Sprite::create("feichuan_1.png"), {500.f, 800.f}, {-100.f, 400.f}, 3.f);

    // The last movements end at 4 s, which leaves the second caption at rest for 2 s.
    scheduleOnce([this](float dt) { switchLayer(dt); }, "StoryLayerClass::switchLayer", kShowSeconds);
}

void StoryLayerClass::onSkip(engine::Ref* /*sender*/)
{
    switchScreen(GL_CHOOSE_EQUIP);
}

void StoryLayerClass::switchLayer(float /*dt*/)
{
    switchScreen(GL_CHOOSE_EQUIP);
}

} // namespace Zephra
