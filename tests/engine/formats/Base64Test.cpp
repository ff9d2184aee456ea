/*
 * Checks base64 in both directions. Decoding accepts missing padding and embedded whitespace and
 * answers malformed text with an empty optional, while encoding yields padded text that decodes to
 * the same bytes.
 */
#include <gtest/gtest.h>

#include "engine/formats/Base64.h"

namespace {

std::string decoded(const std::string& text)
{
    const auto bytes = engine::base64Decode(text);
    // The marker keeps a rejected text apart from one that decodes to no bytes.
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<invalid>";
}

TEST(Base64, DecodesPaddedUnpaddedAndWrappedText)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},           {"QQ==", "A"},       {"QUI=", "AB"}, {"QUJD", "ABC"},
        {"QQ", "A"},        {"QUI", "AB"},       {"\n   QU\r\n JD\t", "ABC"},
        {"QUJDRA==", "ABCD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decoded(c.in), c.out) << c.in;
    }
}

TEST(Base64, RejectsWhatIsNotBase64)
{
    // A lone "Q" carries 6 bits, too few for a byte. The others have wrong or misplaced padding,
    // data after the padding, or characters outside the standard alphabet.
    for (const char* bad : {"Q", "QQ=", "QQ=A", "Q===", "QU JD*", "QQ==QQ==", "QUJ-", "=QUJD"}) {
        EXPECT_FALSE(engine::base64Decode(bad).has_value()) << bad;
    }
}

TEST(Base64, EncodingRoundTripsEveryByte)
{
    std::vector<unsigned char> bytes;
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<unsigned char>(255 - i));
    }
    // Sizes 0 to 3 cover each padding length, and 256 is 85 groups of three plus one byte.
    for (std::size_t n : {0u, 1u, 2u, 3u, 256u}) {
        const std::string text = engine::base64Encode(bytes.data(), n);
        EXPECT_EQ(text.size() % 4, 0u);
        const auto back = engine::base64Decode(text);
        ASSERT_TRUE(back) << n;
        EXPECT_EQ(*back, std::vector<unsigned char>(bytes.begin(), bytes.begin() + long(n)));
    }
    EXPECT_EQ(engine::base64Encode(reinterpret_cast<const unsigned char*>("ABC"), 3), "QUJD");
}

} // namespace
