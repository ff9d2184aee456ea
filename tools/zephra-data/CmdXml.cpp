// zephra-data xml FILE: the SAX events of an XML file, one a line:
//   start NAME a="1" b="2"     (attribute values JSON-quoted, document order)
//   text "..."                 (JSON-quoted, whitespace-only runs included)
//   end NAME
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/formats/SaxParser.h"
#include "engine/formats/Value.h"
#include "tools/zephra-data/Command.h"

namespace {

class EventPrinter : public engine::SaxDelegate {
public:
    void startElement(const std::string& name, const engine::SaxAttributes& attributes) override
    {
        out += "start " + name;
        for (const auto& a : attributes) out += " " + a.first + "=" + engine::jsonQuote(a.second);
        out += '\n';
    }
    void endElement(const std::string& name) override { out += "end " + name + "\n"; }
    void text(const std::string& text) override { out += "text " + engine::jsonQuote(text) + "\n"; }

    std::string out;
};

int runXml(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        std::fputs("usage: zephra-data xml FILE\n", stderr);
        return 2;
    }
    engine::setConsoleLogEnabled(false);
    EventPrinter printer;
    engine::SaxParser parser(&printer);
    // Nothing goes to stdout for a bad file: events are printed only once the
    // whole document parsed.
    if (!parser.parse(args[0])) {
        std::fprintf(stderr, "%s\n", parser.getError().c_str());
        return 1;
    }
    std::fwrite(printer.out.data(), 1, printer.out.size(), stdout);
    return 0;
}

} // namespace

ZDATA_COMMAND(xml, "xml FILE", "print the SAX events of an XML file, one a line", runXml);
