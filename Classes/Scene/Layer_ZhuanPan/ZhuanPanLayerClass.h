#pragma once
// The prize wheel (GL_WHEEL, "Zhuanpan.ccbi", class "ZhuanPan"), shown as a
// full screen from the plane screen. One spin, or five in a row, for free;
// the sector the wheel stops in pays its prize (gold, shields, a bomb or
// nothing).
//
// - Eight sectors of 45 degrees, numbered 1 … 8 clockwise from the top; the
//   wheel turns clockwise and always stops at a sector's centre, never in
//   sector 4 (its angles stop in sector 3). prizeOf / sectorOfAngle below.
// - One spin reseeds the random numbers from the screens' clock, then turns
//   10.5 to 15 times over a / 3375 s. Five spins turn 1.5 s each with 1 s
//   between the end of one and the start of the next, paying five prizes.
// - Spin requests while a spin or a series runs are ignored, so every prize
//   paid is that of the sector the wheel shows.
// - The wheel turns on from where it stands; the stop angles are the same as
//   if it were set back to 0 first.
#include "Classes/Scene/BaseLayer.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace Zephra {

class ZhuanPanLayerClass : public CModalBaseLayer<ZhuanPanLayerClass>,
                           public engine::UiSelectorResolver,
                           public engine::UiMemberAssigner,
                           public engine::UiNodeLoadedListener {
public:
    static constexpr int kSeriesSpins = 5;
    static constexpr float kSeriesSpinSeconds = 1.5f;
    static constexpr float kSeriesPauseSeconds = 1.f;
    static constexpr float kDegreesPerSecond = 3375.f;

    struct Prize {
        unsigned property;   // hero property raised, or kNoProperty
        int amount;
    };
    static constexpr unsigned kNoProperty = ~0u;

    ENGINE_CREATE_FUNC(ZhuanPanLayerClass)
    ~ZhuanPanLayerClass() override;
    bool init() override;

    engine::MenuCallback onResolveMenuItemSelector(engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    void onNodeLoaded(engine::Node* root, engine::NodeLoader* loader) override;

    void onOne(engine::Ref* sender);
    void onFive(engine::Ref* sender);
    void movement(float dt);
    void addDaoju(engine::Ref* sender);
    void onBack(engine::Ref* sender);

    // The sector (1 … 8, never 4) of an angle in whole degrees, modulo 360.
    static int sectorOfAngle(int degrees);
    // The centre of a sector, in degrees.
    static float stopAngleOf(int sector);
    static Prize prizeOf(int sector);

    int getSector() const { return m_sector; }
    int getSpinsDone() const { return m_spinsDone; }
    bool isSpinning() const { return m_spinning; }
    engine::Sprite* getWheel() const { return m_wheel; }
    engine::Label* getMoneyLabel() const { return m_money; }

private:
    // Picks where the next spin stops (sets the sector) and the turn to get
    // there from the wheel's present angle.
    float targetTurn();
    void refreshGold();

    int m_sector = 0;
    int m_spinsDone = 0;
    bool m_spinning = false;
    engine::Sprite* m_wheel = nullptr;
    engine::Label* m_money = nullptr;
};

ZEPHRA_SCREEN_LOADER(ZhuanPanLayerClassLoader, ZhuanPanLayerClass);

} // namespace Zephra
