#pragma once
// What the plane, wing-man and strengthen screens share: the preview window,
// the gun numbers, the guide hints, the clock and the small animations.
#include <ctime>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Layer;
class Node;
class Sprite;
} // namespace engine

namespace Zephra {

// Where the previews fly; their bullets fade out at its edges.
constexpr engine::Rect kPreviewWindow{138.f, 218.f, 210.f, 312.f};
constexpr float kPreviewBombScale = 0.5f;

// The gun id of gun number n: the n-th row of equipment type 4 in file order;
// −1 (logged) when the table has no such row, so nothing is granted or shown.
int gunIdOfNumber(int number);
// Grants gun number n at no cost; false (nothing granted) without such a gun.
bool grantGunOfNumber(int number);

// The clock label's text: hours, minutes and seconds, two digits each.
std::string clockText(const std::tm& local);
// The time the screens show and seed with: the wall clock, or while the
// engine's clock is driven by hand (headless runs) a fixed day plus the
// driven seconds, so such runs draw the same pictures every time.
std::time_t screenTime();

// Fade in 0.5 s, fade out 0.5 s, for ever.
void blinkForever(engine::Node* node);

// A one-time guide hint over `screen`: while the user-defaults key is absent
// or true, the screen is dimmed but for the button, highlighted with the
// picture and the text; the button pulses and the pointing finger plays
// beside it (offset from the button's position). The key is then set to
// false. Only the button takes touches, and its first touch removes the hint.
// True when the hint was shown.
constexpr int kGuideHintTag = 348;
bool showGuideHintOnce(engine::Layer* screen, engine::Node* button, const char* key, const char* picture,
                       const char* text, const engine::Vec2& handOffset);

// The four position markers: the shown one lit, the others dark.
void showMarkers(engine::Sprite* const (&markers)[4], int shownIndex);
// The lock hint: shown and blinking while the item is locked, else hidden.
void showLockHint(engine::Sprite* tips, bool locked);

// +1 for a swipe to the right, −1 to the left, 0 for none: at least 50
// across, starting above y 270.
int swipeOf(const engine::Vec2& start, const engine::Vec2& end);

} // namespace Zephra
