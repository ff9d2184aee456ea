/*
 * Checks how XML property lists become Value trees, from strings and from files. A failed read
 * returns false, leaves the output value alone and keeps a message and line in the reader, whereas
 * readValueMapFromFile logs a root that isn't a dictionary and returns an empty map. The last test
 * reconfigures the shared FileUtils instance and the log, and undoes both at its end.
 */
#include "engine/formats/PlistReader.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/TempDir.h"

using engine::PlistReader;
using engine::Value;
using engine::ValueMap;

namespace {

std::string plist(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

} // namespace

TEST(PlistReaderTest, ReadsEveryKindInFileOrder)
{
    const std::string xml = plist("<dict>\n"
                                  "  <key>shape</key><string>{12.5,-3}</string>\n"
                                  "  <key>count</key><integer>-42</integer>\n"
                                  "  <key>mask</key><integer>0x1F</integer>\n"
                                  "  <key>density</key><real>0.25</real>\n"
                                  "  <key>exp</key><real>-1.5e3</real>\n"
                                  "  <key>sensor</key><true/>\n"
                                  "  <key>bullet</key><false/>\n"
                                  "  <key>made</key><date>2024-02-29T23:59:59Z</date>\n"
                                  "  <key>bytes</key><data>\n\tAAH/\n\tZm9v\n</data>\n"
                                  "  <key>list</key><array><integer>1</integer><array/><dict/></array>\n"
                                  "  <key>empty</key><string/>\n"
                                  "  <key>a</key><string>last</string>\n"
                                  "</dict>");
    PlistReader reader;
    Value root;
    ASSERT_TRUE(reader.readString(xml, "body.plist", &root)) << reader.getError();
    ASSERT_EQ(root.getType(), Value::Type::Map);
    const ValueMap& m = root.asValueMap();

    std::vector<std::string> keys;
    for (const auto& item : m) keys.push_back(item.first);
    // The map has to iterate in file order: with sorted keys "a" would come first, not last.
    EXPECT_EQ(keys, (std::vector<std::string>{"shape", "count", "mask", "density", "exp", "sensor", "bullet",
                                              "made", "bytes", "list", "empty", "a"}));
    EXPECT_EQ(m.at("shape"), Value("{12.5,-3}"));
    EXPECT_EQ(m.at("count"), Value(-42));
    // Hexadecimal integers are accepted: 0x1F is 16 + 15 = 31.
    EXPECT_EQ(m.at("mask"), Value(31));
    EXPECT_EQ(m.at("density"), Value(0.25));
    EXPECT_EQ(m.at("exp"), Value(-1500.0));
    EXPECT_EQ(m.at("sensor"), Value(true));
    EXPECT_EQ(m.at("bullet"), Value(false));
    EXPECT_EQ(m.at("made"), Value::makeDate("2024-02-29T23:59:59Z"));
    // The tabs and line breaks inside the element are skipped. "AAH/" gives 00 01 ff and "Zm9v"
    // gives "foo".
    EXPECT_EQ(m.at("bytes"), Value(engine::ValueData{0x00, 0x01, 0xff, 'f', 'o', 'o'}));
    // An empty array and an empty dictionary keep their own types.
    EXPECT_EQ(m.at("list"), Value(engine::ValueVector{Value(1), Value(engine::ValueVector{}), Value(ValueMap{})}));
    EXPECT_EQ(m.at("empty"), Value(""));

    // 64-bit extremes.
    ASSERT_TRUE(reader.readString(plist("<array><integer>9223372036854775807</integer>"
                                        "<integer>-9223372036854775808</integer></array>"),
                                  "x", &root));
    EXPECT_EQ(root.asValueVector()[0].asInt64(), INT64_MAX);
    EXPECT_EQ(root.asValueVector()[1].asInt64(), INT64_MIN);
    // INT64_MAX still fits the signed type, so the flag stays off. It is for values from 2^63 up.
    EXPECT_FALSE(root.asValueVector()[0].isLargeUnsigned());

    // Unsigned integers above INT64_MAX, which property lists allow.
    ASSERT_TRUE(reader.readString(plist("<array><integer>18446744073709551615</integer>"
                                        "<integer>9223372036854775808</integer></array>"),
                                  "x", &root));
    // A reference into root, so root must not be read into again while top is in use.
    const Value& top = root.asValueVector()[0];
    EXPECT_TRUE(top.isLargeUnsigned());
    EXPECT_EQ(top.asUInt64(), UINT64_MAX);
    // The signed view of a value that is too large stops at INT64_MAX and doesn't wrap round to
    // -1.
    EXPECT_EQ(top.asInt64(), INT64_MAX);
    EXPECT_EQ(top.asString(), "18446744073709551615");
    // This is 2^63, the smallest value that needs the unsigned form.
    EXPECT_EQ(root.asValueVector()[1].asUInt64(), std::uint64_t(INT64_MAX) + 1);
    EXPECT_EQ(root.toJson(-1), "[18446744073709551615, 9223372036854775808]");
    // Both have the same 64 bits, so a comparison of the raw bits alone would wrongly call them
    // equal.
    EXPECT_NE(Value(static_cast<unsigned long long>(UINT64_MAX)), Value(-1));
}

TEST(PlistReaderTest, BadFilesNameTheLineAndCause)
{
    // Several rejected values sit just past a limit: 18446744073709551616 is 2^64, one more than
    // the largest unsigned value, and -9223372036854775809 is one below INT64_MIN. 1e999 overflows
    // a double, and 29 February doesn't exist in 2023, though the test above accepts it for 2024.
    struct Case {
        const char* xml; // whole document
        int line;
        const char* cause;
    };
    const Case cases[] = {
        {"<dict/>", 1, "the root element must be <plist>, not <dict>"},
        {"<plist>\n<dict>\n<key>a</key>\n</dict>\n</plist>", 4, "key 'a' has no value"},
        {"<plist>\n<dict>\n<key>a</key>\n<key>b</key>\n</dict></plist>", 4, "key 'a' has no value"},
        {"<plist><dict>\n<string>x</string></dict></plist>", 2, "<string> in a <dict> without a <key>"},
        {"<plist><dict>\n<key>a</key><true/>\n<key>a</key><false/></dict></plist>", 3, "duplicate key 'a'"},
        {"<plist><array>\n\n<vector/></array></plist>", 3, "unknown element <vector>"},
        {"<plist><array>\n<key>a</key></array></plist>", 2, "<key> outside a <dict>"},
        {"<plist>\n<integer>12a</integer></plist>", 2, "bad <integer> '12a' (64-bit signed, or unsigned up to 2^64-1)"},
        {"<plist>\n<integer>18446744073709551616</integer></plist>", 2,
         "bad <integer> '18446744073709551616' (64-bit signed, or unsigned up to 2^64-1)"},
        {"<plist>\n<integer>-9223372036854775809</integer></plist>", 2,
         "bad <integer> '-9223372036854775809' (64-bit signed, or unsigned up to 2^64-1)"},
        {"<plist><integer></integer></plist>", 1, "bad <integer> '' (64-bit signed, or unsigned up to 2^64-1)"},
        {"<plist>\n\n<real>1.2.3</real></plist>", 3, "bad <real> '1.2.3'"},
        {"<plist><real>1e999</real></plist>", 1, "bad <real> '1e999'"},
        {"<plist><date>2023-02-29T00:00:00Z</date></plist>", 1,
         "bad <date> '2023-02-29T00:00:00Z' (expected YYYY-MM-DDTHH:MM:SSZ)"},
        {"<plist><date>2023-01-01 00:00:00</date></plist>", 1,
         "bad <date> '2023-01-01 00:00:00' (expected YYYY-MM-DDTHH:MM:SSZ)"},
        {"<plist>\n<data>\nAAH=\n=</data></plist>", 2, "bad base64 in <data>"},
        {"<plist><data>@@@@</data></plist>", 1, "bad base64 in <data>"},
        {"<plist><dict>\nhello</dict></plist>", 1, "unexpected text in <dict>"},
        {"<plist>\n<true/>\n<false/></plist>", 3, "<plist> holds more than one value"},
        {"<plist>\n</plist>", 2, "<plist> holds no value"},
        {"<plist><string>a<b/></string></plist>", 1, "element <b> inside <string>"},
        {"<plist><true>yes</true></plist>", 1, "<true/> must be empty"},
        {"<plist>\n<dict>\n</plist>", 3, "mismatched tag"},
    };
    for (const Case& c : cases) {
        // A new reader for each case, so that an error left by the previous one can't satisfy the
        // checks.
        PlistReader reader;
        Value out(7);
        EXPECT_FALSE(reader.readString(c.xml, "shapes.plist", &out)) << c.xml;
        EXPECT_EQ(reader.getError(), "shapes.plist:" + std::to_string(c.line) + ": " + c.cause) << c.xml;
        EXPECT_EQ(reader.getErrorLine(), c.line);
        EXPECT_EQ(out, Value(7)) << "a failed read changed its output";
    }
}

TEST(PlistReaderTest, ReadsFilesThroughFileUtils)
{
    zephra_test::TempDir dir;
    dir.write("res/shape.plist", plist("<dict><key>density</key><real>2.0</real></dict>"));
    dir.write("res/list.plist", plist("<array/>"));
    // Dropping the old instance makes getInstance build a new one, so settings from earlier tests
    // can't affect the lookups.
    engine::FileUtils::destroyInstance();
    auto* fu = engine::FileUtils::getInstance();
    fu->setResourceRoot(dir.path());
    // Names are looked up in this folder under the root, so "shape.plist" is found as
    // res/shape.plist.
    fu->setSearchPaths({"res"});
    std::vector<std::string> logged;
    engine::setConsoleLogEnabled(false);
    engine::setLogSink([&](engine::LogLevel, const std::string& l) { logged.push_back(l); });

    EXPECT_EQ(engine::readValueMapFromFile("shape.plist").get("density").asFloat(), 2.0f);
    // A successful read logs nothing, so the single line counted below must come from list.plist,
    // whose root is an array.
    EXPECT_TRUE(logged.empty());
    EXPECT_TRUE(engine::readValueMapFromFile("list.plist").empty());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("not a dictionary"), std::string::npos);

    PlistReader reader;
    Value v;
    EXPECT_FALSE(reader.readFile("absent.plist", &v));
    EXPECT_EQ(reader.getError(), "absent.plist:0: cannot read the file");

    // The sink refers to the local vector logged, so it has to be removed before the test returns.
    engine::setLogSink(nullptr);
    engine::setConsoleLogEnabled(true);
    engine::FileUtils::destroyInstance();
}
