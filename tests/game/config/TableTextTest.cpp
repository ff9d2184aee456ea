/*
 * Checks the small parsers that turn table cells into ranges, points and integer lists. Malformed
 * or missing parts do not raise here: they read as 0 or are skipped, and reals are cut towards
 * zero. The cell text doubles as the label of a failed case.
 */
#include "Classes/Config/TableText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using namespace Zephra;

TEST(TableText, RangesOrderTheirEndsAndTakeOneNumberForBoth)
{
    struct Case {
        const char* text;
        bool real;
        int min;
        int max;
    };
    const Case cases[] = {
        {"40~20", false, 20, 40}, {"20~40", false, 20, 40}, {"5", false, 5, 5},     {"~25~", false, 25, 25},
        {"", false, 0, 0},        {"x~7", false, 0, 7},     {"1~2~9", false, 1, 2}, {"0.5~1", true, 0, 1},
        {"1.9~0.2", true, 0, 1},  {"3.7", true, 3, 3},
    };
    for (const Case& c : cases) {
        // The text 1.9~0.2 becomes 0 and 1: both ends are cut to whole numbers and the smaller
        // goes first.
        const IntRange range = c.real ? parseRealRange(c.text) : parseIntRange(c.text);
        EXPECT_EQ(range.min, c.min) << c.text;
        EXPECT_EQ(range.max, c.max) << c.text;
    }
}

TEST(TableText, PointsReadAMissingPieceAsZero)
{
    struct Case {
        const char* text;
        char separator;
        bool cutAtBang;
        float x;
        float y;
    };
    const Case cases[] = {
        {"12+30", '+', true, 12, 30}, {"12+30!note+99", '+', true, 12, 30}, {"5+", '+', true, 5, 0},
        {"5", '+', true, 5, 0},       {"", '+', true, 0, 0},                {"+7", '+', true, 7, 0},
        {"3.9+4.2", '+', true, 3, 4}, {"100,200", ',', false, 100, 200},    {"5,", ',', false, 5, 0},
        {"!1+2", '+', true, 0, 0},
    };
    for (const Case& c : cases) {
        // Empty pieces are skipped, so +7 puts 7 in x and not in y; with cutAtBang, !1+2 leaves no
        // text and gives (0, 0).
        const engine::Vec2 point = parseIntPoint(c.text, c.separator, c.cutAtBang);
        EXPECT_EQ(point.x, c.x) << c.text;
        EXPECT_EQ(point.y, c.y) << c.text;
    }
}

TEST(TableText, ListsSkipEmptyPiecesAndCutReals)
{
    EXPECT_EQ(splitRealsToInts("101+102+102", '+'), (std::vector<int>{101, 102, 102}));
    EXPECT_EQ(splitRealsToInts("1.9++-2.7+", '+'), (std::vector<int>{1, -2}));
    EXPECT_TRUE(splitRealsToInts("", '+').empty());
    EXPECT_EQ(splitInts("+3++4+", '+'), (std::vector<int>{3, 4}));
}

TEST(TableText, TruncationNeverOverflows)
{
    // Converting a double outside the int range is undefined in C++, so the result is clamped to
    // the nearest limit.
    EXPECT_EQ(truncateToInt(1e300), INT_MAX);
    EXPECT_EQ(truncateToInt(-1e300), INT_MIN);
    EXPECT_EQ(truncateToInt(std::nan("")), 0);
    EXPECT_EQ(truncateToInt(-2.9), -2);
    EXPECT_EQ(splitRealsToInts("1e99+5", '+'), (std::vector<int>{INT_MAX, 5}));
}
