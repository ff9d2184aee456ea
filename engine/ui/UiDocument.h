#pragma once
// The parsed form of a UI file (".ccbi"): our own XML format, documented in
// docs/ui-files.md. Parsing checks everything that can be checked without
// building nodes: element and attribute names, value syntax, required
// attributes and where elements may appear. UiReader builds nodes from it.
//
// A bad document is reported as "<file>:<line>: <cause>"; parsing never throws
// out of parseUiDocument*.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

enum class UiKind { Node, Layer, LayerColor, Sprite, Label, Menu, MenuItem, MenuItemImage, ScrollView, SubFile };

// The element name of a kind ("Node", "MenuItemImage", ...).
const char* uiKindName(UiKind kind);
bool isMenuItemKind(UiKind kind);

struct UiValue {
    enum class Type { Text, Bool, Int, Float, Pair, Color, HAlign, VAlign };
    Type type = Type::Text;
    std::string text;
    bool b = false;
    int i = 0;
    float f = 0.f;
    Vec2 pair;
    Color3B color;
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
};

struct UiElement {
    UiKind kind = UiKind::Node;
    int line = 0;
    std::map<std::string, UiValue> attributes;   // parsed, by attribute name
    std::vector<std::unique_ptr<UiElement>> children;

    bool has(const std::string& name) const { return attributes.count(name) != 0; }
    const UiValue* find(const std::string& name) const;
    // The attribute's text, or `fallback` when it is absent.
    std::string text(const std::string& name, const std::string& fallback = {}) const;
};

struct UiDocument {
    std::string fileName;              // as given to the parser (names errors)
    int uiLine = 0;                    // line of the <ui> element
    std::vector<std::string> sheets;   // sprite sheets to load before building
    std::unique_ptr<UiElement> root;
};

// Deepest element nesting accepted (deeper documents are refused, not recursed).
constexpr int kUiMaxDepth = 64;

// nullptr and *error set on failure.
std::unique_ptr<UiDocument> parseUiDocument(const std::string& fileName, std::string* error);
std::unique_ptr<UiDocument> parseUiDocumentData(const char* data, std::size_t size, const std::string& sourceName,
                                                std::string* error);

} // namespace engine
