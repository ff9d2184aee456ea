#pragma once
// engine::Value: the dynamic value of property lists (and anything else that
// reads loosely typed data).
//
// Kinds: null, bool, integer (64-bit), real (double), string, date, data,
// ValueVector and ValueMap. A date holds its ISO 8601 text
// ("YYYY-MM-DDTHH:MM:SSZ", always UTC); data holds raw bytes.
//
// Reading is forgiving, as game code expects from loosely typed files:
// asInt()/asFloat() convert between numbers, read bools as 0/1 and parse
// strings (0 when nothing parses); asBool() is true for non-zero numbers and
// for strings other than "", "0" and "false"; asString() formats numbers
// (shortest text that reads back as the same double) and bools ("true"/
// "false"). asValueVector()/asValueMap()/asData() of another kind return an
// empty container.
//
// ValueMap keeps its keys in insertion order (so tools can print a file in
// its own order) and looks keys up through a hash index.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Value;
class ValueMap;
using ValueVector = std::vector<Value>;
using ValueData = std::vector<unsigned char>;

class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Date, Data, Vector, Map };

    Value() = default;
    explicit Value(bool v);
    // Every built-in integer type has its own constructor, so no call is
    // ambiguous whichever type int64_t is on the platform.
    explicit Value(int v);
    explicit Value(unsigned v);
    explicit Value(long v);
    explicit Value(long long v);
    // Above INT64_MAX the value is kept as an unsigned integer (property
    // lists allow up to 2^64 - 1); below it these are plain integers.
    explicit Value(unsigned long v);
    explicit Value(unsigned long long v);
    explicit Value(double v);
    explicit Value(float v);
    explicit Value(const char* v);
    explicit Value(std::string v);
    explicit Value(ValueData v);
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);
    static Value makeDate(std::string isoText);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }

    bool asBool() const;
    int asInt() const;
    // An unsigned integer above INT64_MAX reads as INT64_MAX here.
    std::int64_t asInt64() const;
    // True only for an integer above INT64_MAX; asUInt64() gives it exactly
    // (and any other non-negative integer as itself, a negative one as 0).
    bool isLargeUnsigned() const { return m_type == Type::Integer && m_largeUnsigned; }
    std::uint64_t asUInt64() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;
    const ValueData& asData() const;
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    // Mutable access; turns a value of another kind into an empty container.
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    // JSON text of this value: maps in key order, dates as their ISO text,
    // data as base64, reals in the shortest form that reads back exactly
    // (always with a "." or an exponent; NaN and Infinity as those words,
    // the usual JSON extension). indent < 0 prints on one line.
    std::string toJson(int indent = 2) const;

private:
    void reset();
    void copyFrom(const Value& other);

    Type m_type = Type::Null;
    bool m_bool = false;
    std::int64_t m_int = 0;
    bool m_largeUnsigned = false;        // m_int holds the bits of a value above INT64_MAX
    double m_real = 0.0;
    std::string m_string;                // String and Date
    std::unique_ptr<ValueData> m_data;
    std::unique_ptr<ValueVector> m_vector;
    std::unique_ptr<ValueMap> m_map;
};

class ValueMap {
public:
    using Item = std::pair<std::string, Value>;
    using const_iterator = std::vector<Item>::const_iterator;
    using iterator = std::vector<Item>::iterator;

    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    bool contains(const std::string& key) const { return m_index.count(key) != 0; }

    const_iterator find(const std::string& key) const;
    iterator find(const std::string& key);
    // Throws std::out_of_range for a missing key.
    const Value& at(const std::string& key) const;
    // The stored value, or a null Value when the key is missing.
    const Value& get(const std::string& key) const;
    // Inserts a null value at the end when missing.
    Value& operator[](const std::string& key);
    // Replaces an existing key's value in place, else appends.
    void set(const std::string& key, Value value);
    bool erase(const std::string& key);
    void clear();

    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }
    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }

    // Same keys in the same order with equal values.
    bool operator==(const ValueMap& other) const { return m_items == other.m_items; }

private:
    std::vector<Item> m_items;
    std::unordered_map<std::string, std::size_t> m_index;
};

// Quotes and escapes text as a JSON string (UTF-8 passes through; control
// characters become \n, \t, ... or \u00XX).
std::string jsonQuote(const std::string& text);
std::string base64Encode(const ValueData& bytes);
// Standard alphabet with "=" padding; whitespace is skipped. False on any
// other character, misplaced padding or a truncated group.
bool base64Decode(const std::string& text, ValueData* out);
// Shortest decimal text that reads back as exactly `v`, with a "." or an
// exponent so it never reads as an integer ("1.0", "0.1", "1e+16", "1.5e-05").
std::string formatReal(double v);

} // namespace engine
