// `zephra-data tmx` on the stage fixture saved in every layer format: the
// same JSON each time (checked by hand against the map: a 128-point-high
// map, objects in bottom-left coordinates), and one error line for a bad map.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

const std::string kTool = std::string(ZEPHRA_BUILD_DIR) + "/tools/zephra-data/zephra-data";
const std::string kMaps = std::string(ZEPHRA_TEST_DATA) + "/formats/tmx/";

struct ToolRun {
    int status = -1;
    std::string out;
};

// Runs the tool with stderr folded into the captured output.
ToolRun runTool(const std::string& arguments)
{
    ToolRun run;
    std::FILE* pipe = ::popen((kTool + " " + arguments + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.out.append(buffer, n);
    }
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(ZephraDataTmx, PrintsTheSameJsonForEveryLayerFormat)
{
    ASSERT_TRUE(std::ifstream(kTool).good()) << "build the zephra-data target first: " << kTool;
    std::ifstream golden(kMaps + "stage.json");
    const std::string expected((std::istreambuf_iterator<char>(golden)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(expected.empty());
    for (const char* map : {"stage_csv.tmx", "stage_base64.tmx", "stage_zlib.tmx", "stage_gzip.tmx",
                            "stage_xml.tmx", "stage_tsx.tmx"}) {
        const ToolRun tmx = runTool("tmx " + kMaps + map);
        EXPECT_EQ(tmx.status, 0) << map;
        EXPECT_EQ(tmx.out, expected) << map;
    }
}

TEST(ZephraDataTmx, ABadMapIsOneErrorLineAndStatusOne)
{
    ASSERT_TRUE(std::ifstream(kTool).good()) << "build the zephra-data target first: " << kTool;
    const ToolRun missing = runTool("tmx " + kMaps + "missing.tmx");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, kMaps + "missing.tmx:0: the map file cannot be read\n");
    // A tileset file is not a map.
    const ToolRun wrong = runTool("tmx " + kMaps + "terrain.tsx");
    EXPECT_EQ(wrong.status, 1);
    EXPECT_EQ(wrong.out, kMaps + "terrain.tsx:2: the root element is <tileset>, not <map>\n");
    EXPECT_EQ(runTool("tmx").status, 2);
}

} // namespace
