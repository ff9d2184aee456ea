#pragma once
// The gallery's scenes, one file each (SpritesScene.cpp, ...), and what they
// share: the generated pictures, a caption and a backdrop. features() lists
// them in the order the gallery shows them.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace engine {
class Label;
class Node;
class Scene;
} // namespace engine

namespace gallery {

constexpr float kDt = 1.f / 60.f;

struct Feature {
    const char* name;
    std::function<engine::Scene*()> make;
    float seconds; // how long it runs before the screenshot
};
std::vector<Feature> features();

engine::Scene* spritesScene();
engine::Scene* labelsScene();
engine::Scene* progressScene();
engine::Scene* clippingScene();
engine::Scene* particlesScene();
engine::Scene* streakScene();
engine::Scene* actionsScene();
engine::Scene* flipScene();
engine::Scene* rippleScene();
engine::Scene* primitivesScene();

// The pictures the scenes draw, made in code and put in the texture cache.
void makePictures();
// The search folders, the seed, the pictures and the gallery's sheet.
void setUp();
// Runs the director for about `seconds` at kDt a frame.
void advance(float seconds);
// The scene's title at the top.
engine::Label* caption(engine::Node* parent, const std::string& text);
// A scene with a full-screen colour under everything.
engine::Scene* backdrop(engine::Color4B colour);

} // namespace gallery
