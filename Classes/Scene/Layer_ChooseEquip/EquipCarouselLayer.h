#pragma once
// What the plane and wing-man screens share: a carousel over four plane-table
// positions T::kFirstPosition … T::kLastPosition with a live preview.
//
// - "onNextPlane" steps the position down, "onPastPlane" up, wrapping at the
//   ends; "onPlane1" … "onPlane4" jump to the last … the first position.
//   Every move goes through T::changePosition(position), already wrapped.
// - Touches: the screen takes every touch no menu took while
//   T::acceptsTouches(); a swipe (at least 50 across, starting above y 270)
//   to the right sends the preview off to the left and then steps down, one
//   to the left the other way. The next preview slides in from the side the
//   swipe came from (takeSwipe).
#include <initializer_list>
#include <string>

#include "Classes/Scene/BaseLayer.h"
#include "Classes/Scene/Layer_ChooseEquip/EquipPreview.h"
#include "Classes/Scene/Layer_ChooseEquip/EquipScreenSupport.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Touch.h"

namespace Zephra {

template <typename T>
class EquipCarouselLayer : public CBaseLayer<T> {
public:
    void onNextPlane(engine::Ref* /*sender*/) { moveTo(m_position - 1); }
    void onPastPlane(engine::Ref* /*sender*/) { moveTo(m_position + 1); }
    void onPlane1(engine::Ref* /*sender*/) { moveTo(T::kLastPosition); }
    void onPlane2(engine::Ref* /*sender*/) { moveTo(T::kLastPosition - 1); }
    void onPlane3(engine::Ref* /*sender*/) { moveTo(T::kLastPosition - 2); }
    void onPlane4(engine::Ref* /*sender*/) { moveTo(T::kLastPosition - 3); }

    bool onTouchBegan(engine::Touch* touch) override
    {
        if (!static_cast<T*>(this)->acceptsTouches()) return false;
        m_swipeStart = touch->getLocation();
        return true;
    }

    void onTouchEnded(engine::Touch* touch) override
    {
        m_swipeEnd = touch->getLocation();
        const int direction = swipeOf(m_swipeStart, m_swipeEnd);
        if (direction == 0) return;
        m_preview.leave(direction, [this, direction] {
            if (direction > 0) {
                onNextPlane(this);
            } else {
                onPastPlane(this);
            }
        });
    }

    engine::Node* getPreviewNode() const { return m_preview.getNode(); }
    bool isPreviewPaused() const { return m_preview.isPaused(); }
    engine::Sprite* getMarker(int index) const { return index >= 0 && index < 4 ? m_markers[index] : nullptr; }
    // The marker (0 … 3, as "m_xuanji1" … "m_xuanji4") of a position.
    static int markerOf(int position) { return T::kLastPosition - position; }

protected:
    ~EquipCarouselLayer() override
    {
        for (engine::Sprite*& marker : m_markers) {
            if (marker != nullptr) marker->release();
        }
    }

    // For onAssignMember: the four markers "m_xuanji1" … "m_xuanji4", and the
    // names the file may carry that the screen does not use.
    bool bindCarouselMember(const std::string& name, engine::Node* node,
                            std::initializer_list<const char*> unused)
    {
        static const char* const kMarkerNames[4] = {"m_xuanji1", "m_xuanji2", "m_xuanji3", "m_xuanji4"};
        for (int i = 0; i < 4; ++i) {
            if (name == kMarkerNames[i]) {
                return engine::bindMember<engine::Sprite>(node, m_markers[i], kMarkerNames[i], __FILE__, __func__,
                                                          __LINE__);
            }
        }
        for (const char* passive : unused) {
            if (name == passive) return true;
        }
        return false;
    }

    // The direction of the last swipe, once; 0 when the last touch was none.
    int takeSwipe()
    {
        const int direction = swipeOf(m_swipeStart, m_swipeEnd);
        m_swipeStart = m_swipeEnd = {};
        return direction;
    }

    int m_position = T::kLastPosition;
    EquipPreview m_preview;
    engine::Sprite* m_markers[4] = {};   // retained

private:
    void moveTo(int position)
    {
        if (position < T::kFirstPosition) position = T::kLastPosition;
        if (position > T::kLastPosition) position = T::kFirstPosition;
        static_cast<T*>(this)->changePosition(position);
    }

    engine::Vec2 m_swipeStart;
    engine::Vec2 m_swipeEnd;
};

} // namespace Zephra
