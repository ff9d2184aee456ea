#pragma once
// Standard base64 (RFC 4648 alphabet, "=" padding), as written in tile-map
// layer data and property-list <data> elements.
//
// Decoding skips ASCII whitespace anywhere (editors wrap and indent long
// runs) and is otherwise strict: any other character outside the alphabet,
// padding anywhere but at the end, or a length that does not end on a whole
// group gives no value. Missing padding is accepted when the remaining
// characters still form whole bytes ("QQ" decodes like "QQ==").
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

std::optional<std::vector<unsigned char>> base64Decode(const std::string& text);
std::string base64Encode(const unsigned char* data, std::size_t size);

} // namespace engine
