// zephra-data csv FILE [--first-row N] [--columns C] [--bytes-per-row B]:
// parses a table exactly as the game does (the file plus "\r\n", the reader's
// rules and layout hints) and prints every stored row, headers included, as
// one JSON array of strings per line. A data error prints the reader's log
// line ("CsvReaderException(...") to standard error and exits 1.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Classes/Config/CsvReader.h"
#include "Classes/Support/LogManager.h"
#include "engine/base/Log.h"
#include "engine/formats/Value.h"
#include "tools/zephra-data/Command.h"

namespace {

const char* const kUsage = "usage: zephra-data csv FILE [--first-row N] [--columns C] [--bytes-per-row B]\n";

bool parseNumber(const std::string& text, int& out)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < -1000000000L || value > 1000000000L) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

int runCsv(const std::vector<std::string>& args)
{
    std::string file;
    int firstRow = 1;
    int columns = 1;
    int bytesPerRow = 1;
    for (std::size_t i = 0; i < args.size(); ++i) {
        int* target = nullptr;
        if (args[i] == "--first-row") {
            target = &firstRow;
        } else if (args[i] == "--columns") {
            target = &columns;
        } else if (args[i] == "--bytes-per-row") {
            target = &bytesPerRow;
        } else if (file.empty() && args[i].rfind("--", 0) != 0) {
            file = args[i];
            continue;
        }
        if (target == nullptr || i + 1 >= args.size() || !parseNumber(args[i + 1], *target)) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        ++i;
    }
    if (file.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    engine::setConsoleLogEnabled(false);
    Zephra::LogManager::shareLogManager()->setExceptionLogging(false);
    Vexa::CsvReader reader(firstRow, columns, bytesPerRow);
    try {
        reader.LoadFile(file);
    } catch (const Vexa::CsvReaderException& e) {
        std::fprintf(stderr, "%s\n", e.getLogLine().c_str());
        return 1;
    }
    std::string out;
    for (int row = 0; row < reader.GetRowCount(); ++row) {
        out += '[';
        for (int i = 0; i < reader.GetFieldCount(row); ++i) {
            if (i > 0) {
                out += ',';
            }
            out += engine::jsonQuote(std::string(reader.GetField(row, i)));
        }
        out += "]\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

} // namespace

ZDATA_COMMAND(csv, "csv FILE [--first-row N] [--columns C] [--bytes-per-row B]",
              "parse a CSV table with the game's rules; print each row as a JSON array", runCsv);
