// Runs the built zephra-data binary on files and checks what it prints.
#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/platform/TempDir.h"
#include "support/RunTool.h"

namespace {

using ztest::ToolRun;

// Keeps the two streams apart, so a test can compare standard output byte for byte and still
// require standard error to be empty.
ToolRun runTool(const std::string& args) { return ztest::runZephraData(args, ztest::Stderr::Separate); }

const std::string kTool = ztest::zephraDataPath();
// ZEPHRA_TEST_DATA must be a string literal here: it is joined to "/tools/" by the compiler, with
// no operator between them.
const std::string kData = ZEPHRA_TEST_DATA "/tools/";


class ZephraDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so an unbuilt tool is reported by target
        // name instead of as a puzzling shell status.
        ASSERT_TRUE(std::filesystem::exists(kTool)) << kTool << " is not built (target zephra-data)";
    }
};

} // namespace

TEST_F(ZephraDataTest, PlistPrintsWhatPlistlibWroteExactly)
{
    for (const char* name : {"plistlib_types", "plistlib_nested", "plistlib_array_root"}) {
        const ToolRun r = runTool("plist '" + kData + name + ".plist'");
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_EQ(r.err, "");
        // The comparison covers the whole output, so a change in indentation, key order or the
        // final newline fails as well.
        EXPECT_EQ(r.out, zephra_test::readAll(kData + name + ".json")) << name;
    }
}

TEST_F(ZephraDataTest, XmlPrintsOneEventALine)
{
    zephra_test::TempDir dir;
    // Between them these three lines exercise the escaping: &quot; is decoded to a quote and
    // printed as \", and the tab comes out as \t. The white space between tags is not dropped but
    // becomes text events of its own.
    const std::string file = dir.write("a.xml", "<Actions ver=\"2\" name=\"a&quot;b\">\n"
                                                "  <Action id=\"1\">go\tnow</Action>\n"
                                                "</Actions>\n");
    const ToolRun r = runTool("xml '" + file + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "start Actions ver=\"2\" name=\"a\\\"b\"\n"
                     "text \"\\n  \"\n"
                     "start Action id=\"1\"\n"
                     "text \"go\\tnow\"\n"
                     "end Action\n"
                     "text \"\\n\"\n"
                     "end Actions\n");
}

TEST_F(ZephraDataTest, BadFilesExitWithOneLineNamingFileLineAndCause)
{
    zephra_test::TempDir dir;
    const std::string badPlist = dir.write("bad.plist", "<plist>\n<dict>\n<key>k</key>\n<integer>x</integer>\n"
                                                        "</dict>\n</plist>\n");
    const std::string badXml = dir.write("bad.xml", "<a>\n<b>\n</a>\n");
    struct Case {
        std::string args;
        std::string err;
    };
    const Case cases[] = {
        {"plist '" + badPlist + "'", badPlist + ":4: bad <integer> 'x' (64-bit signed, or unsigned up to 2^64-1)\n"},
        {"xml '" + badXml + "'", badXml + ":3: mismatched tag\n"},
        {"plist '" + badXml + "'", badXml + ":1: the root element must be <plist>, not <a>\n"},
        {"plist '" + (dir / "none.plist") + "'", dir / "none.plist" + ":0: cannot read the file\n"},
        {"xml '" + (dir / "none.xml") + "'", dir / "none.xml" + ":0: cannot read the file\n"},
    };
    for (const Case& c : cases) {
        const ToolRun r = runTool(c.args);
        // Status 1 means the input was bad. Wrong arguments give 2, so scripts can tell the two
        // apart.
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "") << c.args;
    }
}

TEST_F(ZephraDataTest, WrongUsageExitsWithTwo)
{
    // Too few and too many operands are both usage errors, found without any file having to exist.
    EXPECT_EQ(runTool("plist").status, 2);
    EXPECT_EQ(runTool("xml a b").status, 2);
}
