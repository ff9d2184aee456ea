#pragma once
// Payload of "event_property_change": the id of the hero property that
// changed. Built on the poster's stack for the duration of the post;
// observers read it and never keep it.
#include "engine/base/Ref.h"

namespace Zephra {

constexpr const char* kEventPropertyChange = "event_property_change";

class CPropertyChangeEvent : public engine::Ref {
public:
    explicit CPropertyChangeEvent(int id) : propertyId(id) {}
    int propertyId;
};

} // namespace Zephra
