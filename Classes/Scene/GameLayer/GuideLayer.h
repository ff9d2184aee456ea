#pragma once
// GuideLayer: one step of the in-battle novice guide ("NoviceGuide.csv").
//
// The step's rectangle (centre and size in screen coordinates) shows its
// picture; "mask.png" dims the rest of the screen; a prompt box with the
// step's text sits under the highlight when there is room, else above it;
// an animated hand points where the step says.
//
// While shown (from its entry on): it claims and swallows every touch that
// begins outside the highlight (priority −900) and leaves touches inside it
// to the node below, so the highlighted button works; the running battle is
// paused. When a touch ends inside the highlight ("cctouchend") the step is
// recorded as done in the user's custom data and the layer removes itself;
// leaving resumes the battle.
//
// Errors: a step id missing from the table raises ItemIdentityException (the
// table's lookup); a step whose width or height is 0 raises
// InternalErrorException "width and height is zero".
//
// installGuideHooks() lets the waiting-screen manager read the step id of
// "event_novice_guide" (NoviceGuideEvent) and build the layer for it.
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
} // namespace engine

namespace Zephra {

struct ngCfg;

class GuideLayer : public engine::Layer {
public:
    using engine::Layer::init;
    static constexpr int kTouchPriority = -900;
    static constexpr int kTextZOrder = 900;
    static constexpr const char* kMaskPicture = "mask.png";
    static constexpr const char* kPromptBox = "xinshouyindao_tishikuang.png";
    static constexpr const char* kHandPicture = "xinshouyindao_dianji_1.png";
    static constexpr const char* kHandSheet = "xinshouyindao_dianji.plist";

    static GuideLayer* create(int guideId);
    bool init(int guideId);
    ~GuideLayer() override;

    // Installs the waiting-screen manager's guide hooks (start-up).
    static void installGuideHooks();

    const ngCfg* getNgCfg() const { return m_cfg; }
    engine::Sprite* getHighlight() const { return m_highlight; }
    engine::Sprite* getPromptBox() const { return m_promptBox; }
    // The highlighted rectangle in screen coordinates.
    engine::Rect getBrightRect() const;

    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    bool onTouchBegan(engine::Touch* touch) override;

private:
    void initSpriteAndDes();
    void setBrightSpot();
    void addMask(float width, float height, const engine::Vec2& centre);
    void onTouchEnd(engine::Ref* point);

    const ngCfg* m_cfg = nullptr;
    engine::Sprite* m_highlight = nullptr;   // child
    engine::Sprite* m_promptBox = nullptr;   // child
    bool m_pausedBattle = false;
};

} // namespace Zephra
