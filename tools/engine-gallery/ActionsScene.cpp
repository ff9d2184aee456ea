/*
 * Builds a scene that shows one kind of action per sprite: moving, turning, scaling, fading,
 * tinting, frame animation and a turn about y. Nothing is updated here; the actions are attached
 * once and the director's frames drive them. The sprites take their pictures from the sprite frame
 * cache and the texture cache, so setUp() has to run first.
 */
#include "tools/engine-gallery/GalleryScenes.h"

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

namespace gallery {

using namespace engine;

Scene* actionsScene()
{
    Scene* s = backdrop({40, 30, 30, 255});
    caption(s, "actions and frame animation");
    Sprite* mover = Sprite::createWithSpriteFrameName("ball_1.png");
    mover->setPosition(80, 600);
    // The two moves are relative and cancel out, so the repeat does not drift: x goes from 80 to
    // 400 and back in 2 s.
    mover->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(1.f, {320, 0}), MoveBy::create(1.f, {-320, 0}))));
    s->addChild(mover);
    Sprite* spinner = Sprite::createWithSpriteFrameName("bullet.png");
    spinner->setPosition(240, 480);
    spinner->setScale(2.f);
    spinner->runAction(RepeatForever::create(RotateBy::create(1.5f, 360)));
    s->addChild(spinner);
    Sprite* pulse = Sprite::createWithSpriteFrameName("ball_2.png");
    pulse->setPosition(120, 330);
    pulse->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 1.8f), ScaleTo::create(0.5f, 0.8f))));
    s->addChild(pulse);
    Sprite* fader = Sprite::createWithSpriteFrameName("ball_3.png");
    fader->setPosition(240, 330);
    fader->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.6f, 40), FadeTo::create(0.6f, 255))));
    s->addChild(fader);
    Sprite* tint = Sprite::createWithSpriteFrameName("ball_2.png");
    tint->setPosition(360, 330);
    // Not repeated, unlike the others: the tint runs once, and the headless picture at 0.6 s
    // catches it on the way.
    tint->runAction(TintTo::create(1.f, 255, 60, 255));
    s->addChild(tint);
    // A frame animation on an empty sprite: ball_1, ball_2, ball_3 ... at 1/24 s each.
    Sprite* anim = Sprite::create();
    anim->setPosition(240, 160);
    anim->setScale(1.5f);
    // Without frames the sprite stays empty but still joins the scene.
    if (Animation* a = Animation::createWithNumberedFrames("ball", 1.f / 6.f)) {
        anim->runAction(RepeatForever::create(Animate::create(a)));
    }
    s->addChild(anim);
    // The stage buttons' turn about x and y.
    Sprite* turn = Sprite::create("card-back.png");
    turn->setScale(0.5f);
    turn->setPosition(400, 160);
    turn->runAction(RepeatForever::create(RotateBy::create(2.f, 0.f, 180.f)));
    s->addChild(turn);
    return s;
}

} // namespace gallery
