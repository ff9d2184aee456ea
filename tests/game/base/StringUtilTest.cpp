/*
 * Pins down the string helpers and the text-to-value converter by feeding them literal inputs and
 * comparing the results exactly. Split cases run from a table, while the others are direct calls
 * that often reuse the same output strings, so a value left over from an earlier call would show.
 * The tests share no state and need no fixture, so their order does not matter.
 */
#include "Classes/Support/StringUtil.h"

#include <gtest/gtest.h>

#include "Classes/Support/StringConverter.h"

using Zephra::StringConverter;
using Zephra::StringUtil;
using Fields = std::vector<std::string>;

TEST(StringUtilTest, Split)
{
    struct Case {
        std::string text;
        // A set of single characters, not one long delimiter: "\t " cuts at a tab or at a space.
        std::string separators;
        // Zero means no limit. With 1, one cut is made and the rest stays whole, so "a,b,c" gives
        // "a" and "b,c".
        unsigned limit;
        // When true, separators come back as fields too, with adjacent ones joined: "a,,b" gives
        // "a", ",,", "b".
        bool keep;
        Fields fields;
    };
    // Without keep, runs and outer separators leave no empty fields, so ",,," gives an empty list.
    const std::vector<Case> cases = {
        {"  a  b ", " ", 0, false, {"a", "b"}},
        {"a,b,c", ",", 1, false, {"a", "b,c"}},
        {"a,,b", ",", 0, true, {"a", ",,", "b"}},
        {"a,b,,", ",", 0, true, {"a", ",", "b", ",,"}},
        {"x\ty z", "\t ", 0, false, {"x", "y", "z"}},
        {",,,", ",", 0, false, {}},
        {"one", ",", 0, false, {"one"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtil::split(c.text, c.separators, c.limit, c.keep), c.fields) << c.text;
    }
}

TEST(StringUtilTest, TrimCaseAndAffixes)
{
    // Trimming from the right stops at the line feed, so the carriage return and the space before
    // it survive.
    std::string s = " \t a b \r\n\r ";
    StringUtil::trim(s);
    EXPECT_EQ(s, "a b \r\n"); // line feeds are not trimmed
    s = "  x  ";
    StringUtil::trim(s, false, true);
    EXPECT_EQ(s, "  x");

    EXPECT_TRUE(StringUtil::startsWith("Hello", "he", true));
    // With the flag set, a pattern has to be given in lower case to match.
    EXPECT_FALSE(StringUtil::startsWith("Hello", "HE", true));
    EXPECT_FALSE(StringUtil::startsWith("Hello", "he", false));
    // An empty pattern counts as no match.
    EXPECT_FALSE(StringUtil::startsWith("He", "", true));
    EXPECT_FALSE(StringUtil::startsWith("He", "hello", true));
    EXPECT_TRUE(StringUtil::endsWith("photo.PNG", ".png", true));
    EXPECT_FALSE(StringUtil::endsWith("photo.PNG", ".png", false));

    std::string up = "MiXeD1";
    StringUtil::toLowerCase(up);
    EXPECT_EQ(up, "mixed1");
    StringUtil::toUpperCase(up);
    EXPECT_EQ(up, "MIXED1");
}

TEST(StringUtilTest, FileNames)
{
    std::string base, path, ext;
    // Backslashes turn into slashes, and the path keeps its closing slash.
    StringUtil::splitFilename("a\\b\\c.png", base, path);
    EXPECT_EQ(base, "c.png");
    EXPECT_EQ(path, "a/b/");
    // path still holds "a/b/" here, so a name without a directory must clear it.
    StringUtil::splitFilename("plain.txt", base, path);
    EXPECT_EQ(base, "plain.txt");
    EXPECT_EQ(path, "");
    // The cut is at the last dot, which belongs to neither part.
    StringUtil::splitBaseFilename("pack.tar.gz", base, ext);
    EXPECT_EQ(base, "pack.tar");
    EXPECT_EQ(ext, "gz");
    StringUtil::splitBaseFilename("README", base, ext);
    EXPECT_EQ(base, "README");
    EXPECT_EQ(ext, "");
    StringUtil::splitFullFilename("res/ui/title.ccbi", base, ext, path);
    EXPECT_EQ(base, "title");
    EXPECT_EQ(ext, "ccbi");
    EXPECT_EQ(path, "res/ui/");
}

TEST(StringUtilTest, MatchReplaceTokenise)
{
    EXPECT_TRUE(StringUtil::match("Monster_12.png", "Monster_*.png"));
    EXPECT_TRUE(StringUtil::match("abc", "*"));
    EXPECT_FALSE(StringUtil::match("abc", "a*d"));
    EXPECT_TRUE(StringUtil::match("ABC", "a*c", false));
    EXPECT_EQ(StringUtil::replaceAll("a-b-c", "-", "+="), "a+=b+=c");
    // Quotes protect the space inside them and are dropped from the token.
    EXPECT_EQ(StringUtil::tokenise("say \"hello world\" now"), (Fields{"say", "hello world", "now"}));
}

TEST(StringConverterTest, Parse)
{
    EXPECT_TRUE(StringConverter::parseBool("Yes"));
    EXPECT_TRUE(StringConverter::parseBool("TRUE"));
    EXPECT_TRUE(StringConverter::parseBool("1"));
    // The default is true, so a false result can come only from the text.
    EXPECT_FALSE(StringConverter::parseBool("0.5", true));
    EXPECT_FALSE(StringConverter::parseBool("no", true));
    EXPECT_TRUE(StringConverter::parseBool("maybe", true));
    EXPECT_FALSE(StringConverter::parseBool("maybe", false));

    EXPECT_FLOAT_EQ(StringConverter::parseReal("abc", 2.5f), 0.0f);
    EXPECT_FLOAT_EQ(StringConverter::parseReal("7"), 7.0f);
    EXPECT_FLOAT_EQ(StringConverter::parseReal(" 0.017"), 0.017f);

    EXPECT_EQ(StringConverter::parseInt("12abc"), 12);
    EXPECT_EQ(StringConverter::parseInt("35.9"), 35);
    // The default applies when no leading number is found; "12abc" above still yields its digits.
    EXPECT_EQ(StringConverter::parseInt("x", 9), 9);
    EXPECT_EQ(StringConverter::parseInt("", 4), 4);
    EXPECT_EQ(StringConverter::parseLong(" -40000000000"), -40000000000L);

    EXPECT_EQ(StringConverter::parseStringVector("a\tb \n c"), (Fields{"a", "b", "c"}));
}

TEST(StringConverterTest, ToString)
{
    EXPECT_EQ(StringConverter::toString(42), "42");
    EXPECT_EQ(StringConverter::toString(7, 3, '0'), "007");
    EXPECT_EQ(StringConverter::toString(255L, 0, ' ', std::ios::showpos), "+255"); // flags are added to the defaults
    EXPECT_EQ(StringConverter::toString(1.5f), "1.500000");
    EXPECT_EQ(StringConverter::toString(1.5f, 2, 10, '*'), "1.500000");
    EXPECT_EQ(StringConverter::toString(true), "true");
    // The second argument switches the wording from true/false to yes/no.
    EXPECT_EQ(StringConverter::toString(false, true), "no");
    EXPECT_EQ(StringConverter::toString(Fields{"a", "b", "c"}), "a b c");
}
