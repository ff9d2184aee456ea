/*
 * Checks how ConfigFile turns text into sections of key and value pairs, and how lookups answer
 * for repeated and absent names. Most tests feed text from memory through parse(), which fixes the
 * separators and turns trimming on, while the last one loads a real file through the shared
 * FileUtils object. That object must have its resource root and search paths set before load() and
 * is destroyed afterwards.
 */
#include "Classes/Config/ConfigFile.h"

#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"

using Zephra::ConfigFile;
using Settings = std::vector<std::pair<std::string, std::string>>;

namespace {
ConfigFile parse(const std::string& text)
{
    ConfigFile file;
    // Each character of "\t:=" is a separator by itself, so tab, colon and equals sign may be
    // mixed in one file.
    file.loadFromMemory(text.data(), text.size(), "\t:=", true);
    return file;
}
} // namespace

TEST(ConfigFileTest, LinesBecomeTrimmedKeyValuePairs)
{
    // The line ends are mixed on purpose: a carriage return left on a value would show up in the
    // comparisons below.
    const ConfigFile file = parse(
        "top = unnamed\r\n"
        "[General]\n"
        "  Key = value  \r\n"
        "Double == plain\n"
        "Colon: 1,2,3\n"
        "Tab\tx y\n"
        "no separator here\n"
        "# comment = no\n"
        "@ also = no\n"
        "Empty =\n"
        "\n"
        "[Logic]\n"
        "Cost=5\n");
    const std::vector<ConfigFile::Section>& sections = file.getSections();
    // The three are the unnamed section for lines ahead of the first header, then General and
    // Logic.
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].name, "");
    EXPECT_EQ(sections[0].settings, (Settings{{"top", "unnamed"}}));
    EXPECT_EQ(sections[1].name, "General");
    // "Double == plain" gives "plain", not "= plain", so a run of separators counts as one. The
    // line without a separator and those starting with # or @ leave no entry, while "Empty ="
    // stays with an empty value.
    EXPECT_EQ(sections[1].settings, (Settings{{"Key", "value"},
                                              {"Double", "plain"},
                                              {"Colon", "1,2,3"},
                                              {"Tab", "x y"},
                                              {"Empty", ""}}));
    EXPECT_EQ(file.getSetting("Cost", "Logic"), "5");
    // An absent key or section reads as an empty string, which a caller cannot tell from a key
    // such as Empty that is present without a value.
    EXPECT_EQ(file.getSetting("Cost", "General"), "");
    EXPECT_EQ(file.getSetting("Key", "Nope"), "");
    EXPECT_EQ(file.getSetting("top"), "unnamed");
}

TEST(ConfigFileTest, RepeatedSectionsMergeAndRepeatedKeysKeepOrder)
{
    ConfigFile file = parse("[General]\npath = res/a\n[Other]\nx=1\n[General]\npath = res/b\npath=res/c\n");
    EXPECT_EQ(file.getMultiSetting("path", "General"), (std::vector<std::string>{"res/a", "res/b", "res/c"}));
    // For a repeated key the first value wins here; getMultiSetting is needed to see the later
    // ones.
    EXPECT_EQ(file.getSetting("path", "General"), "res/a");
    EXPECT_TRUE(file.getMultiSetting("path", "Other").empty());
    EXPECT_TRUE(file.getMultiSetting("path", "Missing").empty());
    // The second [General] header reopens the existing section, so General and Other make two.
    EXPECT_EQ(file.getSections().size(), 2u);
    file.clear();
    EXPECT_TRUE(file.getSections().empty());
    EXPECT_EQ(file.getSetting("path", "General"), "");
}

TEST(ConfigFileTest, WithoutTrimmingKeysKeepTheirBlanks)
{
    ConfigFile file;
    const std::string text = "k = v\n";
    file.loadFromMemory(text.data(), text.size(), "=", false);
    // The line is cut at "=" and both blanks stay, so the key must be looked up as "k " with its
    // blank.
    EXPECT_EQ(file.getSetting("k "), " v");
}

TEST(ConfigFileTest, LoadResolvesThroughSearchPaths)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(ZEPHRA_TEST_DATA);
    files->setSearchPaths({"game/config"});
    ConfigFile file;
    ASSERT_TRUE(file.load("sample.cfg", "\t:=", true));
    EXPECT_EQ(file.getMultiSetting("path", "General"), (std::vector<std::string>{"res", "res/ui"}));
    // The same object still holds sample.cfg at this point, so the empty section list below shows
    // that a failed load also drops the earlier contents.
    EXPECT_FALSE(file.load("missing.cfg", "\t:=", true));
    EXPECT_TRUE(file.getSections().empty()); // nothing from a failed load
    // The search paths live in a shared object and would otherwise carry over into later tests.
    engine::FileUtils::destroyInstance();
}
