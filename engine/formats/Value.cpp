/*
 * Stores one loosely typed value as a type tag plus a field for each kind of payload, and converts
 * it on reading instead of failing. Binary data, vectors and maps sit behind owning pointers, and
 * tag and pointer must agree: the accessors dereference the pointer as soon as the tag matches.
 * Copies are deep, and a moved-from value becomes null so that this agreement holds. Maps pair an
 * ordered item list with a hash index of positions, and insertions and removals have to update
 * both. JSON output walks the tree recursively, using the quoting, base64 and real-formatting
 * helpers below.
 */
#include "engine/formats/Value.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace engine {
namespace {

const ValueData& emptyData()
{
    static const ValueData d;
    return d;
}
const ValueVector& emptyVector()
{
    static const ValueVector v;
    return v;
}
const ValueMap& emptyMap()
{
    static const ValueMap m;
    return m;
}
const Value& nullValue()
{
    static const Value v;
    return v;
}

std::int64_t parseInt(const std::string& s)
{
    const char* p = s.c_str();
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(p, &end, 10);
    if (end == p) return 0;
    // strtoll stops at a point or an exponent, so such text is read again as a real and truncated:
    // "12.9" gives 12, and "1e3" gives 1000 where the integer pass alone would give 1. Other
    // trailing text is dropped, so "42px" gives 42.
    if (*end == '.' || *end == 'e' || *end == 'E') return static_cast<std::int64_t>(std::strtod(p, nullptr));
    return static_cast<std::int64_t>(v);
}

void appendIndent(std::string& out, int indent, int depth)
{
    if (indent < 0) return;
    out += '\n';
    out.append(static_cast<std::size_t>(indent * depth), ' ');
}

// Appends to one shared string while recursing. Children go at depth + 1 and the closing bracket
// at depth, so with indent 2 an item of the outermost vector gets two spaces and the final "]"
// none.
void writeJson(const Value& v, int indent, int depth, std::string& out)
{
    switch (v.getType()) {
    case Value::Type::Null: out += "null"; return;
    case Value::Type::Bool: out += v.asBool() ? "true" : "false"; return;
    // Goes through asString() because asInt64() would cut integers above INT64_MAX down to that
    // limit.
    case Value::Type::Integer: out += v.asString(); return;
    case Value::Type::Real: out += formatReal(v.asDouble()); return;
    case Value::Type::String:
    case Value::Type::Date: out += jsonQuote(v.asString()); return;
    case Value::Type::Data: out += jsonQuote(base64Encode(v.asData())); return;
    case Value::Type::Vector: {
        const ValueVector& items = v.asValueVector();
        if (items.empty()) {
            out += "[]";
            return;
        }
        out += '[';
        for (std::size_t i = 0; i < items.size(); ++i) {
            // On one line appendIndent() adds nothing, so the separator brings its own space;
            // otherwise a line break follows the comma.
            if (i) out += indent < 0 ? ", " : ",";
            appendIndent(out, indent, depth + 1);
            writeJson(items[i], indent, depth + 1, out);
        }
        appendIndent(out, indent, depth);
        out += ']';
        return;
    }
    case Value::Type::Map: {
        const ValueMap& map = v.asValueMap();
        if (map.empty()) {
            out += "{}";
            return;
        }
        out += '{';
        bool first = true;
        for (const auto& item : map) {
            if (!first) out += indent < 0 ? ", " : ",";
            first = false;
            appendIndent(out, indent, depth + 1);
            out += jsonQuote(item.first);
            out += ": ";
            writeJson(item.second, indent, depth + 1, out);
        }
        appendIndent(out, indent, depth);
        out += '}';
        return;
    }
    }
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int base64Index(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

Value::Value(bool v) : m_type(Type::Bool), m_bool(v) {}
Value::Value(int v) : m_type(Type::Integer), m_int(v) {}
Value::Value(unsigned v) : m_type(Type::Integer), m_int(v) {}
Value::Value(long v) : m_type(Type::Integer), m_int(v) {}
Value::Value(long long v) : m_type(Type::Integer), m_int(v) {}
Value::Value(unsigned long v) : Value(static_cast<unsigned long long>(v)) {}
// Keeps the 64 bits unchanged in the signed field and flags those that would read as negative:
// 2^64 - 1 is stored as -1 with m_largeUnsigned set. Code that reads m_int directly has to check
// the flag first.
Value::Value(unsigned long long v)
    : m_type(Type::Integer), m_int(static_cast<std::int64_t>(v)), m_largeUnsigned(v > static_cast<unsigned long long>(INT64_MAX))
{
}
Value::Value(double v) : m_type(Type::Real), m_real(v) {}
Value::Value(float v) : m_type(Type::Real), m_real(static_cast<double>(v)) {}
Value::Value(const char* v) : m_type(Type::String), m_string(v ? v : "") {}
Value::Value(std::string v) : m_type(Type::String), m_string(std::move(v)) {}
Value::Value(ValueData v) : m_type(Type::Data), m_data(new ValueData(std::move(v))) {}
Value::Value(ValueVector v) : m_type(Type::Vector), m_vector(new ValueVector(std::move(v))) {}
Value::Value(ValueMap v) : m_type(Type::Map), m_map(new ValueMap(std::move(v))) {}

Value Value::makeDate(std::string isoText)
{
    Value v(std::move(isoText));
    v.m_type = Type::Date;
    return v;
}

Value::Value(const Value& other)
{
    copyFrom(other);
}

// Being noexcept lets std::vector move its values instead of deep-copying them when it grows. The
// source becomes Null because its pointers are now empty, and an accessor would dereference them
// if the old tag stayed.
Value::Value(Value&& other) noexcept
    : m_type(other.m_type)
    , m_bool(other.m_bool)
    , m_int(other.m_int)
    , m_largeUnsigned(other.m_largeUnsigned)
    , m_real(other.m_real)
    , m_string(std::move(other.m_string))
    , m_data(std::move(other.m_data))
    , m_vector(std::move(other.m_vector))
    , m_map(std::move(other.m_map))
{
    other.m_type = Type::Null;
}

Value& Value::operator=(const Value& other)
{
    if (this != &other) {
        // Copying first keeps `other` readable even when it lies inside this value's own tree, as
        // when a map is assigned one of its entries. It also leaves this value unchanged if an
        // allocation throws.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept
{
    if (this != &other) {
        m_type = other.m_type;
        m_bool = other.m_bool;
        m_int = other.m_int;
        m_largeUnsigned = other.m_largeUnsigned;
        m_real = other.m_real;
        m_string = std::move(other.m_string);
        m_data = std::move(other.m_data);
        m_vector = std::move(other.m_vector);
        m_map = std::move(other.m_map);
        other.m_type = Type::Null;
    }
    return *this;
}

Value::~Value() = default;

void Value::reset()
{
    m_type = Type::Null;
    m_bool = false;
    m_int = 0;
    m_largeUnsigned = false;
    m_real = 0.0;
    m_string.clear();
    m_data.reset();
    m_vector.reset();
    m_map.reset();
}

// Expects a freshly constructed target: pointers that `other` lacks are left alone, not cleared.
// Copying a vector or map copies its elements through this same path, so the whole tree is
// duplicated.
void Value::copyFrom(const Value& other)
{
    m_type = other.m_type;
    m_bool = other.m_bool;
    m_int = other.m_int;
    m_largeUnsigned = other.m_largeUnsigned;
    m_real = other.m_real;
    m_string = other.m_string;
    if (other.m_data) m_data.reset(new ValueData(*other.m_data));
    if (other.m_vector) m_vector.reset(new ValueVector(*other.m_vector));
    if (other.m_map) m_map.reset(new ValueMap(*other.m_map));
}

bool Value::asBool() const
{
    switch (m_type) {
    case Type::Bool: return m_bool;
    case Type::Integer: return m_int != 0;
    case Type::Real: return m_real != 0.0;
    case Type::String: return !m_string.empty() && m_string != "0" && m_string != "false";
    default: return false;
    }
}

int Value::asInt() const
{
    return static_cast<int>(asInt64());
}

std::uint64_t Value::asUInt64() const
{
    if (isLargeUnsigned()) return static_cast<std::uint64_t>(m_int);
    const std::int64_t v = asInt64();
    return v < 0 ? 0 : static_cast<std::uint64_t>(v);
}

std::int64_t Value::asInt64() const
{
    switch (m_type) {
    case Type::Bool: return m_bool ? 1 : 0;
    case Type::Integer: return m_largeUnsigned ? INT64_MAX : m_int;
    case Type::Real:
        if (!std::isfinite(m_real)) return 0;
        // The limit sits a little below 2^63 (about 9.223e18), so the cast below stays within the
        // int64 range; outside it the cast would be undefined. Smaller reals truncate towards
        // zero: -2.9 gives -2.
        if (m_real >= 9.2e18 || m_real <= -9.2e18) return m_real > 0 ? INT64_MAX : INT64_MIN;
        return static_cast<std::int64_t>(m_real);
    case Type::String: return parseInt(m_string);
    default: return 0;
    }
}

float Value::asFloat() const
{
    return static_cast<float>(asDouble());
}

double Value::asDouble() const
{
    switch (m_type) {
    case Type::Bool: return m_bool ? 1.0 : 0.0;
    case Type::Integer:
        // The flagged bits are turned back to unsigned first; otherwise 2^64 - 1 would come out as
        // -1.0.
        return m_largeUnsigned ? static_cast<double>(static_cast<std::uint64_t>(m_int)) : static_cast<double>(m_int);
    case Type::Real: return m_real;
    case Type::String: return std::strtod(m_string.c_str(), nullptr);
    default: return 0.0;
    }
}

std::string Value::asString() const
{
    switch (m_type) {
    case Type::Bool: return m_bool ? "true" : "false";
    case Type::Integer:
        return m_largeUnsigned ? std::to_string(static_cast<std::uint64_t>(m_int)) : std::to_string(m_int);
    case Type::Real: return formatReal(m_real);
    case Type::String:
    case Type::Date: return m_string;
    default: return {};
    }
}

const ValueData& Value::asData() const
{
    return m_type == Type::Data ? *m_data : emptyData();
}

const ValueVector& Value::asValueVector() const
{
    return m_type == Type::Vector ? *m_vector : emptyVector();
}

const ValueMap& Value::asValueMap() const
{
    return m_type == Type::Map ? *m_map : emptyMap();
}

// Overload resolution picks this version for a non-const Value even when the caller only wants to
// read, and a value of another kind then loses its content. Read through a const reference to get
// the empty fallback instead. The same holds for the map version.
ValueVector& Value::asValueVector()
{
    if (m_type != Type::Vector) {
        reset();
        m_type = Type::Vector;
        m_vector.reset(new ValueVector());
    }
    return *m_vector;
}

ValueMap& Value::asValueMap()
{
    if (m_type != Type::Map) {
        reset();
        m_type = Type::Map;
        m_map.reset(new ValueMap());
    }
    return *m_map;
}

bool Value::operator==(const Value& other) const
{
    if (m_type != other.m_type) return false;
    switch (m_type) {
    case Type::Null: return true;
    case Type::Bool: return m_bool == other.m_bool;
    case Type::Integer: return m_int == other.m_int && m_largeUnsigned == other.m_largeUnsigned;
    // NaN is unequal to itself, so it is matched explicitly; a copy of a value that holds NaN thus
    // equals its source.
    case Type::Real: return m_real == other.m_real || (std::isnan(m_real) && std::isnan(other.m_real));
    case Type::String:
    case Type::Date: return m_string == other.m_string;
    case Type::Data: return *m_data == *other.m_data;
    case Type::Vector: return *m_vector == *other.m_vector;
    case Type::Map: return *m_map == *other.m_map;
    }
    return false;
}

std::string Value::toJson(int indent) const
{
    std::string out;
    writeJson(*this, indent, 0, out);
    return out;
}

ValueMap::const_iterator ValueMap::find(const std::string& key) const
{
    const auto it = m_index.find(key);
    return it == m_index.end() ? m_items.end() : m_items.begin() + static_cast<std::ptrdiff_t>(it->second);
}

// The iterator also exposes the key, but only the value may be changed through it: m_index holds
// its own copy of the key and would not follow.
ValueMap::iterator ValueMap::find(const std::string& key)
{
    const auto it = m_index.find(key);
    return it == m_index.end() ? m_items.end() : m_items.begin() + static_cast<std::ptrdiff_t>(it->second);
}

const Value& ValueMap::at(const std::string& key) const
{
    const auto it = m_index.find(key);
    if (it == m_index.end()) throw std::out_of_range("ValueMap has no key '" + key + "'");
    return m_items[it->second].second;
}

const Value& ValueMap::get(const std::string& key) const
{
    const auto it = m_index.find(key);
    return it == m_index.end() ? nullValue() : m_items[it->second].second;
}

// The reference lasts only until items are next added or removed, since either may move the
// elements of m_items.
Value& ValueMap::operator[](const std::string& key)
{
    const auto it = m_index.find(key);
    if (it != m_index.end()) return m_items[it->second].second;
    m_index.emplace(key, m_items.size());
    m_items.emplace_back(key, Value());
    return m_items.back().second;
}

// Taking the value as its own object keeps it valid when it came from this same map, since adding
// the key may reallocate m_items.
void ValueMap::set(const std::string& key, Value value)
{
    (*this)[key] = std::move(value);
}

bool ValueMap::erase(const std::string& key)
{
    const auto it = m_index.find(key);
    if (it == m_index.end()) return false;
    const std::size_t pos = it->second;
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(pos));
    m_index.erase(it);
    // Later items moved down by one, so their positions follow: erasing position 1 of 3 turns 2
    // into 1. This makes erasing linear in the size of the map, unlike lookup.
    for (auto& entry : m_index) {
        if (entry.second > pos) --entry.second;
    }
    return true;
}

void ValueMap::clear()
{
    m_items.clear();
    m_index.clear();
}

std::string jsonQuote(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char ch : text) {
        // As a signed char, UTF-8 bytes from 0x80 up would be negative and fall under the
        // control-character test below.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += ch;
            }
        }
    }
    out += '"';
    return out;
}

std::string base64Encode(const ValueData& bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned n = (unsigned(bytes[i]) << 16) | (unsigned(bytes[i + 1]) << 8) | bytes[i + 2];
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += kBase64[(n >> 6) & 63];
        out += kBase64[n & 63];
    }
    const std::size_t rest = bytes.size() - i;
    // One leftover byte gives two characters and "==", two give three and "=". The byte 0x4D
    // becomes sextets 19 and 16, so "TQ==".
    if (rest) {
        unsigned n = unsigned(bytes[i]) << 16;
        if (rest == 2) n |= unsigned(bytes[i + 1]) << 8;
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += rest == 2 ? kBase64[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// On failure `out` may already hold the groups decoded so far, so use it only after true. Empty
// text is valid and gives no bytes.
bool base64Decode(const std::string& text, ValueData* out)
{
    out->clear();
    unsigned group = 0;
    int count = 0;   // sextets in the current group
    int padding = 0; // "=" seen; only more "=" and whitespace may follow
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        if (c == '=') {
            // Padding needs at least two sextets before it, as one sextet cannot fill a byte, and
            // it may only complete the group to four.
            if (count < 2 || count + padding >= 4) return false;
            ++padding;
            continue;
        }
        const int idx = base64Index(c);
        if (idx < 0 || padding) return false;
        group = (group << 6) | static_cast<unsigned>(idx);
        if (++count == 4) {
            out->push_back(static_cast<unsigned char>(group >> 16));
            out->push_back(static_cast<unsigned char>(group >> 8));
            out->push_back(static_cast<unsigned char>(group));
            group = 0;
            count = 0;
        }
    }
    if (count == 0) return padding == 0;
    if (count == 1 || count + padding != 4) return false;
    // Two sextets are 12 bits, the low 4 of them filler: "TQ==" gives 19 * 64 + 16 = 1232, and
    // 1232 >> 4 = 77, or 0x4D. Three sextets are 18 bits: two bytes and 2 filler bits.
    if (count == 2) {
        out->push_back(static_cast<unsigned char>(group >> 4));
    } else {
        out->push_back(static_cast<unsigned char>(group >> 10));
        out->push_back(static_cast<unsigned char>(group >> 2));
    }
    return true;
}

std::string formatReal(double v)
{
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0.0) return std::signbit(v) ? "-0.0" : "0.0";
    // Shortest digit string that reads back exactly, as d.ddddde[+-]x.
    char buf[40];
    // 17 significant digits are enough to restore any finite double, so the loop leaves a text
    // that reads back as `v` even when no shorter one does. Starting from one digit also keeps
    // trailing zeros out of the mantissa.
    int precision = 1;
    for (; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    std::string text(buf);
    const std::size_t ePos = text.find('e');
    const int exponent = std::atoi(text.c_str() + ePos + 1);
    std::string mantissa = text.substr(0, ePos);
    const bool negative = mantissa[0] == '-';
    if (negative) mantissa.erase(0, 1);
    std::string digits;
    for (const char c : mantissa) {
        if (c != '.') digits += c;
    }
    std::string out = negative ? "-" : "";
    // Examples: 0.1 has digits "1" and exponent -1, so no zeros go between "0." and "1". 1500 has
    // "15" and exponent 3, so two zeros fill its four integer digits, giving "1500.0". 12.5 has
    // "125" and exponent 1, which puts the point after two digits.
    if (exponent >= -4 && exponent < 16) {
        // Plain notation with at least one digit after the point.
        if (exponent < 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= intDigits) {
                out += digits;
                out.append(intDigits - digits.size(), '0');
                out += ".0";
            } else {
                out += digits.substr(0, intDigits);
                out += '.';
                out += digits.substr(intDigits);
            }
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    char expBuf[16];
    std::snprintf(expBuf, sizeof expBuf, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    out += expBuf;
    return out;
}

} // namespace engine
