/*
 * Turns the text of a TMX map into a TmxMap, or into one error message with file and line. The XML
 * parser calls the handler for each start tag, end tag and stretch of text; a stack of open
 * elements decides what a tag means, and unknown tags are skipped with their content. Start tags
 * append layers, groups and objects to the map and fill in their attributes, while work that needs
 * the whole element, such as decoding tile data or flipping an object's y, waits for its end tag.
 * An external tileset is read by a second handler of the same class writing into the same map. Bad
 * input raises TmxError from any depth, and the read function at the end catches it and drops the
 * unfinished map.
 */
#include "engine/formats/TmxReader.h"

#include <zlib.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/formats/SaxParser.h"
#include "engine/formats/Value.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Bounds a layer's width and height separately and then their product. At four bytes a cell the
// largest layer decodes to 16777216 bytes, which keeps the inflate buffer modest and its size
// within zlib's uInt.
constexpr long long kMaxLayerCells = 4194304; // 2048 x 2048

// A cause of failure. The line is filled in by the reader callback it passes
// through, the file name where it is caught.
struct TmxError : std::runtime_error {
    using std::runtime_error::runtime_error;
    int line = 0;
};

// Being noreturn, it lets the checks below end a branch without a dummy return value. The text
// carries no file or line, because both are added on the way out.
[[noreturn]] void fail(const std::string& cause)
{
    throw TmxError(cause);
}

// The pointer aims into the attribute list, so it is good only while that list lives. Null means
// the attribute is absent, which callers tell apart from present but empty; if a name occurs twice
// the first one wins.
const std::string* findAttribute(const SaxAttributes& attributes, const char* name)
{
    for (const auto& attribute : attributes) {
        if (attribute.first == name) {
            return &attribute.second;
        }
    }
    return nullptr;
}

// The fallback replaces a missing attribute only; one written as an empty string comes back empty.
std::string attributeText(const SaxAttributes& attributes, const char* name,
                          const std::string& fallback = "")
{
    const std::string* value = findAttribute(attributes, name);
    return value != nullptr ? *value : fallback;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Text of nothing but whitespace gives an empty string: begin runs to the end and the second loop
// then has nothing left to drop.
std::string trimmed(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isSpace(text[begin])) ++begin;
    while (end > begin && isSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// Whole decimal number within [min, max]; fails with a message naming the
// attribute and its element.
long long parseInteger(const std::string& text, long long min, long long max, const char* what,
                       const std::string& element)
{
    const std::string digits = trimmed(text);
    // Steps over one optional sign. A lone "-" leaves i equal to the length, so the next test
    // rejects it.
    std::size_t i = digits.size() > 0 && (digits[0] == '-' || digits[0] == '+') ? 1 : 0;
    // At most 12 digits are let through, leading zeros included, so strtoll below cannot overflow
    // a long long and the range test sees the true value.
    bool ok = i < digits.size() && digits.size() - i <= 12;
    for (; ok && i < digits.size(); ++i) {
        ok = digits[i] >= '0' && digits[i] <= '9';
    }
    const long long value = ok ? std::strtoll(digits.c_str(), nullptr, 10) : 0;
    if (!ok || value < min || value > max) {
        fail(std::string("<") + element + "> " + what + " '" + text + "' is " +
             (ok ? "out of range" : "not a whole number"));
    }
    return value;
}

// The range applies to text that is present; the fallback is returned unchecked, so callers must
// pass one that suits them. An attribute that is present but empty fails instead of taking the
// fallback.
long long integerAttribute(const SaxAttributes& attributes, const char* name, long long fallback,
                           long long min, long long max, const std::string& element)
{
    const std::string* value = findAttribute(attributes, name);
    return value != nullptr ? parseInteger(*value, min, max, name, element) : fallback;
}

long long requiredInteger(const SaxAttributes& attributes, const char* name, long long min,
                          long long max, const std::string& element)
{
    const std::string* value = findAttribute(attributes, name);
    if (value == nullptr) {
        fail("<" + element + "> has no " + name);
    }
    return parseInteger(*value, min, max, name, element);
}

// Takes any finite number strtod understands, but the whole text must be used up: "1.5" passes,
// "1.5px" and an empty text fail.
double parseReal(const std::string& text, const char* what, const std::string& element)
{
    const std::string number = trimmed(text);
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    const double value = number.empty() ? 0.0 : std::strtod(number.c_str(), &end);
    // The end pointer is still null for empty text, so emptiness is tested first. The isfinite
    // test turns away "inf" and "nan", which strtod accepts as numbers.
    if (number.empty() || end != number.c_str() + number.size() || errno == ERANGE ||
        !std::isfinite(value)) {
        fail("<" + element + "> " + what + " '" + text + "' is not a number");
    }
    return value;
}

double realAttribute(const SaxAttributes& attributes, const char* name, double fallback,
                     const std::string& element)
{
    const std::string* value = findAttribute(attributes, name);
    return value != nullptr ? parseReal(*value, name, element) : fallback;
}

// Missing means visible; a value other than 0 or 1 fails the map.
bool visibleAttribute(const SaxAttributes& attributes, const std::string& element)
{
    return integerAttribute(attributes, "visible", 1, 0, 1, element) != 0;
}

std::string quoted(const std::string& name)
{
    return "'" + name + "'";
}

std::string directoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// A path named inside a file, made usable from anywhere.
std::string resolveRelative(const std::string& baseDir, const std::string& path)
{
    // An empty path stays empty, so a missing source attribute does not turn into the name of the
    // directory. Absolute paths also pass through unchanged.
    if (path.empty() || path[0] == '/' || baseDir.empty()) {
        return path;
    }
    return FileUtils::joinPath(baseDir, path);
}

// Splits at commas and trims each piece, so line breaks between rows do no harm: "1,2,\n3,4" gives
// 1, 2, 3, 4. The count is not compared with the layer here; endData() does that.
std::vector<std::uint32_t> decodeCsv(const std::string& text, const std::string& layer)
{
    std::vector<std::uint32_t> gids;
    std::size_t start = 0;
    // Blank data yields no cells and is reported later as a wrong tile count, rather than as a bad
    // first cell.
    if (trimmed(text).empty()) {
        return gids;
    }
    // The test is <= so that the piece after a last comma is still looked at: "1,2," has an empty
    // third cell and fails. With no comma left, start becomes size + 1 and the loop ends.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            comma = text.size();
        }
        const std::string cell = trimmed(text.substr(start, comma - start));
        // Ten digits are enough for 4294967295, the largest 32-bit value, and cannot overflow the
        // 64-bit conversion. Larger ten-digit values are caught by the comparison below. Signs are
        // not digits, so "-1" fails.
        bool digits = !cell.empty() && cell.size() <= 10;
        for (char c : cell) {
            digits = digits && c >= '0' && c <= '9';
        }
        const unsigned long long value = digits ? std::strtoull(cell.c_str(), nullptr, 10) : 0;
        if (!digits || value > 0xFFFFFFFFull) {
            fail("layer " + quoted(layer) + ": CSV cell " + std::to_string(gids.size() + 1) + " '" +
                 cell + "' is not a tile id");
        }
        gids.push_back(std::uint32_t(value));
        start = comma + 1;
    }
    return gids;
}

// Inflates zlib or gzip data that must come to exactly `expected` bytes.
std::vector<unsigned char> inflateExactly(const std::vector<unsigned char>& packed, bool gzip,
                                          std::size_t expected, const std::string& layer)
{
    std::vector<unsigned char> out(expected + 1); // one spare byte shows overlong data
    // Zeroed fields make zlib use its default allocator and start with no input, as inflateInit2
    // needs them set beforehand.
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own.
    if (inflateInit2(&stream, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK) {
        fail("layer " + quoted(layer) + ": cannot start decompressing");
    }
    stream.next_in = const_cast<unsigned char*>(packed.data());
    stream.avail_in = uInt(packed.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    // One call does it all, since the whole input and an output buffer of full size are at hand;
    // Z_FINISH returns Z_STREAM_END only if the stream really ended within them.
    const int status = inflate(&stream, Z_FINISH);
    const std::size_t produced = out.size() - stream.avail_out;
    // Released before either check below, because fail() throws and would otherwise leak zlib's
    // state.
    inflateEnd(&stream);
    // Tested before the status, since overlong data fills the buffer and may also stop short of
    // the stream's end. A 2 x 2 layer expects 16 bytes and gets a 17 byte buffer; 17 bytes
    // produced means too many tiles, not damaged data.
    if (produced > expected) {
        fail("layer " + quoted(layer) + " holds more tiles than its size");
    }
    if (status != Z_STREAM_END) {
        fail("layer " + quoted(layer) + ": " + (gzip ? "gzip" : "zlib") +
             " data is damaged or cut short");
    }
    // A sound stream that is too short is not refused here. It is cut to what was produced, and
    // the size checks on the tile ids report it.
    out.resize(produced);
    return out;
}

// Builds each id from its bytes, so the result does not depend on the machine's byte order: 05 00
// 00 80 becomes 0x80000005. The casts come before the shifts because shifting a promoted signed
// int by 24 could reach its sign bit.
std::vector<std::uint32_t> littleEndianWords(const std::vector<unsigned char>& bytes,
                                             const std::string& layer)
{
    if (bytes.size() % 4 != 0) {
        fail("layer " + quoted(layer) + ": data is " + std::to_string(bytes.size()) +
             " bytes, not whole 32-bit tile ids");
    }
    std::vector<std::uint32_t> gids(bytes.size() / 4);
    for (std::size_t i = 0; i < gids.size(); ++i) {
        const unsigned char* p = &bytes[i * 4];
        gids[i] = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                  std::uint32_t(p[3]) << 24;
    }
    return gids;
}

// Widened before multiplying. Callers rely on readLayer() having set both sizes to at least 1 and
// limited their product.
std::size_t cellCount(const TmxLayer& layer)
{
    return std::size_t(layer.width) * std::size_t(layer.height);
}

// The handler behind both document kinds. It owns neither the map nor the tileset it fills, so
// both must outlive the parse, and the parser must be set before parsing starts because error
// handling asks it for the line.
class Reader : public SaxDelegate {
public:
    // Which root element is accepted, and with it which target pointer must be non-null: the map
    // for Map, the tileset for Tileset.
    enum class Root { Map, Tileset };

    Reader(Root root, const std::string& baseDir, TmxMap* map, TmxTileset* tileset)
        : m_root(root), m_baseDir(baseDir), m_map(map), m_tileset(tileset)
    {
    }

    void startElement(const std::string& name, const SaxAttributes& attributes) override;
    void endElement(const std::string& name) override;
    void text(const std::string& text) override
    {
        // The parser may hand over one text in several pieces, so they are joined. Text inside a
        // skipped element is left out even while an outer element is collecting.
        if (m_skip == 0 && m_collectText) {
            m_text += text;
        }
    }

    void setParser(const SaxParser* parser) { m_parser = parser; }

private:
    void startElementAt(const std::string& name, const SaxAttributes& attributes);
    void endElementAt(const std::string& name);
    bool enter(const std::string& name, const std::string& parent, const SaxAttributes& attributes);
    void readMap(const SaxAttributes& attributes);
    void readTileset(TmxTileset& tileset, const SaxAttributes& attributes);
    void readTilesetReference(const SaxAttributes& attributes);
    void readImage(const SaxAttributes& attributes);
    void readLayer(const SaxAttributes& attributes);
    void readData(const SaxAttributes& attributes);
    void readObjectGroup(const SaxAttributes& attributes);
    void readObject(const SaxAttributes& attributes);
    void readPoints(const SaxAttributes& attributes);
    void endData();
    void endObject();
    void checkGid(std::uint32_t gid, const std::string& where) const;
    // This and object() mean the newest entry, which is the open one while its element is on the
    // stack. They need at least one entry, and a reference from them ends when the vector next
    // grows.
    TmxLayer& layer() { return m_map->layers.back(); }
    TmxObject& object() { return m_map->objectGroups.back().objects.back(); }

    Root m_root;
    const SaxParser* m_parser = nullptr;
    std::string m_baseDir;  // where paths inside this document are relative to
    TmxMap* m_map;          // null when reading a ".tsx" on its own
    TmxTileset* m_tileset;  // the tileset being read, if any
    // Names of the open elements that were accepted, outermost first. Skipped elements are counted
    // in m_skip and are not put here.
    std::vector<std::string> m_stack;
    int m_skip = 0;         // depth inside an ignored element

    TmxProperties* m_properties = nullptr; // target of <property> elements
    std::string m_propertyName;
    // Also true for a class-typed property without a value, whose content is nested elements and
    // not text to collect.
    bool m_propertyHasValue = false;
    bool m_collectText = false;
    std::string m_text;

    std::string m_encoding;
    std::string m_compression;
    // Reset by each <layer>; catches both a second <data> and a layer that closes without one.
    bool m_layerHasData = false;
    std::vector<std::uint32_t> m_xmlTiles;
    std::uint32_t m_tileId = 0; // <tile> being read inside a tileset
};

void Reader::startElement(const std::string& name, const SaxAttributes& attributes)
{
    try {
        startElementAt(name, attributes);
    } catch (TmxError& error) {
        // Set only once, at the innermost callback that knows the position. The same exception
        // object goes on up because of the bare throw.
        if (error.line == 0) error.line = m_parser->getCurrentLine();
        throw;
    }
}

void Reader::endElement(const std::string& name)
{
    try {
        endElementAt(name);
    } catch (TmxError& error) {
        if (error.line == 0) error.line = m_parser->getCurrentLine();
        throw;
    }
}

void Reader::startElementAt(const std::string& name, const SaxAttributes& attributes)
{
    // Counts nested elements so that the matching end tag can be found. For an ignored <a><b/></a>
    // the depth goes 1, 2, 1, 0, and reading resumes after </a>.
    if (m_skip > 0) {
        ++m_skip;
        return;
    }
    const std::string parent = m_stack.empty() ? std::string() : m_stack.back();
    // The name is pushed only after enter() returns, so during enter() the top of the stack is the
    // parent, and an empty stack means the root.
    if (!enter(name, parent, attributes)) {
        m_skip = 1;
        return;
    }
    m_stack.push_back(name);
}

// Handles the start of an element the reader knows in this place; false
// for anything to skip with its content.
bool Reader::enter(const std::string& name, const std::string& parent, const SaxAttributes& attributes)
{
    if (m_stack.empty()) {
        const char* expected = m_root == Root::Map ? "map" : "tileset";
        if (name != expected) {
            fail(std::string("the root element is <") + name + ">, not <" + expected + ">");
        }
        if (m_root == Root::Map) {
            readMap(attributes);
        } else {
            readTileset(*m_tileset, attributes);
        }
        return true;
    }
    // Under a tileset root no element can have "map" or "group" as its parent, so the branches
    // that use m_map are not reached when it is null.
    const bool inLayerTree = parent == "map" || parent == "group";
    if (name == "properties") {
        if (parent == "map") {
            m_properties = &m_map->properties;
        } else if (parent == "tileset" && m_tileset != nullptr) {
            m_properties = &m_tileset->properties;
        } else if (parent == "layer") {
            m_properties = &layer().properties;
        } else if (parent == "objectgroup") {
            m_properties = &m_map->objectGroups.back().properties;
        } else if (parent == "object") {
            m_properties = &object().properties;
        } else {
            return false; // tiles, groups, class-typed property members
        }
        return true;
    }
    if (name == "property" && parent == "properties") {
        m_propertyName = attributeText(attributes, "name");
        const std::string* value = findAttribute(attributes, "value");
        m_propertyHasValue = value != nullptr || attributeText(attributes, "type") == "class";
        // Added at once, so properties keep file order and repeated names are kept as separate
        // entries. When the value is given as text instead, endElementAt() fills in this last
        // entry.
        m_properties->emplace_back(m_propertyName, value != nullptr ? *value : std::string());
        m_collectText = !m_propertyHasValue;
        m_text.clear();
        return true;
    }
    if (name == "tileset" && parent == "map") {
        readTilesetReference(attributes);
        return true;
    }
    // m_tileset is null outside a tileset, so an <image> under a <tile> of layer data does not
    // match and is skipped.
    if (name == "image" && (parent == "tileset" || parent == "tile") && m_tileset != nullptr) {
        readImage(attributes);
        return true;
    }
    if (name == "tileoffset" && parent == "tileset" && m_tileset != nullptr) {
        m_tileset->offsetX = int(integerAttribute(attributes, "x", 0, INT_MIN, INT_MAX, name));
        m_tileset->offsetY = int(integerAttribute(attributes, "y", 0, INT_MIN, INT_MAX, name));
        return true;
    }
    if (name == "tile" && parent == "tileset" && m_tileset != nullptr) {
        m_tileId = std::uint32_t(requiredInteger(attributes, "id", 0, kTmxFlipMask - 1, name));
        return true; // only its picture is read; the rest is skipped below
    }
    // The group has no entry of its own; entering it lets its layers and object groups join the
    // map's flat lists in file order.
    if (name == "group" && inLayerTree) {
        return true;
    }
    if (name == "layer" && inLayerTree) {
        readLayer(attributes);
        return true;
    }
    if (name == "data" && parent == "layer") {
        readData(attributes);
        return true;
    }
    if (name == "chunk" && parent == "data") {
        fail("layer " + quoted(layer().name) + " is stored in chunks; infinite maps are not supported");
    }
    if (name == "tile" && parent == "data") {
        // An encoding means the cells come as text, and <tile> elements would be a second,
        // conflicting source for them.
        if (!m_encoding.empty()) {
            fail("layer " + quoted(layer().name) + ": <tile> inside " + m_encoding + " data");
        }
        const long long gid = integerAttribute(attributes, "gid", 0, 0, 0xFFFFFFFFll, name);
        // Checked before each push, so a layer with endless <tile> elements fails at the first
        // extra one instead of filling memory. Too few are noticed in endData(). A <tile> without
        // a gid counts as an empty cell.
        if (m_xmlTiles.size() >= cellCount(layer())) {
            fail("layer " + quoted(layer().name) + " holds more than " +
                 std::to_string(cellCount(layer())) + " tiles");
        }
        m_xmlTiles.push_back(std::uint32_t(gid));
        return true;
    }
    if (name == "objectgroup" && inLayerTree) {
        readObjectGroup(attributes);
        return true;
    }
    if (name == "object" && parent == "objectgroup") {
        readObject(attributes);
        return true;
    }
    if (parent == "object") {
        if (name == "point") {
            object().shape = TmxObjectShape::Point;
        } else if (name == "ellipse") {
            object().shape = TmxObjectShape::Ellipse;
        } else if (name == "polygon" || name == "polyline") {
            object().shape = name == "polygon" ? TmxObjectShape::Polygon : TmxObjectShape::Polyline;
            readPoints(attributes);
        } else if (name == "text") {
            object().shape = TmxObjectShape::Text;
            return false; // its words are not needed
        } else {
            return false;
        }
        return true;
    }
    return false;
}

void Reader::readMap(const SaxAttributes& attributes)
{
    const std::string orientation = attributeText(attributes, "orientation", "orthogonal");
    if (orientation != "orthogonal") {
        fail("orientation '" + orientation + "' is not supported, only orthogonal");
    }
    if (integerAttribute(attributes, "infinite", 0, 0, 1, "map") != 0) {
        fail("infinite maps are not supported");
    }
    m_map->width = int(requiredInteger(attributes, "width", 1, kMaxLayerCells, "map"));
    m_map->height = int(requiredInteger(attributes, "height", 1, kMaxLayerCells, "map"));
    m_map->tileWidth = int(requiredInteger(attributes, "tilewidth", 1, 65536, "map"));
    m_map->tileHeight = int(requiredInteger(attributes, "tileheight", 1, 65536, "map"));
    // Each side may pass its own limit and the product still be too big: 3000 x 3000 is 9000000
    // cells. It is worked out as long long because two such sides can overflow an int.
    if (static_cast<long long>(m_map->width) * m_map->height > kMaxLayerCells) {
        fail("the map is " + std::to_string(m_map->width) + " x " + std::to_string(m_map->height) +
             " tiles, more than a layer may hold");
    }
}

// Shared by tilesets written inside the map and by the root of a tileset file. It leaves firstGid
// alone, as that number belongs to the map.
void Reader::readTileset(TmxTileset& tileset, const SaxAttributes& attributes)
{
    tileset.name = attributeText(attributes, "name");
    tileset.tileWidth = int(requiredInteger(attributes, "tilewidth", 1, 65536, "tileset"));
    tileset.tileHeight = int(requiredInteger(attributes, "tileheight", 1, 65536, "tileset"));
    tileset.spacing = int(integerAttribute(attributes, "spacing", 0, 0, 65536, "tileset"));
    tileset.margin = int(integerAttribute(attributes, "margin", 0, 0, 65536, "tileset"));
    tileset.tileCount = int(integerAttribute(attributes, "tilecount", 0, 0, INT_MAX, "tileset"));
    tileset.columns = int(integerAttribute(attributes, "columns", 0, 0, INT_MAX, "tileset"));
}

void Reader::readTilesetReference(const SaxAttributes& attributes)
{
    const std::uint32_t firstGid =
        std::uint32_t(requiredInteger(attributes, "firstgid", 1, kTmxFlipMask - 1, "tileset"));
    // Comparing with the last tileset is enough to keep the whole list strictly ascending, since
    // each earlier one passed the same test.
    if (!m_map->tilesets.empty() && firstGid <= m_map->tilesets.back().firstGid) {
        fail("tileset firstgid " + std::to_string(firstGid) + " does not follow " +
             std::to_string(m_map->tilesets.back().firstGid));
    }
    m_map->tilesets.emplace_back();
    // Taken after emplace_back, which may move the vector's elements. It stays valid because the
    // next tileset is added only after this one has closed.
    m_tileset = &m_map->tilesets.back();
    m_tileset->firstGid = firstGid;
    const std::string* source = findAttribute(attributes, "source");
    if (source == nullptr) {
        readTileset(*m_tileset, attributes);
        return;
    }
    m_tileset->source = *source;
    const std::string path = resolveRelative(m_baseDir, *source);
    std::vector<unsigned char> bytes;
    if (!FileUtils::getInstance()->readFileData(path, &bytes)) {
        fail("tileset " + *source + " cannot be read");
    }
    // Gets the tileset file's own directory, so picture paths in it resolve from there and not
    // from the map. With no map to fill, it writes straight into the entry just added.
    Reader tsx(Root::Tileset, directoryOf(path), nullptr, m_tileset);
    SaxParser parser(&tsx);
    tsx.setParser(&parser);
    bool parsed = false;
    try {
        parsed = parser.parseData(reinterpret_cast<const char*>(bytes.data()), bytes.size(), *source);
    } catch (const TmxError& error) {
        // Wraps the inner file and line into a new error whose own line is still 0, so the outer
        // callback adds the map's line. The message then reads like "level.tmx:12: tileset
        // a.tsx:3: cause".
        fail("tileset " + *source + ":" + std::to_string(error.line) + ": " + error.what());
    }
    if (!parsed) {
        fail("tileset " + parser.getError());
    }
    m_tileset->firstGid = firstGid; // the map's number, whatever the file says
}

void Reader::readImage(const SaxAttributes& attributes)
{
    const std::string source = resolveRelative(m_baseDir, attributeText(attributes, "source"));
    const int width = int(integerAttribute(attributes, "width", 0, 0, INT_MAX, "image"));
    const int height = int(integerAttribute(attributes, "height", 0, 0, INT_MAX, "image"));
    // The image itself is not yet on the stack, so its top is the parent. Under a <tile> the
    // picture belongs to that single tile, and a second one for the same id replaces the first.
    if (m_stack.back() == "tile") {
        m_tileset->tileImages[m_tileId] = source;
        return;
    }
    m_tileset->image = source;
    m_tileset->imageWidth = width;
    m_tileset->imageHeight = height;
}

void Reader::readLayer(const SaxAttributes& attributes)
{
    m_map->layers.emplace_back();
    TmxLayer& l = layer();
    l.name = attributeText(attributes, "name");
    // A layer without a size takes the map's. Other sizes are allowed, so the data is later
    // measured against the layer and not the map.
    l.width = int(integerAttribute(attributes, "width", m_map->width, 1, kMaxLayerCells, "layer"));
    l.height = int(integerAttribute(attributes, "height", m_map->height, 1, kMaxLayerCells, "layer"));
    if (static_cast<long long>(l.width) * l.height > kMaxLayerCells) {
        fail("layer " + quoted(l.name) + " is larger than a layer may be");
    }
    l.opacity = float(realAttribute(attributes, "opacity", 1.0, "layer"));
    l.visible = visibleAttribute(attributes, "layer");
    l.offsetX = float(realAttribute(attributes, "offsetx", 0.0, "layer"));
    l.offsetY = float(realAttribute(attributes, "offsety", 0.0, "layer"));
    m_layerHasData = false;
}

void Reader::readData(const SaxAttributes& attributes)
{
    if (m_layerHasData) {
        fail("layer " + quoted(layer().name) + " has more than one <data>");
    }
    // Set at the start tag, so that even an empty <data> counts; its contents are judged in
    // endData().
    m_layerHasData = true;
    m_encoding = attributeText(attributes, "encoding");
    m_compression = attributeText(attributes, "compression");
    if (m_encoding != "" && m_encoding != "csv" && m_encoding != "base64") {
        fail("layer " + quoted(layer().name) + ": unknown data encoding '" + m_encoding + "'");
    }
    if (!m_compression.empty() && m_encoding != "base64") {
        fail("layer " + quoted(layer().name) + ": compression needs base64 encoding");
    }
    if (m_compression != "" && m_compression != "zlib" && m_compression != "gzip") {
        fail("layer " + quoted(layer().name) + ": " + m_compression + " compression is not supported");
    }
    // Clears what an earlier layer left behind. From here the cells gather either as text or, with
    // no encoding, in m_xmlTiles.
    m_xmlTiles.clear();
    m_text.clear();
    m_collectText = !m_encoding.empty();
}

// Brings all encodings to one list of ids, then applies the same count and tileset checks to each,
// and gives the list to the layer only when it has passed.
void Reader::endData()
{
    m_collectText = false;
    TmxLayer& l = layer();
    std::vector<std::uint32_t> gids;
    if (m_encoding.empty()) {
        gids.swap(m_xmlTiles);
    } else if (m_encoding == "csv") {
        gids = decodeCsv(m_text, l.name);
    } else {
        ValueData bytes;
        if (!base64Decode(m_text, &bytes)) {
            fail("layer " + quoted(l.name) + ": data is not valid base64");
        }
        // Only compressed data needs the size in advance, to give inflate its buffer. Plain base64
        // is already decoded, and its length is tested by littleEndianWords() and the count below.
        const std::size_t expected = cellCount(l) * 4;
        gids = littleEndianWords(m_compression.empty()
                                     ? bytes
                                     : inflateExactly(bytes, m_compression == "gzip", expected, l.name),
                                 l.name);
    }
    m_text.clear();
    if (gids.size() != cellCount(l)) {
        fail("layer " + quoted(l.name) + " holds " + std::to_string(gids.size()) + " tiles, not " +
             std::to_string(l.width) + " x " + std::to_string(l.height));
    }
    // Tilesets precede every layer in a TMX file, so each cell can be checked now.
    for (std::size_t i = 0; i < gids.size(); ++i) {
        // Empty cells need no tileset and are passed over before the position text is built. Cells
        // run row by row from the top left: in a layer 5 wide, index 13 is cell (3, 2).
        if (tmxTileId(gids[i]) != 0) {
            checkGid(gids[i], "layer " + quoted(l.name) + " cell (" + std::to_string(i % std::size_t(l.width)) +
                                  ", " + std::to_string(i / std::size_t(l.width)) + ")");
        }
    }
    l.gids.swap(gids);
}

void Reader::readObjectGroup(const SaxAttributes& attributes)
{
    m_map->objectGroups.emplace_back();
    TmxObjectGroup& group = m_map->objectGroups.back();
    group.name = attributeText(attributes, "name");
    group.opacity = float(realAttribute(attributes, "opacity", 1.0, "objectgroup"));
    group.visible = visibleAttribute(attributes, "objectgroup");
    group.offsetX = float(realAttribute(attributes, "offsetx", 0.0, "objectgroup"));
    group.offsetY = float(realAttribute(attributes, "offsety", 0.0, "objectgroup"));
}

void Reader::readObject(const SaxAttributes& attributes)
{
    m_map->objectGroups.back().objects.emplace_back();
    TmxObject& o = object();
    o.id = int(integerAttribute(attributes, "id", 0, 0, INT_MAX, "object"));
    if (const std::string* tx = findAttribute(attributes, "template")) {
        fail("object " + std::to_string(o.id) + " uses the template " + *tx +
             "; templates are not supported");
    }
    o.name = attributeText(attributes, "name");
    // "type" wins over "class" whenever it is present, even if empty.
    o.type = attributeText(attributes, "type", attributeText(attributes, "class"));
    // Editor coordinates for now; endObject() turns y around.
    o.x = realAttribute(attributes, "x", 0.0, "object");
    o.y = realAttribute(attributes, "y", 0.0, "object");
    o.width = realAttribute(attributes, "width", 0.0, "object");
    o.height = realAttribute(attributes, "height", 0.0, "object");
    o.rotation = realAttribute(attributes, "rotation", 0.0, "object");
    o.visible = visibleAttribute(attributes, "object");
    o.gid = std::uint32_t(integerAttribute(attributes, "gid", 0, 0, 0xFFFFFFFFll, "object"));
    // The shape is set here, ahead of the child elements, because the default size below depends
    // on it being a tile. The gid keeps its flip bits; checkGid() strips them for its own test.
    if (o.gid != 0) {
        o.shape = TmxObjectShape::Tile;
        const std::string where = "object " + std::to_string(o.id);
        checkGid(o.gid, where);
        // Tile objects without a size take their tile's.
        const TmxTileset* tileset = m_map->tilesetForGid(o.gid);
        if (findAttribute(attributes, "width") == nullptr) {
            o.width = tileset != nullptr ? tileset->tileWidth : m_map->tileWidth;
        }
        if (findAttribute(attributes, "height") == nullptr) {
            o.height = tileset != nullptr ? tileset->tileHeight : m_map->tileHeight;
        }
    }
}

void Reader::readPoints(const SaxAttributes& attributes)
{
    const std::string text = attributeText(attributes, "points");
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(start, end - start);
        start = end + 1;
        // Two spaces in a row, or one at either end, give empty pairs, which are not points.
        if (pair.empty()) continue;
        const std::size_t comma = pair.find(',');
        if (comma == std::string::npos) {
            fail("object " + std::to_string(object().id) + ": point '" + pair + "' is not x,y");
        }
        const double px = parseReal(pair.substr(0, comma), "point", "object");
        const double py = parseReal(pair.substr(comma + 1), "point", "object");
        // Points are offsets from the object, so turning them to y-up needs a sign change and not
        // the map's height: "16,8" becomes (16, -8). The test for zero avoids storing -0.0.
        object().points.emplace_back(px, py == 0.0 ? 0.0 : -py);
    }
}

void Reader::endObject()
{
    TmxObject& o = object();
    // Waits for the end tag because the <point> child comes after the object's attributes. The
    // size must be zero before the flip, as height enters into it.
    if (o.shape == TmxObjectShape::Point) {
        o.width = 0.0;
        o.height = 0.0;
    }
    const double mapHeight = m_map->heightInPoints();
    // Editor y runs down from the top and marks an object's top edge, but for tile objects the
    // bottom edge, hence the two formulas. On a map 320 points high, y 64 and height 32 give 224
    // for a rectangle and 256 for a tile.
    o.y = o.shape == TmxObjectShape::Tile ? mapHeight - o.y : mapHeight - o.y - o.height;
    // Each input was finite, but their difference can still overflow to infinity.
    if (!std::isfinite(o.y)) {
        fail("object " + std::to_string(o.id) + ": y is out of range");
    }
}

// Flip bits are removed first, and an id of 0 passes as no tile. Finding a tileset is not enough:
// the id must also be one it holds, counted from its firstGid.
void Reader::checkGid(std::uint32_t gid, const std::string& where) const
{
    const std::uint32_t id = tmxTileId(gid);
    if (id == 0) {
        return;
    }
    const TmxTileset* tileset = m_map->tilesetForGid(id);
    if (tileset == nullptr || !tileset->hasTile(id - tileset->firstGid)) {
        fail(where + " uses tile id " + std::to_string(id) + ", which no tileset holds");
    }
}

void Reader::endElementAt(const std::string& name)
{
    // The end tag of a skipped element. It was not pushed, so nothing may be popped for it.
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    m_stack.pop_back();
    const std::string parent = m_stack.empty() ? std::string() : m_stack.back();
    if (name == "data") {
        endData();
    } else if (name == "layer" && !m_layerHasData) {
        fail("layer " + quoted(layer().name) + " has no <data>");
    } else if (name == "object") {
        endObject();
    } else if (name == "property") {
        // A property with neither value nor text ends up with an empty string.
        if (!m_propertyHasValue) {
            m_properties->back().second = m_text;
        }
        m_collectText = false;
        m_text.clear();
    } else if (name == "properties") {
        m_properties = nullptr;
    } else if (name == "tileset" && m_root == Root::Map) {
        m_tileset = nullptr;
    }
}

} // namespace

// Returns the finished map, or null with the cause in *error if the caller passed one. Only
// TmxError is caught, so something like a failed allocation goes on to the caller. On success
// *error is left untouched.
std::unique_ptr<TmxMap> TmxReader::read(const std::string& xml, const std::string& file,
                                        const std::string& baseDir, std::string* error)
{
    auto map = std::make_unique<TmxMap>();
    map->file = file;
    Reader reader(Reader::Root::Map, baseDir, map.get(), nullptr);
    SaxParser parser(&reader);
    // Closes the circle between the two: the parser calls the reader, and the reader asks the
    // parser for the current line.
    reader.setParser(&parser);
    std::string cause;
    try {
        if (parser.parseData(xml.data(), xml.size(), file)) {
            return map;
        }
        cause = parser.getError();
    } catch (const TmxError& e) {
        cause = file + ":" + std::to_string(e.line) + ": " + e.what();
    }
    if (error != nullptr) {
        *error = cause;
    }
    return nullptr;
}

} // namespace engine
