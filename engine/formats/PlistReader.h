#pragma once
// Reader of XML property lists into engine::Value.
//
// The document must be <plist> holding exactly one value; values are
// <dict> (<key> then a value, repeated), <array>, <string>, <integer>
// (decimal with optional sign, or 0x hex; 64-bit signed, or unsigned up to
// 2^64 - 1 as property lists allow), <real> (decimal or
// exponent form, "inf"/"nan" as well), <true/>, <false/>, <date>
// ("YYYY-MM-DDTHH:MM:SSZ", checked field by field) and <data> (base64,
// whitespace allowed). Maps keep the file's key order.
//
// Reading is strict: an unknown element, a key without a value or a value
// without a key, a duplicate key, text where no text belongs, an unparsable
// number, date or base64 block and any XML error make the read fail with
// getError() = "<file>:<line>: <cause>" (getErrorLine() the line). Nothing
// of a failed read is returned.
//
// Files are read through FileUtils (search paths and the file listener
// apply).
#include <cstddef>
#include <string>

#include "engine/formats/Value.h"

namespace engine {

class PlistReader {
public:
    bool readFile(const std::string& fileName, Value* out);
    bool readData(const char* data, std::size_t size, const std::string& sourceName, Value* out);
    bool readString(const std::string& xml, const std::string& sourceName, Value* out)
    {
        return readData(xml.data(), xml.size(), sourceName, out);
    }

    const std::string& getError() const { return m_error; }
    int getErrorLine() const { return m_errorLine; }

private:
    std::string m_error;
    int m_errorLine = 0;
};

// Convenience for loaders: the root dictionary of a property-list file, or an
// empty map after logging the reader's error (also when the root is not a
// dictionary).
ValueMap readValueMapFromFile(const std::string& fileName);

} // namespace engine
