// The same hand-written stage saved in every layer format Tiled offers
// (tests/data/formats/tmx/stage_*.tmx), its objects, and broken maps.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/formats/TmxMap.h"
#include "engine/platform/FileUtils.h"

namespace {

using engine::TmxMap;
using engine::TmxObject;
using engine::TmxObjectShape;

// The flip flags share one 32-bit value with the tile id, so the expected tables OR them together:
// 1 | H is tile 1 mirrored left to right. The loader has to leave these bits in the stored cells,
// because the tests compare whole values.
constexpr std::uint32_t H = engine::kTmxFlippedHorizontally;
constexpr std::uint32_t V = engine::kTmxFlippedVertically;
constexpr std::uint32_t D = engine::kTmxFlippedDiagonally;

// Ends in a slash because file names are appended directly. Expected image paths are built from it
// too, so they match only when the loader resolves images against the map's folder.
const std::string kDir = std::string(ZEPHRA_TEST_DATA) + "/formats/tmx/";

// A failed load is recorded with the loader's own error text but does not stop the test; the
// result is then null, so callers assert on it before they use it.
std::unique_ptr<TmxMap> loadFixture(const std::string& name)
{
    std::string error;
    auto map = TmxMap::load(kDir + name, &error);
    EXPECT_TRUE(map) << error;
    return map;
}

// A missing group or object is recorded as a failure and answered with a static empty object, so
// the returned reference is valid and the caller's other checks still run. A found object lives
// inside the map, which must outlive the reference.
const TmxObject& objectNamed(const TmxMap& map, const char* group, const char* name)
{
    const engine::TmxObjectGroup* g = map.getObjectGroup(group);
    static const TmxObject none;
    const TmxObject* o = g != nullptr ? g->getObject(name) : nullptr;
    EXPECT_NE(o, nullptr) << group << "/" << name;
    return o != nullptr ? *o : none;
}

TEST(TmxMap, EveryLayerFormatDecodesToTheSameCells)
{
    // Rows run from the top of the map down, five cells each, so a cell sits at y * 5 + x. Cell
    // (3, 1) is entry 8, which holds 1 | H. The third row covers the diagonal flag, a pair of
    // flags and an empty cell, and the last cell carries all three flags at once.
    const std::vector<std::uint32_t> ground = {
        1,     2,         3, 4,  5,              //
        6,     7,         8, 1 | H, 2 | V,       //
        3 | D, 4 | H | V, 0, 10, 11,             //
        5,     6,         7, 8,  12 | H | V | D, //
    };
    // Tile 9 is the first id of the second tileset. It stands at entries 2 and 19, which are cells
    // (2, 0) and (4, 3).
    const std::vector<std::uint32_t> decor = {0, 0, 9, 0, 0, 0, 0, 0, 0, 0,
                                              0, 0, 0, 0, 0, 0, 0, 0, 0, 9};
    for (const char* file : {"stage_csv.tmx", "stage_base64.tmx", "stage_zlib.tmx", "stage_gzip.tmx",
                             "stage_xml.tmx", "stage_tsx.tmx"}) {
        // Adds the file name to each failure below, since the same checks run for six files.
        SCOPED_TRACE(file);
        const auto map = loadFixture(file);
        ASSERT_TRUE(map);
        EXPECT_EQ(map->width, 5);
        EXPECT_EQ(map->height, 4);
        EXPECT_EQ(map->tileWidth, 32);
        EXPECT_EQ(map->tileHeight, 32);
        ASSERT_EQ(map->layers.size(), 2u);
        EXPECT_EQ(map->layers[0].name, "Ground");
        EXPECT_EQ(map->layers[0].gids, ground);
        EXPECT_EQ(map->layers[1].name, "Decor"); // from inside its group layer
        EXPECT_EQ(map->layers[1].gids, decor);
        EXPECT_EQ(map->layers[0].gidAt(3, 1), 1 | H); // column 3 of the second row
        // Column 5 is one past the last. Plain index arithmetic would land on entry 5, the 6 that
        // starts the next row, so getting 0 shows that the column itself is range-checked.
        EXPECT_EQ(map->layers[0].gidAt(5, 0), 0u);
    }
}

TEST(TmxMap, EmbeddedAndExternalTilesetsReadAlike)
{
    const auto embedded = loadFixture("stage_csv.tmx");
    const auto external = loadFixture("stage_tsx.tmx");
    ASSERT_TRUE(embedded && external);
    // Both maps must pass identical checks, including resolved image paths, so code that uses a
    // tileset need not know where it was defined.
    for (const TmxMap* map : {embedded.get(), external.get()}) {
        ASSERT_EQ(map->tilesets.size(), 2u);
        const engine::TmxTileset& terrain = map->tilesets[0];
        EXPECT_EQ(terrain.firstGid, 1u);
        EXPECT_EQ(terrain.name, "terrain");
        EXPECT_EQ(terrain.tileCount, 8);
        EXPECT_EQ(terrain.columnCount(), 4);
        EXPECT_EQ(terrain.image, kDir + "terrain.png");
        EXPECT_EQ(terrain.imageWidth, 128);
        const engine::TmxTileset& props = map->tilesets[1];
        EXPECT_EQ(props.firstGid, 9u);
        EXPECT_EQ(props.image, kDir + "art/props.png");
        EXPECT_EQ(props.spacing, 2);
        EXPECT_EQ(props.margin, 1);
        EXPECT_EQ(props.offsetY, 4);
        // Terrain holds ids 1 to 8 and props starts at 9, so these two lookups sit on either side
        // of the boundary. The flip bit must be masked off first, or 8 | H would count as a huge
        // id. Id 0 means an empty cell and belongs to no tileset.
        EXPECT_EQ(map->tilesetForGid(8 | H), &terrain);
        EXPECT_EQ(map->tilesetForGid(9), &props);
        EXPECT_EQ(map->tilesetForGid(0), nullptr);
    }
    // The source field is what tells the two forms apart. It keeps the name as the map wrote it,
    // without the folder.
    EXPECT_EQ(embedded->tilesets[0].source, "");
    EXPECT_EQ(external->tilesets[0].source, "terrain.tsx");
}

TEST(TmxMap, ObjectsUseBottomLeftOriginWithYUp)
{
    // The map is 4 x 32 = 128 points high.
    const auto map = loadFixture("stage_csv.tmx");
    ASSERT_TRUE(map);
    // The editor measures y downwards from the top, so the expected y is map height minus editor y
    // minus object height: wave1 gives 128 - 32 - 16 = 80. A tile object is already anchored at
    // its bottom edge, so its height is not subtracted and boss gives 128 - 128 = 0.
    const struct {
        const char* group;
        const char* name;
        TmxObjectShape shape;
        double x, y, width, height;
    } cases[] = {
        {"Monster", "wave1", TmxObjectShape::Rectangle, 64, 128 - 32 - 16, 32, 16},
        {"Monster", "spot", TmxObjectShape::Point, 10.5, 128 - 100.25, 0, 0},
        {"Monster", "boss", TmxObjectShape::Tile, 96, 128 - 128, 32, 32}, // editor y is its bottom
        {"Areas", "Talk", TmxObjectShape::Rectangle, 0, 128 - 8 - 0.5, 160, 0.5},
        {"Areas", "edge", TmxObjectShape::Polyline, 0, 128 - 64, 0, 0},
        {"Areas", "ring", TmxObjectShape::Ellipse, 16, 128 - 16 - 8, 8, 8},
    };
    for (const auto& c : cases) {
        const TmxObject& o = objectNamed(*map, c.group, c.name);
        EXPECT_EQ(o.shape, c.shape) << c.name;
        // Exact comparison works here because the coordinates are whole numbers, halves or
        // quarters, which a double holds without rounding.
        EXPECT_EQ(o.x, c.x) << c.name;
        EXPECT_EQ(o.y, c.y) << c.name;
        EXPECT_EQ(o.width, c.width) << c.name;
        EXPECT_EQ(o.height, c.height) << c.name;
    }
    EXPECT_EQ(objectNamed(*map, "Monster", "boss").gid, 6 | H);
    // The first corner is (0, 0) although the object stands at (0, 64), so points are offsets from
    // the object's own position, in drawing order and with y up.
    const std::vector<std::pair<double, double>> corners = {{0, 0}, {32, 16}, {64, 0}};
    EXPECT_EQ(objectNamed(*map, "Areas", "edge").points, corners);
}

TEST(TmxMap, ObjectsAreDictionariesOfTextInGroupOrder)
{
    const auto map = loadFixture("stage_gzip.tmx");
    ASSERT_TRUE(map);
    ASSERT_EQ(map->objectGroups.size(), 2u) << "a tile's collision shapes are not a map group";
    const engine::TmxObjectGroup* monsters = map->getObjectGroup("Monster");
    ASSERT_NE(monsters, nullptr);
    std::vector<std::string> names;
    for (const TmxObject& o : monsters->objects) {
        names.push_back(o.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"wave1", "spot", "boss"}));

    // The whole dictionary is compared, so an extra key fails as surely as a missing one: wave1
    // has no tile and must have no gid entry. Its y is the converted 80, not the editor's 32, and
    // custom properties sit beside the built-in keys as plain text.
    const std::map<std::string, std::string> wave = monsters->objects[0].toDictionary();
    const std::map<std::string, std::string> expected = {
        {"name", "wave1"}, {"type", "enemy"}, {"x", "64"},         {"y", "80"},     {"width", "32"},
        {"height", "16"},  {"ActionId", "12"}, {"DelayTime", "1.5"}, {"TeamId", "3"},
    };
    EXPECT_EQ(wave, expected);
    // 128 - 100.25, written without rounding or padding zeros.
    EXPECT_EQ(monsters->objects[1].toDictionary().at("y"), "27.75");
    // The text is the unsigned decimal value with the flip bit still in it, so a reader must split
    // off the flag itself.
    EXPECT_EQ(monsters->objects[2].toDictionary().at("gid"), std::to_string(6 | H));

    const TmxObject& talk = objectNamed(*map, "Areas", "Talk");
    EXPECT_EQ(engine::tmxProperty(talk.properties, "note"), "first line\nsecond line");
    // The third argument is returned when the property does not exist.
    EXPECT_EQ(engine::tmxProperty(talk.properties, "missing", "none"), "none");
    EXPECT_EQ(map->getObjectGroup("SceneEffect"), nullptr);
    EXPECT_EQ(engine::tmxProperty(map->properties, "music"), "1");
    EXPECT_EQ(engine::tmxProperty(map->layers[1].properties, "scroll"), "slow");
    EXPECT_EQ(map->layers[1].opacity, 0.5f);
    EXPECT_EQ(map->layers[1].offsetX, 3.f);
}

TEST(TmxMap, BuiltInKeysWinOverCustomPropertiesOfTheSameName)
{
    // The map is 2 x 10 = 20 high and the object has no height, so its y of 5 becomes 20 - 5 = 15.
    // The custom x and name try to replace the built-in values and must lose.
    const std::string xml =
        R"(<map orientation="orthogonal" width="2" height="2" tilewidth="10" tileheight="10">
           <objectgroup name="g"><object name="real" class="spawn" x="4" y="5">
             <properties><property name="x" value="999"/><property name="name" value="fake"/></properties>
           </object></objectgroup></map>)";
    const auto map = TmxMap::parse(xml, "inline.tmx");
    ASSERT_TRUE(map);
    const auto dict = map->objectGroups[0].objects[0].toDictionary();
    EXPECT_EQ(dict.at("x"), "4");
    EXPECT_EQ(dict.at("y"), "15");
    EXPECT_EQ(dict.at("name"), "real");
    EXPECT_EQ(dict.at("type"), "spawn") << "editors that write \"class\" for the type";
}

TEST(TmxMap, NumbersKeepTheirExactShortestForm)
{
    // Whole numbers carry no ".0" here, unlike formatReal, which prints 100.0 for the same kind of
    // value.
    const struct {
        double value;
        const char* text;
    } cases[] = {{0, "0"}, {80, "80"}, {27.75, "27.75"}, {0.1, "0.1"}, {-3.5, "-3.5"}, {1e21, "1e+21"}};
    for (const auto& c : cases) {
        EXPECT_EQ(engine::tmxNumberText(c.value), c.text);
    }
}

TEST(TmxMap, ThePortableNumberTextWritesWhatTheLibraryWrites)
{
    // The list covers the places where two number printers tend to part: negative zero, the sizes
    // around which exponents appear, thirds that need the full number of digits, and the smallest
    // and largest finite doubles.
    const double values[] = {0,       -0.0,    1,       80,      100,     1e15,  1e16,    123456789012.0,
                             27.75,   0.1,     -3.5,    1e21,    1.5e300, 1e-7,  0.000123, 0.001,
                             1.0 / 3, 2.0 / 3, 5e-324,  1.7976931348623157e308, 4096.5, -1e-300, 12e20};
    for (double v : values) {
        EXPECT_EQ(engine::tmxNumberText(v), engine::tmxNumberTextPortable(v)) << v;
    }
}

// A small valid map around the given layer data and objects.
std::string mapWith(const std::string& data, const std::string& extra = "",
                    const std::string& mapAttributes = R"(orientation="orthogonal" width="2" height="2")")
{
    return "<?xml version=\"1.0\"?>\n<map " + mapAttributes +
           R"( tilewidth="16" tileheight="16">
 <tileset firstgid="1" name="t" tilewidth="16" tileheight="16" tilecount="4" columns="2">
  <image source="t.png" width="32" height="32"/>
 </tileset>
 <layer name="L" width="2" height="2">)" +
           data + "</layer>" + extra + "</map>";
}

TEST(TmxMap, BadMapsAreErrorsNamingTheFileTheLineAndTheCause)
{
    // Valid layer data for the cases that break something else, so that only the intended cause
    // can be reported.
    const std::string csv = R"(<data encoding="csv">1,2,3,4</data>)";
    // A trailing comma opens a fifth, empty CSV cell, and 99999999999 does not fit in 32 bits.
    // Twelve base64 characters with one pad give 8 bytes, or two ids; with two pads they give 7
    // bytes, which is no whole number of ids. For object 2 both numbers are finite, but
    // subtracting them from the map height overflows a double.
    const struct {
        std::string xml;
        const char* cause;
    } cases[] = {
        {"<map width=", "bad.tmx:1:"},
        {"<tileset/>", "the root element is <tileset>"},
        {mapWith(csv, "", R"(orientation="isometric" width="2" height="2")"), "bad.tmx:2: orientation 'isometric'"},
        {mapWith(csv, "", R"(width="2" height="2" infinite="1")"), "infinite maps are not supported"},
        {mapWith(csv, "", R"(height="2")"), "<map> has no width"},
        {mapWith(csv, "", R"(width="two" height="2")"), "width 'two' is not a whole number"},
        {mapWith(csv, "", R"(width="4096" height="4096")"), "more than a layer may hold"},
        {mapWith(R"(<data encoding="csv">1,2,3</data>)"), "bad.tmx:6: layer 'L' holds 3 tiles, not 2 x 2"},
        {mapWith(R"(<data encoding="csv">1,2,,4</data>)"), "CSV cell 3 '' is not a tile id"},
        {mapWith(R"(<data encoding="csv">1,2,3,4,</data>)"), "CSV cell 5"},
        {mapWith(R"(<data encoding="csv">1,2,3,99999999999</data>)"), "CSV cell 4"},
        {mapWith(R"(<data encoding="base64">AQAAAA*=</data>)"), "not valid base64"},
        {mapWith(R"(<data encoding="base64">AQAAAAIAAAA=</data>)"), "holds 2 tiles, not 2 x 2"},
        {mapWith(R"(<data encoding="base64">AQAAAAIAAA==</data>)"), "not whole 32-bit tile ids"},
        {mapWith(R"(<data encoding="base64" compression="zlib">eJxjZGBgYAAAAA==</data>)"),
         "zlib data is damaged or cut short"},
        {mapWith(R"(<data encoding="base64" compression="gzip">AQAAAAIAAAA=</data>)"), "gzip data"},
        {mapWith(R"(<data encoding="base64" compression="zstd">AAAA</data>)"),
         "zstd compression is not supported"},
        {mapWith(R"(<data encoding="csv" compression="zlib">1,2,3,4</data>)"), "needs base64"},
        {mapWith(R"(<data encoding="hex">00</data>)"), "unknown data encoding 'hex'"},
        {mapWith(R"(<data><tile gid="1"/><tile/><tile/><tile/><tile/></data>)"), "more than 4 tiles"},
        {mapWith(R"(<data encoding="csv"><chunk x="0" y="0" width="2" height="2"/></data>)"),
         "infinite maps are not supported"},
        {mapWith(""), "layer 'L' has no <data>"},
        {mapWith(R"(<data encoding="csv">1,2,3,5</data>)"),
         "bad.tmx:6: layer 'L' cell (1, 1) uses tile id 5, which no tileset holds"},
        {mapWith(csv, R"(<objectgroup><object id="7" gid="9" x="0" y="0"/></objectgroup>)"),
         "object 7 uses tile id 9"},
        {mapWith(csv, R"(<objectgroup><object id="3" template="t.tx" x="0" y="0"/></objectgroup>)"),
         "object 3 uses the template t.tx"},
        {mapWith(csv, R"(<objectgroup><object x="left" y="0"/></objectgroup>)"), "x 'left' is not a number"},
        {mapWith(csv, R"(<objectgroup><object id="2" y="-1.7e308" height="-1.7e308"/></objectgroup>)"),
         "object 2: y is out of range"},
        {mapWith(csv, R"(<tileset firstgid="1" name="again" tilewidth="16" tileheight="16"/>)"),
         "tileset firstgid 1 does not follow 1"},
        {mapWith(csv, R"(<tileset firstgid="5" source="nowhere.tsx"/>)"), "tileset nowhere.tsx cannot be read"},
    };
    // These failures are expected, so the console stays quiet. The loop uses only EXPECT checks,
    // which do not leave the test, so logging is switched on again afterwards.
    engine::setConsoleLogEnabled(false);
    for (const auto& c : cases) {
        // A new string for each case, so that text left by the previous failure cannot satisfy the
        // checks.
        std::string error;
        EXPECT_FALSE(TmxMap::parse(c.xml, "bad.tmx", &error)) << c.cause;
        // rfind with position 0 is a starts-with test: the name passed to parse must open the
        // message.
        EXPECT_EQ(error.rfind("bad.tmx:", 0), 0u) << error;
        EXPECT_NE(error.find(c.cause), std::string::npos) << "expected '" << c.cause << "' in: " << error;
    }
    engine::setConsoleLogEnabled(true);
}

TEST(TmxMap, ExternalTilesetErrorsNameTheTilesetFileToo)
{
    // This changes the shared FileUtils instance, which is why the test destroys it at the end;
    // otherwise later tests would inherit the search path.
    engine::FileUtils::getInstance()->setSearchPaths({kDir});
    std::string error;
    engine::setConsoleLogEnabled(false);
    // The map's own folder is where its tilesets are; this one holds a map,
    // not a tileset.
    const std::string xml = R"(<map width="1" height="1" tilewidth="8" tileheight="8">
        <tileset firstgid="1" source="stage_csv.tmx"/></map>)";
    // The path given to parse supplies the folder in which the tileset's source is looked up. The
    // error then chains both places: the line in the map first, then the line in the tileset file.
    EXPECT_FALSE(TmxMap::parse(xml, kDir + "inline.tmx", &error));
    EXPECT_NE(error.find("inline.tmx:2: tileset stage_csv.tmx:2: the root element is <map>"), std::string::npos) << error;
    EXPECT_FALSE(TmxMap::load("no_such_map.tmx", &error));
    EXPECT_EQ(error, "no_such_map.tmx:0: the map file cannot be read");
    engine::setConsoleLogEnabled(true);
    // Found through the search paths by its plain name.
    EXPECT_TRUE(TmxMap::load("stage_tsx.tmx", &error)) << error;
    engine::FileUtils::destroyInstance();
}

} // namespace
