/*
 * Checks that a clip's length in seconds can be worked out from its encoded bytes, for Ogg and
 * wave data. Each test loads fixture files whole with readData and passes pointer and size to
 * soundDurationSeconds, whose optional result is empty when no length can be found. Damaged files
 * are imitated by passing a smaller size for the same buffer.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/SoundDuration.h"

namespace {

std::vector<unsigned char> readData(const char* name)
{
    std::ifstream in(std::string(ZEPHRA_TEST_DATA) + "/audio/" + name, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SoundDuration, ReadsTheLengthOfOggAndWave)
{
    const struct {
        const char* file;
        double seconds;
    } cases[] = {{"beep.ogg", 0.5}, {"tune.ogg", 2.0}, {"click.wav", 0.25}};
    for (const auto& c : cases) {
        const std::vector<unsigned char> bytes = readData(c.file);
        // readData gives an empty vector for a file that can't be opened, so a missing fixture
        // stops here instead of looking like a parsing failure.
        ASSERT_FALSE(bytes.empty()) << c.file;
        const auto seconds = engine::soundDurationSeconds(bytes.data(), bytes.size());
        ASSERT_TRUE(seconds.has_value()) << c.file;
        EXPECT_NEAR(*seconds, c.seconds, 1e-3) << c.file;
    }
}

TEST(SoundDuration, GivesNothingForDataItCannotMeasure)
{
    const std::vector<unsigned char> ogg = readData("beep.ogg");
    const std::vector<unsigned char> wav = readData("click.wav");
    const std::vector<unsigned char> text = readData("broken.ogg");
    // Cut inside the first page's header, and a wave file cut before its
    // format chunk ends.
    EXPECT_FALSE(engine::soundDurationSeconds(ogg.data(), 20));
    EXPECT_FALSE(engine::soundDurationSeconds(wav.data(), 30));
    EXPECT_FALSE(engine::soundDurationSeconds(text.data(), text.size()));
    EXPECT_FALSE(engine::soundDurationSeconds(nullptr, 0));
}

TEST(SoundDuration, TruncatedOggCountsOnlyItsWholePages)
{
    const std::vector<unsigned char> ogg = readData("tune.ogg");
    const auto whole = engine::soundDurationSeconds(ogg.data(), ogg.size());
    const auto half = engine::soundDurationSeconds(ogg.data(), ogg.size() / 2);
    ASSERT_TRUE(whole && half);
    // The last page is never whole in the first half, so the length comes from an earlier page and
    // must fall short.
    EXPECT_LT(*half, *whole);
}

} // namespace
