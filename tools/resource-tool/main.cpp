// resource-tool: the resource folder's build steps beyond plain copies.
//
//   resource-tool jpg IN OUT.jpg [QUALITY]          picture -> JPEG (default quality 90)
//   resource-tool scramble IN OUT                   the game's resource scramble
//   resource-tool update-list SRC.xml OUT.xml FILE...  the shipped list with real sizes
//
// Exit status 0 on success, 1 when a file fails, 2 on wrong usage.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/resource-tool/ResourceTool.h"

namespace {
int usage()
{
    std::fputs("usage: resource-tool jpg IN OUT.jpg [QUALITY]\n"
               "       resource-tool scramble IN OUT\n"
               "       resource-tool update-list SRC.xml OUT.xml FILE...\n",
               stderr);
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return usage();
    const std::string command = argv[1];
    std::string error;
    bool ok = false;
    if (command == "jpg" && (argc == 4 || argc == 5)) {
        int quality = 90;
        if (argc == 5) {
            char* end = nullptr;
            const long q = std::strtol(argv[4], &end, 10);
            if (end == argv[4] || *end != '\0' || q < 1 || q > 100) return usage();
            quality = static_cast<int>(q);
        }
        ok = tools::toJpeg(argv[2], argv[3], quality, &error);
    } else if (command == "scramble" && argc == 4) {
        ok = tools::scrambleFile(argv[2], argv[3], &error);
    } else if (command == "update-list" && argc >= 4) {
        ok = tools::writeUpdateList(argv[2], argv[3], std::vector<std::string>(argv + 4, argv + argc), &error);
    } else {
        return usage();
    }
    if (!ok) {
        std::fprintf(stderr, "resource-tool: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
