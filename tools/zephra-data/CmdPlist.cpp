// zephra-data plist FILE: the property list as JSON (keys in file order).
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/formats/PlistReader.h"
#include "tools/zephra-data/Command.h"

namespace {

int runPlist(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        std::fputs("usage: zephra-data plist FILE\n", stderr);
        return 2;
    }
    // The reader's own error line is the one line this command prints.
    engine::setConsoleLogEnabled(false);
    engine::PlistReader reader;
    engine::Value root;
    if (!reader.readFile(args[0], &root)) {
        std::fprintf(stderr, "%s\n", reader.getError().c_str());
        return 1;
    }
    const std::string json = root.toJson(2);
    std::fwrite(json.data(), 1, json.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
}

} // namespace

ZDATA_COMMAND(plist, "plist FILE", "print a property list as JSON", runPlist);
