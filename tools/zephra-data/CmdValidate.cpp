// zephra-data validate DIR: checks a resource folder against every content
// rule (tools/validator) and prints every problem, one a line, sorted:
//   <file>:<row or object>:<column or property>: <cause>
// then, on standard error, the count of problems by kind and what was read. Exit status 1 when
// there is any problem; otherwise 0 and "ok: N tables, M maps, ..." on
// standard output.
#include <cstdio>

#include "engine/base/Log.h"
#include "tools/validator/ContentValidator.h"
#include "tools/zephra-data/Command.h"

namespace {

int runValidate(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: zephra-data validate DIR\n");
        return 2;
    }
    // The loaders log every lookup; the report is what matters here.
    engine::setConsoleLogEnabled(false);
    zvalidate::ContentValidator validator(args[0]);
    const bool ok = validator.run();
    engine::setConsoleLogEnabled(true);
    if (ok) {
        std::printf("ok: %s\n", validator.summary().c_str());
        return 0;
    }
    for (const std::string& line : validator.problems().sortedLines()) std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "%zu problems:", validator.problems().sortedLines().size());
    const char* separator = " ";
    for (const auto& count : validator.problems().countByKind()) {
        std::fprintf(stderr, "%s%d %s", separator, count.second, count.first.c_str());
        separator = ", ";
    }
    std::fprintf(stderr, " (read %s)\n", validator.summary().c_str());
    return 1;
}

} // namespace

ZDATA_COMMAND(validate, "validate DIR", "check a resource folder against every content rule; list every problem",
              runValidate);
