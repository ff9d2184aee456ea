/*
 * Checks the event-driven XML parser through what it reports to its delegate. Recorder turns each
 * start, end and text callback into one string and can throw at a chosen element or text. The
 * tests attach it with setDelegate, parse, and then compare the events, the error and its line, or
 * the exception that came out. The last test reads through the shared FileUtils instance, which it
 * replaces first and destroys at the end.
 */
#include "engine/formats/SaxParser.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/TempDir.h"

using engine::SaxAttributes;
using engine::SaxParser;

namespace {

// Records every event as one line, with the line number the parser reports.
class Recorder : public engine::SaxDelegate {
public:
    explicit Recorder(const SaxParser* p = nullptr) : parser(p) {}

    void startElement(const std::string& name, const SaxAttributes& attributes) override
    {
        std::string e = "start " + name;
        for (const auto& a : attributes) e += " " + a.first + "=" + a.second;
        add(e);
        // Thrown after the event is stored, so the event that caused the exception is the last one
        // in the list.
        if (name == throwOnStart) throw std::runtime_error("bad element " + name);
    }
    void endElement(const std::string& name) override
    {
        add("end " + name);
        if (name == throwOnEnd) throw std::logic_error("bad end " + name);
    }
    void text(const std::string& t) override
    {
        add("text " + t);
        // An int shows that exceptions not derived from std::exception get through as well.
        if (t == throwOnText) throw 42;
    }

    void add(const std::string& e)
    {
        events.push_back(e);
        // Grows in step with events, so both lists share their indexes when a parser was given.
        if (parser) lines.push_back(parser->getCurrentLine());
    }

    const SaxParser* parser;
    std::vector<std::string> events;
    std::vector<int> lines;
    std::string throwOnStart, throwOnEnd, throwOnText;
};

} // namespace

TEST(SaxParserTest, ReportsElementsAttributesAndJoinedText)
{
    SaxParser parser;
    Recorder rec(&parser);
    parser.setDelegate(&rec);
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<root z=\"1\" a=\"2&amp;3\">\n"
                            "<item name=\"caf&#233;\">one &lt;two&gt; <![CDATA[<raw>]]> \xc3\xa9</item>\n"
                            "<empty/>\n"
                            "</root>";
    ASSERT_TRUE(parser.parseString(xml, "doc.xml")) << parser.getError();
    // Entities, CDATA and plain characters between two tags arrive as one text event, and text
    // that is only whitespace is reported too. The reference &#233; comes out as the UTF-8 bytes
    // c3 a9.
    const std::vector<std::string> expected = {
        "start root z=1 a=2&3",
        "text \n",
        "start item name=caf\xc3\xa9",
        "text one <two> <raw> \xc3\xa9",
        "end item",
        "text \n",
        "start empty",
        "end empty",
        "text \n",
        "end root",
    };
    EXPECT_EQ(rec.events, expected);
    EXPECT_EQ(rec.lines, (std::vector<int>{2, 2, 3, 3, 3, 3, 4, 4, 4, 5}));
    // Outside a parse there is no current line, which is shown as 0.
    EXPECT_EQ(parser.getCurrentLine(), 0);
}

TEST(SaxParserTest, ErrorsNameTheSourceAndLine)
{
    struct Case {
        const char* xml;
        int line;
        const char* cause;
    };
    const Case cases[] = {
        {"<a>\n<b>\n</a>", 3, "mismatched tag"},
        {"<a>\n<b></b>\n", 3, "no element found"},
        {"", 1, "no element found"},
        {"<a/>\n<b/>", 2, "junk after document element"},
        {"<a>\n\n&nbsp;</a>", 3, "undefined entity"},
        {"<a>\n\xff</a>", 2, "not well-formed (invalid token)"},
        {"<a x=\"1\" x=\"2\"/>", 1, "duplicate attribute"},
    };
    for (const Case& c : cases) {
        SaxParser parser;
        Recorder rec;
        parser.setDelegate(&rec);
        EXPECT_FALSE(parser.parseString(c.xml, "in.xml")) << c.xml;
        EXPECT_EQ(parser.getErrorLine(), c.line) << c.xml;
        EXPECT_EQ(parser.getError(), "in.xml:" + std::to_string(c.line) + ": " + c.cause);
    }
}

TEST(SaxParserTest, DelegateExceptionStopsTheParseAndIsRethrown)
{
    const std::string xml = "<a>\n<b>x</b>\n<c>y</c>\n</a>";
    {
        SaxParser parser;
        Recorder rec;
        rec.throwOnStart = "b";
        parser.setDelegate(&rec);
        // Caught by hand, not with EXPECT_THROW, so that the message can be checked: the original
        // exception has to arrive, not a replacement.
        try {
            parser.parseString(xml, "t.xml");
            FAIL() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "bad element b");
        }
        // No event may follow the throw, so neither the text "x" nor the end of "b" appears.
        EXPECT_EQ(rec.events, (std::vector<std::string>{"start a", "text \n", "start b"}));
        EXPECT_EQ(parser.getErrorLine(), 2);
        // The parser is usable again afterwards.
        rec.throwOnStart.clear();
        rec.events.clear();
        EXPECT_TRUE(parser.parseString(xml, "t.xml"));
        // Three elements give 6 start and end events, and the text is "x", "y" and three line
        // breaks, 11 in all.
        EXPECT_EQ(rec.events.size(), 11u);
    }
    {
        SaxParser parser;
        Recorder rec;
        rec.throwOnEnd = "c";
        parser.setDelegate(&rec);
        EXPECT_THROW(parser.parseString(xml), std::logic_error);
        // The line break and </a> that follow in the input are no longer reported.
        EXPECT_EQ(rec.events.back(), "end c");
    }
    {
        SaxParser parser;
        Recorder rec;
        rec.throwOnText = "x";
        parser.setDelegate(&rec);
        EXPECT_THROW(parser.parseString(xml), int);
        EXPECT_EQ(rec.events.back(), "text x");
    }
}

TEST(SaxParserTest, FilesAreReadThroughFileUtilsAndItsListener)
{
    class Reverser : public engine::FileListener {
    public:
        // The listener is asked by base name, without the "res" folder.
        bool isFileCompress(const std::string& baseName, unsigned long*) override { return baseName == "packed.xml"; }
        std::vector<unsigned char> decode(const std::string&, std::vector<unsigned char> b) override
        {
            // Reversing twice restores the input, so the file written backwards below decodes to
            // the original XML.
            return std::vector<unsigned char>(b.rbegin(), b.rend());
        }
    } listener;

    zephra_test::TempDir dir;
    const std::string xml = "<prompt id=\"7\">hi</prompt>";
    dir.write("res/packed.xml", std::string(xml.rbegin(), xml.rend()));
    engine::FileUtils::destroyInstance();
    auto* fu = engine::FileUtils::getInstance();
    fu->setResourceRoot(dir.path());
    fu->setSearchPaths({"res"});
    engine::setConsoleLogEnabled(false);

    SaxParser parser;
    Recorder rec;
    parser.setDelegate(&rec);
    // Without the listener the parser sees the reversed bytes, which begin with '>' and aren't
    // XML.
    EXPECT_FALSE(parser.parse("packed.xml")) << "scrambled bytes parsed without the listener";
    fu->setFileListener(&listener);
    // Drops whatever the failed parse may have recorded, so the comparison covers the second parse
    // only.
    rec.events.clear();
    ASSERT_TRUE(parser.parse("packed.xml")) << parser.getError();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"start prompt id=7", "text hi", "end prompt"}));

    EXPECT_FALSE(parser.parse("missing.xml"));
    // The file was never read, so there is no line to name.
    EXPECT_EQ(parser.getErrorLine(), 0);
    EXPECT_NE(parser.getError().find("missing.xml"), std::string::npos);

    engine::setConsoleLogEnabled(true);
    // The instance was given the address of the local listener, so it must be destroyed before the
    // test returns.
    engine::FileUtils::destroyInstance();
}
