#pragma once
// Small helpers the screens share.
#include <string>

#include "Classes/Scene/GameSceneManager.h"
#include "engine/base/Ref.h"

namespace engine {
class Action;
class ActionInterval;
class Node;
} // namespace engine

namespace Zephra {

// Switches screens without a transition (what every menu button does).
inline void switchScreen(EGameLayer id)
{
    CGameSceneManager::getSingleton().changeToGameLayer(id, false);
}

// Releases a member bound from a UI file.
template <typename T>
void releaseMember(T*& member)
{
    if (member != nullptr) member->release();
    member = nullptr;
}

// One cycle of the frame animation of a ".plist" sprite sheet: frames
// "<sheet base name>_1.png", "_2.png", ... until one is missing, at 12 frames
// per second times `speed`. nullptr (logged) when the sheet or its first
// frame cannot be read.
engine::ActionInterval* createSheetAnimation(const std::string& plist, float speed);

// Plays the sheet's animation on the node: `times` cycles, for ever when 0 or
// less. nullptr when the animation cannot be built.
engine::Action* runSheetAnimation(engine::Node* node, const std::string& plist, float speed, int times);

// The app shell's answer to "isOpenMusic"; false when it has no such method.
bool askShellIsOpenMusic(bool* answer);

} // namespace Zephra
