#pragma once
// GameArea: the horizontal trigger lines of group "Areas", fired as the map
// scrolls. An area fires when its line reaches the top edge of the screen
// (scroll < y <= scroll + H) and is dropped unfired once below the screen.
//
// Kinds: talk pause (menu with a label; the director, music and effects
// pause until it is touched), slow-down (the map stops over value seconds; a
// value of 0 or less stops it at once), scene over (the layer's
// triggerSceneOver), novice guide (posts "event_novice_guide" when the user's
// guide flag allows it).
#include <utility>
#include <vector>

#include "Classes/Scene/GameLayer/TileMapData.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
}

namespace Zephra {

class GameLayer;

// The object of "event_novice_guide".
class NoviceGuideEvent : public engine::Ref {
public:
    explicit NoviceGuideEvent(int guideId) : m_guideId(guideId) {}
    int getGuideId() const { return m_guideId; }

private:
    int m_guideId;
};

class GameArea {
public:
    static constexpr int kTalkMenuTag = 5011;

    GameArea() = default;
    virtual ~GameArea();
    GameArea(const GameArea&) = delete;
    GameArea& operator=(const GameArea&) = delete;

    bool initGameArea(GameLayer* layer);
    void update(float step);
    void areaTrigger(const AreaInfo& area);
    void triggerTalk();
    void triggerSlowDown(float seconds);
    void triggerSceneOver();
    void restoreScene(engine::Node* item);

    const std::vector<AreaInfo>& getAreas() const { return m_areas; }
    // Replaces the areas still to come (map order).
    void setAreas(std::vector<AreaInfo> areas) { m_areas = std::move(areas); }

private:
    GameLayer* m_layer = nullptr;   // owner; not owned
    std::vector<AreaInfo> m_areas;  // not yet reached, map order
};

} // namespace Zephra
