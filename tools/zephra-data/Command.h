#pragma once
// Subcommands of zephra-data register themselves here, one file each, so a
// new inspector never edits main.cpp.
//
// A command returns the process exit status: 0 on success, 1 for a bad input
// file (after printing one line naming the file, the line and the cause to
// standard error), 2 for wrong usage.
#include <string>
#include <vector>

namespace zdata {

using CommandFn = int (*)(const std::vector<std::string>& args);

struct Command {
    const char* name;
    const char* usage;   // e.g. "plist FILE"
    const char* summary; // one line for --help
    CommandFn run;
};

// Called from each command file's static registrar.
bool registerCommand(const Command& command);
const std::vector<Command>& commands();

} // namespace zdata

// ZDATA_COMMAND(plist, "plist FILE", "print a property list as JSON", runPlist);
#define ZDATA_COMMAND(id, usage, summary, fn) \
    static const bool zdata_registered_##id = ::zdata::registerCommand({#id, usage, summary, fn})
