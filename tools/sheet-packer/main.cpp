// sheet-packer: packs PNG frames into one sheet picture and its property list.
//
//   sheet-packer [--padding N] [--trim] [--max-size N] SHEET.plist SHEET.png FRAME.png...
//
// Frames are named after their files' base names. Exit status 0 on success,
// 1 when a frame or an output file fails, 2 on wrong usage.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/sheet-packer/SheetPacker.h"

namespace {
int usage()
{
    std::fputs("usage: sheet-packer [--padding N] [--trim] [--max-size N] SHEET.plist SHEET.png FRAME.png...\n",
               stderr);
    return 2;
}

bool parseCount(const char* text, int* out)
{
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < 0 || v > 65536) return false;
    *out = static_cast<int>(v);
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    tools::PackOptions options;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--trim") == 0) {
            options.trim = true;
        } else if (std::strcmp(a, "--padding") == 0 || std::strcmp(a, "--max-size") == 0) {
            int* target = a[2] == 'p' ? &options.padding : &options.maxSize;
            if (i + 1 >= argc || !parseCount(argv[++i], target)) return usage();
        } else if (a[0] == '-' && a[1] == '-') {
            return usage();
        } else {
            positional.emplace_back(a);
        }
    }
    if (positional.size() < 3) return usage();
    const std::vector<std::string> frames(positional.begin() + 2, positional.end());
    std::string error;
    if (!tools::buildSheet(frames, positional[0], positional[1], options, &error)) {
        std::fprintf(stderr, "sheet-packer: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
