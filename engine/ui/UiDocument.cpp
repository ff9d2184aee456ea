/*
 * Turns a UI file into a tree of elements whose attribute values are already converted and
 * checked. The parser's callbacks go to DocumentBuilder, which looks each attribute up in a table,
 * parses its value, checks where the node may sit and links it under the innermost open node. A
 * broken rule throws ParseError out of the callback, and parseWith() turns that into a null result
 * with an error text, so callers get either a complete document or none.
 */
#include "engine/ui/UiDocument.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/formats/SaxParser.h"

namespace engine {

namespace {

// One bit per kind, so a set of kinds fits in a mask: the kind with value 3 becomes 8.
constexpr unsigned bit(UiKind k) { return 1u << static_cast<unsigned>(k); }
// Ten low bits, one for each entry of kKindNames. Adding a kind means widening this mask too, or
// the new kind accepts none of the common attributes.
constexpr unsigned kAllNodes = 0x3ffu;
constexpr unsigned kBuilt = kAllNodes & ~bit(UiKind::SubFile);
constexpr unsigned kLayers = bit(UiKind::Layer) | bit(UiKind::LayerColor);
constexpr unsigned kTouchKinds = kLayers | bit(UiKind::Menu) | bit(UiKind::ScrollView);
constexpr unsigned kItems = bit(UiKind::MenuItem) | bit(UiKind::MenuItemImage);

// An extra range test on a parsed value. parseValue() looks at Byte only for Int, Positive only
// for Float and NonNegative only for Pair; with another type the check has no effect.
enum class Check { None, NonNegative, Positive, Byte };

// One rule of the format: how an attribute's value is parsed, and the mask of kinds that may carry
// it.
struct AttributeSpec {
    const char* name;
    UiValue::Type type;
    unsigned kinds;
    Check check;
};

// readAttributes() searches by name and kind together. If two rows matched the same name and kind,
// the later one would win, so rows that share a name need separate masks.
const AttributeSpec kAttributes[] = {
    {"member", UiValue::Type::Text, kAllNodes, Check::None},
    {"class", UiValue::Type::Text, kBuilt, Check::None},
    {"position", UiValue::Type::Pair, kAllNodes, Check::None},
    {"anchor", UiValue::Type::Pair, kAllNodes, Check::None},
    {"scale", UiValue::Type::Float, kAllNodes, Check::None},
    {"scaleX", UiValue::Type::Float, kAllNodes, Check::None},
    {"scaleY", UiValue::Type::Float, kAllNodes, Check::None},
    {"rotation", UiValue::Type::Float, kAllNodes, Check::None},
    {"z", UiValue::Type::Int, kAllNodes, Check::None},
    {"tag", UiValue::Type::Int, kAllNodes, Check::None},
    {"visible", UiValue::Type::Bool, kAllNodes, Check::None},
    {"opacity", UiValue::Type::Int, kAllNodes, Check::Byte},
    {"color", UiValue::Type::Color, kAllNodes, Check::None},
    {"contentSize", UiValue::Type::Pair, kAllNodes, Check::NonNegative},
    {"keyInput", UiValue::Type::Bool, kLayers, Check::None},
    {"touch", UiValue::Type::Bool, kTouchKinds, Check::None},
    {"file", UiValue::Type::Text, bit(UiKind::Sprite) | bit(UiKind::SubFile), Check::None},
    {"frame", UiValue::Type::Text, bit(UiKind::Sprite), Check::None},
    {"flipX", UiValue::Type::Bool, bit(UiKind::Sprite), Check::None},
    {"flipY", UiValue::Type::Bool, bit(UiKind::Sprite), Check::None},
    {"text", UiValue::Type::Text, bit(UiKind::Label), Check::None},
    {"font", UiValue::Type::Text, bit(UiKind::Label), Check::None},
    {"fontSize", UiValue::Type::Float, bit(UiKind::Label), Check::Positive},
    {"dimensions", UiValue::Type::Pair, bit(UiKind::Label), Check::NonNegative},
    {"hAlign", UiValue::Type::HAlign, bit(UiKind::Label), Check::None},
    {"vAlign", UiValue::Type::VAlign, bit(UiKind::Label), Check::None},
    {"selector", UiValue::Type::Text, kItems, Check::None},
    {"enabled", UiValue::Type::Bool, kItems, Check::None},
    {"normal", UiValue::Type::Text, bit(UiKind::MenuItemImage), Check::None},
    {"selected", UiValue::Type::Text, bit(UiKind::MenuItemImage), Check::None},
    {"disabled", UiValue::Type::Text, bit(UiKind::MenuItemImage), Check::None},
    {"viewSize", UiValue::Type::Pair, bit(UiKind::ScrollView), Check::NonNegative},
    {"bounce", UiValue::Type::Bool, bit(UiKind::ScrollView), Check::None},
    {"offset", UiValue::Type::Pair, bit(UiKind::ScrollView), Check::None},
};

// Indexed by the numeric value of UiKind, in both directions, so the order here must follow the
// enum.
const char* const kKindNames[] = {"Node",     "Layer",         "LayerColor", "Sprite",     "Label",
                                  "Menu",     "MenuItem",      "MenuItemImage", "ScrollView", "SubFile"};

// The match is exact, including case. When no name matches, out is left as it was.
bool kindFromName(const std::string& name, UiKind& out)
{
    for (unsigned i = 0; i < sizeof kKindNames / sizeof kKindNames[0]; ++i) {
        if (name == kKindNames[i]) {
            out = static_cast<UiKind>(i);
            return true;
        }
    }
    return false;
}

std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Keeps empty parts, so callers can notice a missing value: "a,,b" gives "a", "" and "b", and an
// empty string gives one empty part.
std::vector<std::string> splitCommas(const std::string& s)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto comma = s.find(',', start);
        parts.push_back(trim(s.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}

// Accepts only a finite number that fills the whole trimmed text: " 1.5 " passes, while "1.5x",
// "nan" and "inf" are refused. out is written only on success.
bool parseFloat(const std::string& text, float& out)
{
    const std::string t = trim(text);
    if (t.empty()) return false;
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an older ERANGE
    // would otherwise refuse a good number.
    errno = 0;
    const float v = std::strtof(t.c_str(), &end);
    if (end != t.c_str() + t.size() || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool parseInt(const std::string& text, int& out)
{
    const std::string t = trim(text);
    if (t.empty()) return false;
    char* end = nullptr;
    errno = 0;
    // Base 10 is fixed, so "010" is 10 and "0x10" stops at the x and is refused. long can be wider
    // than int, hence the separate 32-bit limits below.
    const long v = std::strtol(t.c_str(), &end, 10);
    if (end != t.c_str() + t.size() || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// Empty on success, else what is wrong with the value.
std::string parseValue(const AttributeSpec& rule, const std::string& raw, UiValue& v)
{
    v.type = rule.type;
    switch (rule.type) {
    case UiValue::Type::Text:
        v.text = raw;
        // Text is kept untrimmed, so a value made only of spaces passes.
        if (raw.empty()) return "must not be empty";
        return {};
    case UiValue::Type::Bool:
        // Compared without trimming or case folding: "True" and " true" are both errors.
        if (raw == "true") v.b = true;
        else if (raw == "false") v.b = false;
        else return "must be true or false";
        return {};
    case UiValue::Type::Int:
        if (!parseInt(raw, v.i)) return "must be a whole number";
        if (rule.check == Check::Byte && (v.i < 0 || v.i > 255)) return "must be 0 to 255";
        return {};
    case UiValue::Type::Float:
        if (!parseFloat(raw, v.f)) return "must be a number";
        if (rule.check == Check::Positive && v.f <= 0.f) return "must be greater than 0";
        return {};
    case UiValue::Type::Pair: {
        const auto parts = splitCommas(raw);
        // The size test comes first so that parts[0] and parts[1] exist when they are read.
        if (parts.size() != 2 || !parseFloat(parts[0], v.pair.x) || !parseFloat(parts[1], v.pair.y)) {
            return "must be two numbers \"x,y\"";
        }
        if (rule.check == Check::NonNegative && (v.pair.x < 0.f || v.pair.y < 0.f)) return "must not be negative";
        return {};
    }
    case UiValue::Type::Color: {
        const auto parts = splitCommas(raw);
        int c[3] = {};
        bool ok = parts.size() == 3;
        // ok starts as the size test, so no part is read unless there are exactly three. The range
        // is checked on the int, before the cast to uint8_t would turn 256 into 0.
        for (std::size_t i = 0; ok && i < 3; ++i) ok = parseInt(parts[i], c[i]) && c[i] >= 0 && c[i] <= 255;
        if (!ok) return "must be three numbers 0 to 255 \"r,g,b\"";
        v.color = Color3B(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2]));
        return {};
    }
    case UiValue::Type::HAlign:
        if (raw == "left") v.hAlign = TextHAlignment::Left;
        else if (raw == "center") v.hAlign = TextHAlignment::Center;
        else if (raw == "right") v.hAlign = TextHAlignment::Right;
        else return "must be left, center or right";
        return {};
    case UiValue::Type::VAlign:
        if (raw == "top") v.vAlign = TextVAlignment::Top;
        else if (raw == "center") v.vAlign = TextVAlignment::Center;
        else if (raw == "bottom") v.vAlign = TextVAlignment::Bottom;
        else return "must be top, center or bottom";
        return {};
    }
    // A type added to the enum without a case above ends here as an error instead of passing with
    // an unset value.
    return "has an unknown type";
}

// A type of its own, so that parseWith() catches only the builder's failures and lets other
// exceptions through.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Builds the tree from start and end tags. m_seenUi and m_inUi mark three phases: before <ui> both
// are false, inside it both are true, and after </ui> only m_seenUi is. The top of m_stack is the
// parent of the next node.
class DocumentBuilder : public SaxDelegate {
public:
    DocumentBuilder(SaxParser& parser, UiDocument& doc) : m_parser(parser), m_doc(doc) {}

    void startElement(const std::string& name, const SaxAttributes& attributes) override
    {
        // An empty stack with a root already set means the first root has been closed, as at the
        // second node of <ui><Node/><Node/></ui>.
        if (m_inUi && m_stack.empty() && m_doc.root) fail("the document has more than one root node");
        if (!m_seenUi) {
            startUi(name, attributes);
            return;
        }
        if (!m_inUi) fail("content after </ui>");
        // The stack holds the open ancestors, so a root has 0 and a node with kUiMaxDepth
        // ancestors is refused.
        if (static_cast<int>(m_stack.size()) >= kUiMaxDepth) fail("nodes nested deeper than the limit");
        auto element = std::make_unique<UiElement>();
        element->line = m_parser.getCurrentLine();
        if (!kindFromName(name, element->kind)) fail("unknown element <" + name + ">");
        readAttributes(*element, name, attributes);
        checkPlacement(*element);
        // Taken before the move below empties element. The node itself stays at the same address
        // when its owner changes, so the stack can keep the plain pointer.
        UiElement* raw = element.get();
        if (m_stack.empty()) {
            m_doc.root = std::move(element);
        } else {
            m_stack.back()->children.push_back(std::move(element));
        }
        m_stack.push_back(raw);
    }

    void endElement(const std::string& /*name*/) override
    {
        // <ui> is never pushed, so an end tag that finds the stack empty is </ui> itself.
        if (m_stack.empty()) {
            if (!m_doc.root) fail("<ui> holds no root node");
            m_inUi = false;
            return;
        }
        m_stack.pop_back();
    }

    // Line breaks and indentation between tags arrive here as well, so only text with something
    // other than whitespace is an error.
    void text(const std::string& text) override
    {
        if (!trim(text).empty()) fail("text is not allowed here");
    }

private:
    // Prefixes the file name and the parser's line at the moment of the call. It never returns, so
    // code after a failed check can rely on the condition, as readAttributes() does when it uses
    // rule.
    [[noreturn]] void fail(const std::string& cause) const
    {
        throw ParseError(m_doc.fileName + ":" + std::to_string(m_parser.getCurrentLine()) + ": " + cause);
    }

    void startUi(const std::string& name, const SaxAttributes& attributes)
    {
        if (name != "ui") fail("the document element must be <ui>, not <" + name + ">");
        m_seenUi = true;
        m_inUi = true;
        m_doc.uiLine = m_parser.getCurrentLine();
        // A missing attribute shows only once the loop has seen them all, so the flag is tested
        // after it.
        bool version = false;
        for (const auto& a : attributes) {
            if (a.first == "version") {
                if (a.second != "1") fail("unsupported version \"" + a.second + "\" (this reader reads version 1)");
                version = true;
            } else if (a.first == "sheets") {
                for (const std::string& sheet : splitCommas(a.second)) {
                    // Refuses "a,,b", and also an empty value, which splitCommas() returns as one
                    // empty part.
                    if (sheet.empty()) fail("attribute sheets has an empty name");
                    m_doc.sheets.push_back(sheet);
                }
            } else {
                fail("unknown attribute " + a.first + " on <ui>");
            }
        }
        if (!version) fail("<ui> needs version=\"1\"");
    }

    void readAttributes(UiElement& element, const std::string& name, const SaxAttributes& attributes) const
    {
        for (const auto& a : attributes) {
            const AttributeSpec* rule = nullptr;
            for (const AttributeSpec& s : kAttributes) {
                // The kind is part of the match, so a known name on the wrong element, such as
                // fontSize on <Sprite>, is reported as unknown.
                if (a.first == s.name && (s.kinds & bit(element.kind)) != 0) rule = &s;
            }
            if (rule == nullptr) fail("unknown attribute " + a.first + " on <" + name + ">");
            UiValue value;
            const std::string problem = parseValue(*rule, a.second, value);
            if (!problem.empty()) fail("attribute " + a.first + "=\"" + a.second + "\" " + problem);
            element.attributes[a.first] = std::move(value);
        }
        // These rules depend on which attributes are present together, so they wait until all are
        // stored.
        switch (element.kind) {
        case UiKind::Sprite:
            // The two are equal when both are given or both are missing, and either case is an
            // error.
            if (element.has("file") == element.has("frame")) fail("<Sprite> needs exactly one of file and frame");
            break;
        case UiKind::MenuItemImage:
            if (!element.has("normal")) fail("<MenuItemImage> needs a normal picture");
            break;
        case UiKind::ScrollView:
            if (!element.has("viewSize")) fail("<ScrollView> needs viewSize");
            break;
        case UiKind::SubFile:
            if (!element.has("file")) fail("<SubFile> needs file");
            break;
        default:
            break;
        }
    }

    // Runs before the node is pushed, so the top of the stack is still its parent.
    void checkPlacement(const UiElement& element) const
    {
        const UiElement* parent = m_stack.empty() ? nullptr : m_stack.back();
        const bool item = isMenuItemKind(element.kind);
        if (parent == nullptr) {
            if (item) fail("a menu item must be inside a <Menu>");
            return;
        }
        if (parent->kind == UiKind::SubFile) fail("<SubFile> cannot have children");
        if (parent->kind == UiKind::Menu && !item) fail("<Menu> can hold only menu items");
        // Together with the line above this ties menus and items both ways. An item may hold other
        // nodes, such as a label, but not another item, since its parent would then not be a
        // <Menu>.
        if (item && parent->kind != UiKind::Menu) fail("a menu item must be inside a <Menu>");
    }

    SaxParser& m_parser;
    UiDocument& m_doc;
    // Open nodes from the root to the innermost. The pointers do not own; the document's tree
    // does.
    std::vector<UiElement*> m_stack;
    bool m_seenUi = false;
    bool m_inUi = false;
};

// Shared by both entry points, with run as the call that feeds the parser. error may be null and
// is written only on failure.
template <typename Run>
std::unique_ptr<UiDocument> parseWith(const std::string& sourceName, std::string* error, Run run)
{
    auto doc = std::make_unique<UiDocument>();
    doc->fileName = sourceName;
    SaxParser parser;
    DocumentBuilder builder(parser, *doc);
    parser.setDelegate(&builder);
    bool ok = false;
    try {
        ok = run(parser);
    } catch (const ParseError& e) {
        if (error) *error = e.what();
        return nullptr;
    }
    // Here the parser itself stopped, so the message is its own rather than the builder's.
    if (!ok) {
        if (error) *error = parser.getError();
        return nullptr;
    }
    // An <ui> without a node already fails in endElement(), so this covers a run that succeeds
    // without delivering any element.
    if (!doc->root) {
        if (error) *error = sourceName + ":" + std::to_string(parser.getErrorLine()) + ": no <ui> root node";
        return nullptr;
    }
    return doc;
}

} // namespace

// The kind is used directly as an index, so it must be one of the enumerators.
const char* uiKindName(UiKind kind)
{
    return kKindNames[static_cast<unsigned>(kind)];
}

bool isMenuItemKind(UiKind kind)
{
    return kind == UiKind::MenuItem || kind == UiKind::MenuItemImage;
}

// The pointer leads into the element's own attributes, so it must not be kept longer than the
// element. Null means the file did not give the attribute.
const UiValue* UiElement::find(const std::string& name) const
{
    auto it = attributes.find(name);
    return it != attributes.end() ? &it->second : nullptr;
}

// Meant for Text attributes. The fallback stands in only for a missing attribute; one of another
// type is found, but parseValue() never filled its text.
std::string UiElement::text(const std::string& name, const std::string& fallback) const
{
    const UiValue* v = find(name);
    return v != nullptr ? v->text : fallback;
}

// sourceName becomes the document's fileName and starts the builder's error messages. The lambda
// can capture by reference because parseWith() runs it before returning.
std::unique_ptr<UiDocument> parseUiDocumentData(const char* data, std::size_t size, const std::string& sourceName,
                                                std::string* error)
{
    return parseWith(sourceName, error,
                     [&](SaxParser& parser) { return parser.parseData(data, size, sourceName); });
}

std::unique_ptr<UiDocument> parseUiDocument(const std::string& fileName, std::string* error)
{
    return parseWith(fileName, error, [&](SaxParser& parser) { return parser.parse(fileName); });
}

} // namespace engine
