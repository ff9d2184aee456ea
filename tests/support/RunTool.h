#pragma once
// Runs the built zephra-data binary the way a content author would and
// captures what it prints. Shared by every test of a zephra-data command.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace ztest {

inline std::string zephraDataPath()
{
    return std::string(ZEPHRA_BUILD_DIR) + "/tools/zephra-data/zephra-data";
}

struct ToolRun {
    int status = -1;   // exit status, -1 when the tool did not exit normally
    std::string out;
    std::string err;   // only with Stderr::Separate
};

enum class Stderr {
    Fold,      // into `out`, after stdout's text where they interleave
    Separate,  // into `err`
    Inherit,   // left to the caller's redirections inside `arguments`
};

// `arguments` is shell text (quote paths yourself). With a non-empty
// `workingDir` the tool runs there.
inline ToolRun runZephraData(const std::string& arguments, Stderr mode = Stderr::Fold,
                             const std::string& workingDir = std::string())
{
    std::string errFile;
    std::string command;
    if (!workingDir.empty()) command = "cd '" + workingDir + "' && ";
    command += "'" + zephraDataPath() + "' " + arguments;
    if (mode == Stderr::Fold) {
        command += " 2>&1";
    } else if (mode == Stderr::Separate) {
        char pattern[] = "/tmp/zephra-tool-err-XXXXXX";
        const int fd = ::mkstemp(pattern);
        if (fd >= 0) ::close(fd);
        errFile = pattern;
        command += " 2>'" + errFile + "'";
    }
    ToolRun run;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (!errFile.empty()) {
        std::ifstream in(errFile, std::ios::binary);
        run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        std::remove(errFile.c_str());
    }
    return run;
}

} // namespace ztest
