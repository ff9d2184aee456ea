/*
 * Checks the text, number and logging of the exception family. The fixture attaches a capturing
 * listener to a log of the shared manager, so raising an exception with a source line leaves one
 * entry that a test can compare with the full description. Tests read the same capture object to
 * prove silence, and TearDown purges the manager while that object is still alive.
 */
#include "Classes/Config/Exception.h"

#include <gtest/gtest.h>

#include "Classes/Support/LogManager.h"

using namespace Zephra;

namespace {
struct Capture : LogListener {
    std::vector<std::string> lines;
    std::vector<bool> masks;
    void messageLogged(const std::string& m, LogMessageLevel level, bool mask, const std::string&) override
    {
        EXPECT_EQ(level, LML_ERROR);
        lines.push_back(m);
        masks.push_back(mask);
    }
};

class ExceptionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        log = LogManager::shareLogManager()->createLog("exceptions", true, true, true);
        log->addListener(&capture);
    }
    void TearDown() override { LogManager::purgeLogManager(); }
    Log* log = nullptr;
    Capture capture;
};
} // namespace

TEST_F(ExceptionTest, FamilyNumbersAndTypeNames)
{
    struct Case {
        // Held by value as the base class, so a derived object is sliced on its way in; the number
        // and type name have to live in base data to survive.
        Exception e;
        int number;
        const char* type;
    };
    const std::vector<Case> cases = {
        {InvalidParametersException("d", "s", "f.cpp", 1), 2, "InvalidParametersException"},
        {ItemIdentityException("d", "s", "f.cpp", 1), 5, "ItemIdentityException"},
        {FileNotFoundException("d", "s", "f.cpp", 1), 6, "FileNotFoundException"},
        {InternalErrorException("d", "s", "f.cpp", 1), 7, "InternalErrorException"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.e.getNumber(), c.number);
        EXPECT_EQ(c.e.getTypeName(), c.type);
        EXPECT_EQ(c.e.getFullDescription(),
                  "GAME EXCEPTION(" + std::to_string(c.number) + ":" + c.type + "): d in s at f.cpp (line 1)");
    }
}

TEST_F(ExceptionTest, RaisedLookupFailureIsLoggedToTheFileOnly)
{
    try {
        ZEPHRA_EXCEPT(ItemIdentityException, "specified lvl doesn't exist!", "CMonsterTeamloader::getMonsterTeamCfg");
        FAIL() << "not raised";
    } catch (const Exception& e) {
        EXPECT_EQ(e.getNumber(), 5);
        EXPECT_EQ(e.getDescription(), "specified lvl doesn't exist!");
        EXPECT_EQ(e.getSource(), "CMonsterTeamloader::getMonsterTeamCfg");
        EXPECT_EQ(e.getFile(), __FILE__);
        // Only the sign is checked, so edits that move the raise do not break the test.
        EXPECT_GT(e.getLine(), 0);
        const std::string expected = "GAME EXCEPTION(5:ItemIdentityException): specified lvl doesn't exist! in "
                                     "CMonsterTeamloader::getMonsterTeamCfg at " +
                                     std::string(__FILE__) + " (line " + std::to_string(e.getLine()) + ")";
        EXPECT_EQ(e.getFullDescription(), expected);
        EXPECT_STREQ(e.what(), expected.c_str());
        // Asserted before indexing, because reading element 0 of an empty vector is undefined.
        ASSERT_EQ(capture.lines.size(), 1u);
        EXPECT_EQ(capture.lines[0], expected);
        EXPECT_TRUE(capture.masks[0]); // not echoed to the console
    }
}

TEST_F(ExceptionTest, NoLineMeansNoLocationAndNoLog)
{
    // Without file and line arguments the description ends after the source, with no location
    // part.
    InvalidParametersException e("bad", "Caller::op");
    EXPECT_EQ(e.getFullDescription(), "GAME EXCEPTION(2:InvalidParametersException): bad in Caller::op");
    EXPECT_TRUE(capture.lines.empty());

    LogManager::shareLogManager()->setExceptionLogging(false);
    FileNotFoundException quiet("gone", "Loader::LoadConfig", "x.cpp", 10);
    EXPECT_TRUE(capture.lines.empty());
}
