/*
 * Checks the log's formatting, its levels and the assert macro by catching lines in memory. The
 * fixture silences the console and installs a sink that appends level and text to a vector, which
 * the tests read after logging. Sink and console switch are shared state, so the fixture restores
 * both after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace {

using Lines = std::vector<std::pair<engine::LogLevel, std::string>>;

class EngineLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setConsoleLogEnabled(false);
        engine::setLogSink([this](engine::LogLevel level, const std::string& line) { lines.emplace_back(level, line); });
    }
    void TearDown() override
    {
        // The sink holds this, so it has to go before the fixture dies, or a later log call would
        // write to a destroyed vector.
        engine::setLogSink(nullptr);
        engine::setConsoleLogEnabled(true);
    }
    Lines lines;
};

TEST_F(EngineLogTest, FormatsLikePrintfAtTheGivenLevel)
{
    engine::log("%s has %d lives, %.2f%%", "plane", 3, 12.5);
    // Long enough to show that output isn't cut at some small buffer size.
    const std::string longText(5000, 'x');
    engine::logAt(engine::LogLevel::Warning, "%s!", longText.c_str());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::make_pair(engine::LogLevel::Info, std::string("plane has 3 lives, 12.50%")));
    EXPECT_EQ(lines[1].first, engine::LogLevel::Warning);
    EXPECT_EQ(lines[1].second, longText + "!");
}

TEST_F(EngineLogTest, FailedAssertLogsFileFunctionAndLineAtErrorLevelAndGoesOn)
{
    bool continued = false;
    ENGINE_ASSERT(1 + 1 == 3, "DropItemBatchNode must be not null");
    // Must stay directly below the assert, whose line number it computes.
    const int line = __LINE__ - 1;
    continued = true;
    ENGINE_ASSERT(true, "never logged");

    EXPECT_TRUE(continued);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, engine::LogLevel::Error);
    const std::string& text = lines[0].second;
    EXPECT_NE(text.find("DropItemBatchNode must be not null"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string(__FILE__) + ":" + std::to_string(line)), std::string::npos) << text;
    EXPECT_NE(text.find("TestBody"), std::string::npos) << text;   // the enclosing function
}

} // namespace
