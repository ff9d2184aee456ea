#pragma once
// The value of an attribute of a SAX element; "" when it is missing, which is
// how every XML file of the game reads an absent attribute.
#include <string>

#include "engine/formats/SaxParser.h"

namespace Zephra {

inline const std::string& saxAttribute(const engine::SaxAttributes& attributes, const char* key)
{
    static const std::string kEmpty;
    for (const auto& pair : attributes) {
        if (pair.first == key) return pair.second;
    }
    return kEmpty;
}

} // namespace Zephra
