#pragma once
// WaitSceneManager: what the player looks at while work happens.
//
// - showLoadingScene(): replaces the running scene with the battle loading
//   picture ("ziyuanjiazai.jpg" at the centre over a white layer of opacity 0).
// - Waiting requests: showWaitingLayer() opens one and returns its id (from a
//   process-wide counter starting at 0); hideWaitingLayer(id) closes it. Every
//   frame, while any request is open, the running scene carries a WaitLayer
//   (tag 5020, z-order 1000); with none open it is removed. Without a running
//   scene the default log gets an error line each frame.
// - "event_novice_guide": the guide layer for the event's guide id is put on
//   the running scene (tag 5021, z-order 900), unless that guide already shows;
//   another guide is replaced. The guide module installs the hooks that read
//   the event and build the layer; without them the event is logged.
// - "cctouchBegan": outside battles, the touch particle "dianji.plist" at the
//   touch (tag 25834121, z-order 10000; the previous one is removed).
#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace Zephra {

class WaitSceneManager : public engine::Ref {
public:
    static constexpr int kWaitingTag = 5020;
    static constexpr int kWaitingZOrder = 1000;
    static constexpr int kGuideTag = 5021;
    static constexpr int kGuideZOrder = 900;
    static constexpr int kTouchParticleTag = 25834121;
    static constexpr int kTouchParticleZOrder = 10000;
    static constexpr const char* kLoadingPicture = "ziyuanjiazai.jpg";
    static constexpr const char* kTouchParticle = "dianji.plist";

    struct GuideHooks {
        std::function<int(engine::Ref* event)> guideIdOf;
        std::function<engine::Node*(int guideId)> createLayer;
    };

    WaitSceneManager();
    ~WaitSceneManager() override;

    // The loading scene (running, or pending until the next frame).
    engine::Scene* showLoadingScene();
    int showWaitingLayer();
    bool hideWaitingLayer(int id);
    void update(float dt);
    void noviceGuide(engine::Ref* event);
    void onMouseDown(engine::Ref* touch);

    std::size_t getOpenRequestCount() const { return m_requests.size(); }
    static void setGuideHooks(GuideHooks hooks);
    // Whether a battle layer is current (the creature manager answers).
    static void setBattleQuery(std::function<bool()> query);

private:
    std::vector<int> m_requests;
    // The guide layer put up last (not retained: only compared) and its guide.
    engine::Node* m_guideLayer = nullptr;
    int m_guideId = -1;
};

WaitSceneManager* shareWaitSceneManager();
void purgeWaitSceneManager();

} // namespace Zephra
