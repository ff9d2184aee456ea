/*
 * Turns an XML property list into a Value tree. readFile() loads the bytes for readData(), which
 * runs a SaxParser with a PlistBuilder as its delegate. The builder keeps the open containers on a
 * stack and moves each finished value into its parent, until the closing plist tag yields the
 * result. Violations of the format are thrown from the callbacks and turned into an error message
 * and line by readData(). The caller's output is written only on success.
 */
#include "engine/formats/PlistReader.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/formats/SaxParser.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// Carries only the line and the cause; readData() puts the source name in front.
struct PlistError {
    int line;
    std::string cause;
};

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string trimmed(const std::string& s)
{
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && isSpace(s[b])) ++b;
    while (e > b && isSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

bool isBlank(const std::string& s)
{
    for (const char c : s) {
        if (!isSpace(c)) return false;
    }
    return true;
}

// A property-list integer: 64-bit signed, or unsigned up to 2^64 - 1.
bool parseInteger(const std::string& raw, Value* out)
{
    const std::string s = trimmed(raw);
    std::size_t i = 0;
    bool negative = false;
    // The index moves past either sign, but only '-' sets the flag.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    int base = 10;
    // A lone "0" has no following character and stays decimal.
    if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Catches input with no digits at all, such as an empty string, "-" or "0x".
    if (i == s.size()) return false;
    // Accumulate the magnitude unsigned, then check the signed range.
    std::uint64_t magnitude = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        unsigned digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            return false;
        }
        // Tested before multiplying, so the sum cannot wrap. In base 10 with magnitude
        // 1844674407370955161, a digit of 5 passes and gives exactly 2^64 - 1, while a 6 is
        // refused.
        if (magnitude > (UINT64_MAX - digit) / static_cast<unsigned>(base)) return false;
        magnitude = magnitude * static_cast<unsigned>(base) + digit;
    }
    if (!negative) {
        *out = Value(static_cast<unsigned long long>(magnitude));
        return true;
    }
    // The negative side reaches one further than the positive, down to -2^63. Negation is done in
    // unsigned arithmetic, where it wraps without overflow, and the cast then gives the signed
    // value.
    if (magnitude > std::uint64_t(INT64_MAX) + 1) return false;
    *out = Value(static_cast<long long>(0 - magnitude));
    return true;
}

bool parseReal(const std::string& raw, double* out)
{
    const std::string s = trimmed(raw);
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    // strtod stops at the first character it cannot use, so "1.5x" leaves end short of the
    // string's end and fails.
    if (end != s.c_str() + s.size()) return false;
    // Overflow gives inf with ERANGE; underflow to a denormal or zero is fine.
    if (errno == ERANGE && (v > 1.0 || v < -1.0)) return false;
    *out = v;
    return true;
}

// Does no bounds check: the caller must make sure that pos + count lies within the string. The
// output is set only when every character is a digit.
bool digitsAt(const std::string& s, std::size_t pos, std::size_t count, int* out)
{
    int v = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    *out = v;
    return true;
}

// "YYYY-MM-DDTHH:MM:SSZ"
bool isValidDate(const std::string& s)
{
    // The length test comes first, since the fixed indexes here and in digitsAt() rely on it.
    if (s.size() != 20 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':' ||
        s[19] != 'Z') {
        return false;
    }
    int year, month, day, hour, minute, second;
    if (!digitsAt(s, 0, 4, &year) || !digitsAt(s, 5, 2, &month) || !digitsAt(s, 8, 2, &day) ||
        !digitsAt(s, 11, 2, &hour) || !digitsAt(s, 14, 2, &minute) || !digitsAt(s, 17, 2, &second)) {
        return false;
    }
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return false;
    // By this rule 2000 is a leap year and 1900 is not, so 1900-02-29 is refused.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int days = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    // The fields are read from digits alone and cannot be negative, so the time parts need only an
    // upper limit. A leap second of 60 is refused.
    return day >= 1 && day <= days && hour <= 23 && minute <= 59 && second <= 59;
}

// Containers and leaves are handled differently: plist, dict and array each get a Frame on the
// stack, while a leaf only collects text in the m_leaf members until its end tag. Structure is
// checked when an element starts, and a leaf's content when it ends.
class PlistBuilder : public SaxDelegate {
public:
    explicit PlistBuilder(const SaxParser& parser) : m_parser(parser) {}

    void startElement(const std::string& name, const SaxAttributes&) override
    {
        if (m_inLeaf) fail("element <" + name + "> inside <" + m_leafName + ">");
        if (m_stack.empty()) {
            if (name != "plist") fail("the root element must be <plist>, not <" + name + ">");
            m_stack.push_back(Frame{Frame::Plist, Value(), std::string(), false, false});
            return;
        }
        // This reference is good only until the push_back calls below, which may reallocate the
        // stack.
        Frame& parent = m_stack.back();
        if (name == "key") {
            if (parent.kind != Frame::Dict) fail("<key> outside a <dict>");
            if (parent.hasKey) fail("key '" + parent.key + "' has no value");
            beginLeaf(name);
            return;
        }
        if (parent.kind == Frame::Plist && parent.hasRoot) fail("<plist> holds more than one value");
        // The key is required before the value starts, which is why add() can use it without
        // checking.
        if (parent.kind == Frame::Dict && !parent.hasKey) fail("<" + name + "> in a <dict> without a <key>");
        if (name == "dict") {
            // The new container stays on the stack and joins its parent only at its end tag; until
            // then the parent's key remains pending.
            m_stack.push_back(Frame{Frame::Dict, Value(ValueMap()), std::string(), false, false});
        } else if (name == "array") {
            m_stack.push_back(Frame{Frame::Array, Value(ValueVector()), std::string(), false, false});
        } else if (name == "string" || name == "integer" || name == "real" || name == "true" ||
                   name == "false" || name == "date" || name == "data") {
            beginLeaf(name);
        } else {
            fail("unknown element <" + name + ">");
        }
    }

    void endElement(const std::string& name) override
    {
        // No element may open inside a leaf, so this end tag must be the leaf's own.
        if (m_inLeaf) {
            m_inLeaf = false;
            finishLeaf(name);
            return;
        }
        // The frame is taken off first because add() writes to the top of the stack, which must by
        // then be the parent.
        Frame frame = std::move(m_stack.back());
        m_stack.pop_back();
        if (frame.kind == Frame::Plist) {
            if (!frame.hasRoot) fail("<plist> holds no value");
            m_result = std::move(frame.value);
            m_done = true;
            return;
        }
        // Catches a dict that closes right after a <key>.
        if (frame.kind == Frame::Dict && frame.hasKey) fail("key '" + frame.key + "' has no value");
        add(std::move(frame.value));
    }

    void text(const std::string& text) override
    {
        if (m_inLeaf) {
            // A SAX parser may deliver one run of text in several calls, so the pieces are joined.
            m_leafText += text;
        } else if (!isBlank(text)) {
            std::string where = m_stack.empty() ? "outside <plist>" : "in <" + frameName(m_stack.back()) + ">";
            fail("unexpected text " + where);
        }
    }

    bool done() const { return m_done; }
    // Moves the value out, so call it once, after done() is true.
    Value takeResult() { return std::move(m_result); }

private:
    struct Frame {
        enum Kind { Plist, Dict, Array } kind;
        Value value;
        std::string key; // Dict: the key waiting for its value
        // Kept apart from the key text because an empty <key> is accepted, so an empty string
        // cannot mean "none".
        bool hasKey;
        bool hasRoot;    // Plist: its one value has been read
    };

    static std::string frameName(const Frame& f)
    {
        return f.kind == Frame::Plist ? "plist" : f.kind == Frame::Dict ? "dict" : "array";
    }

    [[noreturn]] void fail(const std::string& cause) const { throw PlistError{m_parser.getCurrentLine(), cause}; }
    // A leaf is checked at its end tag, when the parser may be many lines further on, so the error
    // names the line where the leaf began.
    [[noreturn]] void failLeaf(const std::string& cause) const { throw PlistError{m_leafLine, cause}; }

    void beginLeaf(const std::string& name)
    {
        m_inLeaf = true;
        m_leafName = name;
        m_leafText.clear();
        m_leafLine = m_parser.getCurrentLine();
    }

    void finishLeaf(const std::string& name)
    {
        if (name == "key") {
            Frame& dict = m_stack.back();
            // Keys are compared and stored exactly as written, spaces included, and a repeat is
            // refused before its value is read.
            if (dict.value.asValueMap().contains(m_leafText)) failLeaf("duplicate key '" + m_leafText + "'");
            dict.key = m_leafText;
            dict.hasKey = true;
        } else if (name == "string") {
            // Strings keep their surrounding whitespace, unlike integers, reals and dates, which
            // are trimmed.
            add(Value(m_leafText));
        } else if (name == "integer") {
            Value v;
            if (!parseInteger(m_leafText, &v)) {
                failLeaf("bad <integer> '" + m_leafText + "' (64-bit signed, or unsigned up to 2^64-1)");
            }
            add(std::move(v));
        } else if (name == "real") {
            double v = 0.0;
            if (!parseReal(m_leafText, &v)) failLeaf("bad <real> '" + m_leafText + "'");
            add(Value(v));
        } else if (name == "true" || name == "false") {
            // Whitespace between the tags is tolerated.
            if (!isBlank(m_leafText)) failLeaf("<" + name + "/> must be empty");
            add(Value(name == "true"));
        } else if (name == "date") {
            const std::string text = trimmed(m_leafText);
            if (!isValidDate(text)) failLeaf("bad <date> '" + m_leafText + "' (expected YYYY-MM-DDTHH:MM:SSZ)");
            add(Value::makeDate(text));
        } else if (name == "data") {
            ValueData bytes;
            if (!base64Decode(m_leafText, &bytes)) failLeaf("bad base64 in <data>");
            add(Value(std::move(bytes)));
        }
    }

    // Puts a finished value into the container on top of the stack. It makes no checks of its own,
    // since startElement() has already ensured that a dict has its key and that a plist holds no
    // value yet.
    void add(Value v)
    {
        Frame& parent = m_stack.back();
        switch (parent.kind) {
        case Frame::Plist:
            parent.value = std::move(v);
            parent.hasRoot = true;
            break;
        case Frame::Dict:
            parent.value.asValueMap().set(parent.key, std::move(v));
            // Using up the key makes the dict expect another <key> before its next value.
            parent.hasKey = false;
            break;
        case Frame::Array: parent.value.asValueVector().push_back(std::move(v)); break;
        }
    }

    const SaxParser& m_parser;
    std::vector<Frame> m_stack;
    bool m_inLeaf = false;
    std::string m_leafName;
    std::string m_leafText;
    int m_leafLine = 0;
    bool m_done = false;
    Value m_result;
};

} // namespace

bool PlistReader::readFile(const std::string& fileName, Value* out)
{
    std::vector<unsigned char> data;
    if (!FileUtils::getInstance()->readFileData(fileName, &data)) {
        m_error = fileName + ":0: cannot read the file";
        // No line applies when the file could not be read, so 0 is reported.
        m_errorLine = 0;
        return false;
    }
    return readData(reinterpret_cast<const char*>(data.data()), data.size(), fileName, out);
}

bool PlistReader::readData(const char* data, std::size_t size, const std::string& sourceName, Value* out)
{
    // Clears what an earlier call left, so one reader can be used again.
    m_error.clear();
    m_errorLine = 0;
    SaxParser parser;
    PlistBuilder builder(parser);
    parser.setDelegate(&builder);
    try {
        // Errors found by the parser itself come back as false; those raised by the builder arrive
        // as PlistError below.
        if (!parser.parseData(data, size, sourceName)) {
            m_error = parser.getError();
            m_errorLine = parser.getErrorLine();
            return false;
        }
    } catch (const PlistError& e) {
        m_errorLine = e.line;
        m_error = sourceName + ":" + std::to_string(e.line) + ": " + e.cause;
        return false;
    }
    if (!builder.done()) {
        // expat accepts a well-formed document only, so this is an empty one.
        m_error = sourceName + ":1: no property list";
        m_errorLine = 1;
        return false;
    }
    *out = builder.takeResult();
    return true;
}

ValueMap readValueMapFromFile(const std::string& fileName)
{
    PlistReader reader;
    Value root;
    if (!reader.readFile(fileName, &root)) {
        logAt(LogLevel::Error, "%s", reader.getError().c_str());
        // Failure also gives an empty map, so only the logged error tells it from an empty
        // dictionary.
        return {};
    }
    // The root may be any kind of value, so its type is checked before it is read as a map.
    if (root.getType() != Value::Type::Map) {
        logAt(LogLevel::Error, "%s: the root of the property list is not a dictionary", fileName.c_str());
        return {};
    }
    return root.asValueMap();
}

} // namespace engine
