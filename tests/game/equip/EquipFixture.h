#pragma once
// The equipment, strengthen, wheel and store screens over the shipped
// resources (tables, UI files, pictures) of the build: the game started,
// past the day's sign-in, the first-time guide hints already seen (a test
// that wants them clears the keys), then the screen under test shown.
#include <string>

#include "Classes/Scene/GameSceneManager.h"
#include "game/startup/GameFixture.h"

namespace engine {
class Sprite;
} // namespace engine

namespace ztest {

class EquipFixture : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the screen and lets it settle; its root, or nullptr.
    engine::Node* open(Zephra::EGameLayer id, int frames = 2);
    template <typename T>
    T* openAs(Zephra::EGameLayer id, int frames = 2)
    {
        return dynamic_cast<T*>(open(id, frames));
    }
    // A finger from `from` to `to` over a few frames, then `settle` frames.
    void swipe(float fromX, float fromY, float toX, float toY, int settle = 30);
    void press(float x, float y, int settle = 2);

    static int current() { return Zephra::CGameSceneManager::getSingleton().getCurrentLayer(); }
    static int gold();
    static void setGold(int gold);
    // Whether the sprite shows the picture file.
    static bool shows(const engine::Sprite* sprite, const std::string& picture);

    bool m_shipped = false;
};

} // namespace ztest
