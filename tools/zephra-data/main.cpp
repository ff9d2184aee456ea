// zephra-data: command-line inspector of the game's content files.
#include <cstdio>
#include <cstring>

#include "tools/zephra-data/Command.h"

namespace zdata {

namespace {
std::vector<Command>& registry()
{
    // Built on the first call, so command files' static registrars can add to it before main, in
    // whatever order they are initialized.
    static std::vector<Command> list;
    return list;
}

void printHelp(std::FILE* out)
{
    std::fputs("usage: zephra-data <command> [arguments]\n\ncommands:\n", out);
    for (const Command& c : commands()) {
        std::fprintf(out, "  %-52s %s\n", c.usage, c.summary);
    }
}
} // namespace

bool registerCommand(const Command& command)
{
    registry().push_back(command);
    // The result gives ZDATA_COMMAND's static bool an initializer, which is what makes the call
    // run.
    return true;
}

const std::vector<Command>& commands()
{
    return registry();
}

} // namespace zdata

int main(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        // A bare call is wrong usage (stderr, status 2); help asked for is a success (stdout, 0).
        zdata::printHelp(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    for (const zdata::Command& c : zdata::commands()) {
        if (std::strcmp(c.name, argv[1]) == 0) {
            // Drops the program and command names: "zephra-data xml a.xml" passes {"a.xml"}, and
            // argc 2 passes an empty vector.
            return c.run(std::vector<std::string>(argv + 2, argv + argc));
        }
    }
    std::fprintf(stderr, "zephra-data: unknown command '%s'\n", argv[1]);
    zdata::printHelp(stderr);
    return 2;
}
