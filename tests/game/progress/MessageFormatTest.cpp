/*
 * Checks that a number or name is put into a format when it holds exactly one conversion of the
 * accepted kind, and is otherwise appended to the unchanged text.
 */
#include <gtest/gtest.h>

#include "Classes/Progress/MessageFormat.h"

using namespace Zephra;

TEST(MessageFormatTest, NumberTakesExactlyOneNumberConversion)
{
    struct Case {
        const char* format;
        const char* expected;
    };
    // "%%" counts as text, so "100%% +%d" still has one conversion. A "%n", a length modifier, a
    // "*" or a huge width is refused, and the format then stays as written, followed by 500.
    const Case cases[] = {
        {"Gold +%d", "Gold +500"},
        {"%i bombs", "500 bombs"},
        {"%5d|", "  500|"},
        {"%-5d|", "500  |"},
        {"100%% +%d", "100% +500"},
        {"no conversion ", "no conversion 500"},
        {"", "500"},
        {"%d and %d", "%d and %d500"},
        {"%s gold", "%s gold500"},
        {"%n", "%n500"},
        {"%ld", "%ld500"},
        {"%*d", "%*d500"},
        {"%9999d", "%9999d500"},
        {"trailing %", "trailing %500"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, FormatWithNumber(c.format, 500)) << c.format;
    EXPECT_EQ("Lives -3", FormatWithNumber("Lives %d", -3));
}

TEST(MessageFormatTest, NameTakesExactlyOneStringConversion)
{
    struct Case {
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {"New plane: %s", "New plane: Hawk"},
        {"[%.2s]", "[Ha]"},
        {"%6s!", "  Hawk!"},
        {"%d planes", "%d planesHawk"},
        {"%s and %s", "%s and %sHawk"},
        {"plain ", "plain Hawk"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, FormatWithName(c.format, "Hawk")) << c.format;
    // A name from data is inserted as text, never read as a format.
    EXPECT_EQ("New gun: %s%n", FormatWithName("New gun: %s", "%s%n"));
    // A long name must arrive whole, not cut to a buffer size.
    EXPECT_EQ(std::string("Gun: ") + std::string(300, 'x'), FormatWithName("Gun: %s", std::string(300, 'x')));
}
