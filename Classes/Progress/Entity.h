#pragma once
// CEntity<Property, Derived>: a fixed set of properties, each a slot (byte
// offset, width, derived flag) in a zeroed value block, given by
// PropertySlots<Property>.
//
// Set<T> refuses an id past the table or a slot whose width is not
// sizeof(T). Otherwise it stores the value and, unless loading, posts
// "event_property_change" with the id (observers run inside the post and
// see the new value) and, for a slot that is not derived, calls saveData.
// A value equal to the old one is still announced and saved.
#include <cstddef>
#include <cstring>

#include "Classes/Progress/IEntity.h"
#include "Classes/Progress/PropertyChangeEvent.h"
#include "engine/scene/NotificationCenter.h"

namespace Zephra {

// Specialised per property enumeration: kCount, kBlockSize and
// _slots[kCount][3] = {offset, width, derived}.
template <typename Property>
struct PropertySlots;

template <typename Property, typename Derived>
class CEntity : public IEntity {
public:
    using Slots = PropertySlots<Property>;

    int GetInt(unsigned id) override { return get<int>(id); }
    bool SetInt(unsigned id, const int& value) override { return Set<int>(id, value); }
    unsigned short GetUShort(unsigned id) override { return get<unsigned short>(id); }
    bool SetUShort(unsigned id, const unsigned short& value) override { return Set<unsigned short>(id, value); }
    unsigned char GetByte(unsigned id) override { return get<unsigned char>(id); }
    bool SetByte(unsigned id, const unsigned char& value) override { return Set<unsigned char>(id, value); }

    // Set<int>(id, GetInt(id) + delta); not clamped (callers check prices),
    // and wrapping instead of overflowing.
    bool AddInt(unsigned id, const int& delta)
    {
        const unsigned sum = static_cast<unsigned>(GetInt(id)) + static_cast<unsigned>(delta);
        return Set<int>(id, static_cast<int>(sum));
    }

    virtual void loadData() = 0;
    virtual void saveData(unsigned id) = 0;

protected:
    CEntity() = default;
    ~CEntity() = default;

    template <typename T>
    bool Set(unsigned id, const T& value)
    {
        if (!fits<T>(id)) return false;
        std::memcpy(m_block + Slots::_slots[id][0], &value, sizeof(T));
        if (m_loading) return true;
        CPropertyChangeEvent event(static_cast<int>(id));
        engine::NotificationCenter::getInstance()->postNotification(kEventPropertyChange, &event);
        if (Slots::_slots[id][2] == 0) saveData(id);
        return true;
    }

    bool m_loading = false;

private:
    template <typename T>
    static bool fits(unsigned id)
    {
        return id < Slots::kCount && Slots::_slots[id][1] == static_cast<int>(sizeof(T));
    }

    template <typename T>
    T get(unsigned id) const
    {
        if (!fits<T>(id)) return T{};
        T value;
        std::memcpy(&value, m_block + Slots::_slots[id][0], sizeof(T));
        return value;
    }

    unsigned char m_block[Slots::kBlockSize] = {};
};

} // namespace Zephra
