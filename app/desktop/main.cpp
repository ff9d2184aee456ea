// The desktop game: a window by default, or a headless run for tests and demos.
#include <cstdio>
#include <cstring>

namespace {
void printHelp()
{
    std::puts("usage: zephra [options]\n"
              "  --help            show this text");
}
} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            printHelp();
            return 0;
        }
    }
    return 0;
}
