/*
 * Converts between key codes and their script names by searching one table in either direction.
 */
#include "engine/scene/KeyEvent.h"

namespace engine {

namespace {

struct NamedKey {
    KeyCode key;
    const char* name;
};

// Both lookups depend on this table, so a new KeyCode needs a row here; without one, keyName()
// answers "unknown" and keyFromName() can never produce it. KeyCode::Unknown has no row, so
// "unknown" does not convert back.
constexpr NamedKey kNames[] = {
    {KeyCode::Left, "left"},         {KeyCode::Right, "right"},       {KeyCode::Up, "up"},
    {KeyCode::Down, "down"},         {KeyCode::W, "w"},               {KeyCode::A, "a"},
    {KeyCode::S, "s"},               {KeyCode::D, "d"},               {KeyCode::Space, "space"},
    {KeyCode::Shift, "shift"},       {KeyCode::X, "x"},               {KeyCode::P, "p"},
    {KeyCode::Escape, "escape"},     {KeyCode::Enter, "enter"},       {KeyCode::PadLeft, "pad_left"},
    {KeyCode::PadRight, "pad_right"}, {KeyCode::PadUp, "pad_up"},     {KeyCode::PadDown, "pad_down"},
    {KeyCode::PadA, "pad_a"},        {KeyCode::PadB, "pad_b"},        {KeyCode::PadStart, "pad_start"},
    {KeyCode::StickX, "stick_x"},    {KeyCode::StickY, "stick_y"},
};

} // namespace

const char* keyName(KeyCode key)
{
    for (const NamedKey& named : kNames) {
        if (named.key == key) return named.name;
    }
    return "unknown";
}

bool keyFromName(const std::string& name, KeyCode& key)
{
    for (const NamedKey& named : kNames) {
        // The match is exact and case-sensitive: "pad_a" gives PadA, "Pad_A" matches nothing.
        if (name == named.name) {
            key = named.key;
            return true;
        }
    }
    return false;
}

} // namespace engine
