// `zephra-data tmx` on the stage fixture saved in every layer format: the
// same JSON each time (checked by hand against the map: a 128-point-high
// map, objects in bottom-left coordinates), and one error line for a bad map.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "support/RunTool.h"

namespace {

ztest::ToolRun runTool(const std::string& arguments) { return ztest::runZephraData(arguments); }

const std::string kTool = ztest::zephraDataPath();
const std::string kMaps = std::string(ZEPHRA_TEST_DATA) + "/formats/tmx/";


TEST(ZephraDataTmx, PrintsTheSameJsonForEveryLayerFormat)
{
    ASSERT_TRUE(std::ifstream(kTool).good()) << "build the zephra-data target first: " << kTool;
    std::ifstream golden(kMaps + "stage.json");
    const std::string expected((std::istreambuf_iterator<char>(golden)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(expected.empty());
    for (const char* map : {"stage_csv.tmx", "stage_base64.tmx", "stage_zlib.tmx", "stage_gzip.tmx",
                            "stage_xml.tmx", "stage_tsx.tmx"}) {
        const ztest::ToolRun tmx = runTool("tmx " + kMaps + map);
        EXPECT_EQ(tmx.status, 0) << map;
        EXPECT_EQ(tmx.out, expected) << map;
    }
}

TEST(ZephraDataTmx, ABadMapIsOneErrorLineAndStatusOne)
{
    ASSERT_TRUE(std::ifstream(kTool).good()) << "build the zephra-data target first: " << kTool;
    const ztest::ToolRun missing = runTool("tmx " + kMaps + "missing.tmx");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, kMaps + "missing.tmx:0: the map file cannot be read\n");
    // A tileset file is not a map.
    const ztest::ToolRun wrong = runTool("tmx " + kMaps + "terrain.tsx");
    EXPECT_EQ(wrong.status, 1);
    EXPECT_EQ(wrong.out, kMaps + "terrain.tsx:2: the root element is <tileset>, not <map>\n");
    EXPECT_EQ(runTool("tmx").status, 2);
}

} // namespace
