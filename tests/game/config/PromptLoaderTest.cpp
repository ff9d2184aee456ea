/*
 * Loads prompt XML into a CPromptLoader and looks messages up by module and message id. One test
 * reads the fixture folder through LoadConfig; further tests feed literal documents to
 * LoadFromData, where malformed XML returns false but a message outside a valid module raises. The
 * inherited fixture supplies the resource root and the collected log lines.
 */
#include "Classes/Config/PromptLoader.h"

#include <gtest/gtest.h>

#include "Classes/Config/Exception.h"
#include "game/config/TableFixture.h"

using namespace Zephra;

namespace {
class PromptLoaderTest : public ztest::TableFixture {
protected:
    bool loadText(const std::string& xml) { return m_prompts.LoadFromData(xml.data(), xml.size(), "test.xml"); }
    CPromptLoader m_prompts;
};
} // namespace

TEST_F(PromptLoaderTest, LooksMessagesUpByModuleAndId)
{
    ASSERT_TRUE(m_prompts.LoadConfig());
    EXPECT_EQ(m_prompts.GetPromptMessage(8, 1), "Item not found");
    EXPECT_EQ(m_prompts.GetPromptMessage(8, 513), "This stage is locked"); // the first of an id wins
    EXPECT_EQ(m_prompts.GetPromptMessage(1, 0), "no id reads as 0");
    EXPECT_EQ(m_prompts.GetPromptMessage(8, 7), "");                      // <Other> is not a message
    EXPECT_EQ(m_prompts.GetPromptMessage(9, 1), "");
    // The two module counts add up to five but the total below is four, so one cannot be derived
    // from the other.
    EXPECT_EQ(m_prompts.GetMessageCountByModule(8), 3);
    EXPECT_EQ(m_prompts.GetMessageCountByModule(1), 2);
    EXPECT_EQ(m_prompts.GetMessageCountByModule(2), 0);
    EXPECT_EQ(m_prompts.getMessageTotal(), 4u);
}

TEST_F(PromptLoaderTest, RepeatedModulesContinueTheFirst)
{
    ASSERT_TRUE(loadText("<P><Module ID='3'><Message ID='1' Text='a'/></Module>"
                         "<Module ID='3'><Message ID='1' Text='b'/><Message ID='2' Text='c'/></Module></P>"));
    // The second block adds id 2, but its id 1 does not replace the text a.
    EXPECT_EQ(m_prompts.GetPromptMessage(3, 1), "a");
    EXPECT_EQ(m_prompts.GetPromptMessage(3, 2), "c");
}

TEST_F(PromptLoaderTest, MessagesOutsideAModuleStopTheLoad)
{
    const char* documents[] = {
        "<P><Message ID='1' Text='a'/><Module ID='2'/></P>",
        // a module id out of range opens no module
        "<P><Module ID='300'><Message ID='1' Text='a'/></Module><Module ID='2'/></P>",
        "<P><Module ID='x'><Message ID='1' Text='a'/></Module><Module ID='2'/></P>",
    };
    for (const char* xml : documents) {
        // A fresh loader per document, so a count cannot be left over from the previous pass.
        CPromptLoader prompts;
        const std::string text = xml;
        EXPECT_RAISES(prompts.LoadFromData(text.data(), text.size(), "bad.xml"), ItemIdentityException, {
            EXPECT_EQ(e.getDescription(), "Invalid module ID");
            EXPECT_EQ(e.getSource(), "CPromptLoader::startElement");
        });
        // The parse stopped at the message: the module after it was never read.
        EXPECT_EQ(prompts.GetMessageCountByModule(2), 0) << xml;
        EXPECT_EQ(prompts.getMessageTotal(), 0u) << xml;
    }
}

TEST_F(PromptLoaderTest, UnreadableFilesFailTheLoad)
{
    EXPECT_FALSE(loadText("<P><Module ID='1'>"));
    EXPECT_FALSE(m_prompts.Load("Missing.xml"));
    // Message ids out of range are skipped one by one: the load still succeeds with nothing
    // stored, and the log quotes the rejected value.
    ASSERT_TRUE(loadText("<P><Module ID='1'><Message ID='70000' Text='x'/><Message ID='-1' Text='y'/></Module></P>"));
    EXPECT_EQ(m_prompts.getMessageTotal(), 0u);
    EXPECT_TRUE(logged("message ID \"70000\""));
}
