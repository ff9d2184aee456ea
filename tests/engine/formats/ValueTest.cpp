/*
 * Pins down how dynamic values print, convert, compare and copy, and how raw bytes pass through
 * base64 and back. The tests are independent and share no state: they feed literal inputs to the
 * engine and compare the results with exact text or numbers. Changing a format or a conversion
 * rule therefore means changing the matching table here.
 */
#include "engine/formats/Value.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using engine::Value;
using engine::ValueData;
using engine::ValueMap;
using engine::ValueVector;

TEST(ValueTest, RealsPrintInTheShortestExactForm)
{
    struct Case {
        double v;
        const char* text;
    };
    // Whole reals keep ".0", which sets them apart from integers. Plain digits are used from
    // 0.0001 up to 1e15, while 1.5e-5 and 1e16 switch to an exponent of at least two digits.
    const Case cases[] = {
        {0.1, "0.1"},
        {1.0, "1.0"},
        {-2.5, "-2.5"},
        {1.0 / 3.0, "0.3333333333333333"},
        {100.0, "100.0"},
        {1e15, "1000000000000000.0"},
        {1e16, "1e+16"},
        {1.5e-5, "1.5e-05"},
        {0.0001, "0.0001"},
        {1e100, "1e+100"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {123456.789, "123456.789"},
        {-0.0, "-0.0"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {std::nan(""), "NaN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::formatReal(c.v), c.text);
        // NaN is unequal even to itself, so only finite values are read back and compared.
        if (std::isfinite(c.v)) {
            EXPECT_EQ(std::strtod(engine::formatReal(c.v).c_str(), nullptr), c.v);
        }
    }
}

TEST(ValueTest, Base64RoundTripsAndRejectsBadText)
{
    ValueData bytes;
    // Lengths 0 to 7 cover every remainder modulo 3, and so no padding, one pad and two.
    for (int n = 0; n < 8; ++n) {
        const std::string text = engine::base64Encode(bytes);
        EXPECT_EQ(text.size() % 4, 0u);
        ValueData back;
        ASSERT_TRUE(engine::base64Decode(text, &back)) << text;
        EXPECT_EQ(back, bytes);
        bytes.push_back(static_cast<unsigned char>(0xf0 + n));
    }
    EXPECT_EQ(engine::base64Encode(ValueData{'f', 'o', 'o', 'b'}), "Zm9vYg==");
    ValueData out;
    EXPECT_TRUE(engine::base64Decode(" Zm9v\n\tYg==\n", &out));
    EXPECT_EQ(out, (ValueData{'f', 'o', 'o', 'b'}));
    // Whitespace is skipped, but padding must complete the final group of four and nothing may
    // follow it.
    for (const char* bad : {"Zm9", "Z===", "Zm9vY", "Zm=v", "Zm9v====", "Zg==Zg==", "Zm9v!", "Zg="}) {
        EXPECT_FALSE(engine::base64Decode(bad, &out)) << bad;
    }
}

TEST(ValueTest, MapsKeepInsertionOrderThroughSetAndErase)
{
    ValueMap m;
    m.set("z", Value(1));
    m.set("a", Value(2));
    m["m"] = Value("three");
    m.set("z", Value(10)); // replaced in place
    EXPECT_TRUE(m.erase("a"));
    EXPECT_FALSE(m.erase("a"));
    m.set("b", Value(4));

    std::vector<std::string> keys;
    for (const auto& item : m) keys.push_back(item.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "m", "b"}));
    EXPECT_EQ(m.at("z").asInt(), 10);
    EXPECT_EQ(m.find("b")->second.asInt(), 4);
    EXPECT_EQ(m.find("a"), m.end());
    EXPECT_TRUE(m.get("a").isNull());
    EXPECT_THROW(m.at("a"), std::out_of_range);

    // Copies are deep.
    Value original(m);
    Value copy = original;
    copy.asValueMap().set("z", Value(0));
    EXPECT_EQ(original.asValueMap().at("z").asInt(), 10);
    EXPECT_EQ(Value(m).toJson(-1), "{\"z\": 10, \"m\": \"three\", \"b\": 4}");
}

TEST(ValueTest, LooseConversions)
{
    // Fractions are cut off, not rounded: 3.9 becomes 3. Text that is no number gives 0, and
    // asking for the wrong container gives an empty one instead of an error.
    EXPECT_EQ(Value("42").asInt(), 42);
    EXPECT_EQ(Value("2.75").asInt(), 2);
    EXPECT_FLOAT_EQ(Value("2.75").asFloat(), 2.75f);
    EXPECT_EQ(Value("x").asInt(), 0);
    EXPECT_EQ(Value(3.9).asInt(), 3);
    EXPECT_EQ(Value(true).asInt(), 1);
    EXPECT_FLOAT_EQ(Value(7).asFloat(), 7.0f);
    EXPECT_TRUE(Value("yes").asBool());
    EXPECT_FALSE(Value("0").asBool());
    EXPECT_FALSE(Value("false").asBool());
    EXPECT_TRUE(Value(0.5).asBool());
    EXPECT_EQ(Value(12).asString(), "12");
    EXPECT_EQ(Value(0.5).asString(), "0.5");
    EXPECT_EQ(Value(false).asString(), "false");
    EXPECT_TRUE(Value(5).asValueMap().empty());
    EXPECT_TRUE(Value("s").asValueVector().empty());
    // Equality looks at the kind as well as the content, so an integer never equals a real, nor a
    // date its own text.
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value::makeDate("2020-01-01T00:00:00Z"), Value("2020-01-01T00:00:00Z"));
}
