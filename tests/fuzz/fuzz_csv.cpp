// The CSV reader on arbitrary bytes: the first three bytes pick the layout
// hints, the rest is the table. Every reader error must be a
// CsvReaderException; reading every field of every row must stay in bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes/Config/CsvReader.h"
#include "Classes/Support/LogManager.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        engine::setConsoleLogEnabled(false);
        Zephra::LogManager::shareLogManager()->setExceptionLogging(false);
        return true;
    }();
    (void)quiet;
    if (size < 3) {
        return 0;
    }
    const int firstRow = data[0] % 8;      // 0 is refused by the reader
    const int columns = data[1] % 20;      // 0 is refused as well
    const int bytesPerRow = data[2] % 64;  // 0 makes the row guess fail
    Vexa::CsvReader reader(firstRow, columns, bytesPerRow);
    try {
        reader.Parse(data + 3, static_cast<long>(size - 3), "fuzz.csv");
    } catch (const Vexa::CsvReaderException&) {
        return 0;
    }
    do {
        for (int c = -1; c <= columns; ++c) {
            try {
                (void)reader.GetAt<const std::string&>(c);
                (void)reader.GetAt<int>(c);
                (void)reader.GetAt<char>(c);
                (void)reader.GetAt<float>(c);
            } catch (const Vexa::CsvReaderException&) {
            }
            try {
                (void)reader.GetAt(c, 3);
                (void)reader.GetAt(c, true);
                (void)reader.GetAt(c, std::string("d"));
                (void)reader.SplitTo(c, ';');
                (void)reader.SplitTo(c, ',', -1);
                (void)reader.ConvertToHex(reader.GetAt(c, std::string("0")));
            } catch (const Vexa::CsvReaderException&) {
            }
        }
    } while (reader.NextRow());
    try {
        reader.SkipRow(-(static_cast<int>(data[0]) + 1));
    } catch (const Vexa::CsvReaderException&) {
    }
    return 0;
}
