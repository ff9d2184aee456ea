// zephra-data: command-line inspector of the game's content files.
#include <cstdio>

int main()
{
    std::puts("usage: zephra-data <command> FILE");
    return 2;
}
