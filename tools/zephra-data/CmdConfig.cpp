// zephra-data config FILE: a key/value configuration file parsed as the game
// does (separators tab, colon and equals sign, trimmed), printed as JSON: an
// array of sections in file order, each with its settings as [key, value]
// pairs in file order (keys may repeat).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "Classes/Config/ConfigFile.h"
#include "engine/formats/Value.h"
#include "tools/zephra-data/Command.h"

namespace {

int runConfig(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        std::fputs("usage: zephra-data config FILE\n", stderr);
        return 2;
    }
    std::ifstream in(args[0], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s:0: cannot open the file\n", args[0].c_str());
        return 1;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Zephra::ConfigFile config;
    config.loadFromMemory(bytes.data(), bytes.size(), "\t:=", true);

    std::string out = "[";
    const auto& sections = config.getSections();
    for (std::size_t s = 0; s < sections.size(); ++s) {
        out += s == 0 ? "\n" : ",\n";
        out += "  {\"section\": " + engine::jsonQuote(sections[s].name) + ", \"settings\": [";
        const auto& settings = sections[s].settings;
        for (std::size_t i = 0; i < settings.size(); ++i) {
            if (i > 0) {
                out += ", ";
            }
            out += "[" + engine::jsonQuote(settings[i].first) + ", " + engine::jsonQuote(settings[i].second) + "]";
        }
        out += "]}";
    }
    out += sections.empty() ? "]\n" : "\n]\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

} // namespace

ZDATA_COMMAND(config, "config FILE", "print a key/value configuration file's sections as JSON", runConfig);
