/*
 * Holds the parts of table loading that need no template: turning a file name and its hints into a
 * parsed reader, and raising the errors shared by the loaders. A loader calls openTable and then
 * walks the reader it gets back, so missing data ends the load before any row is read.
 */
#include "Classes/Config/TableLoader.h"

#include <stdexcept>
#include <string>

#include "Classes/Config/Exception.h"
#include "Classes/Support/GameLog.h"
#include "engine/base/Log.h"

namespace Zephra {

std::unique_ptr<Vexa::CsvReader> CTableLoader::openTable(const TableHints& hints)
{
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data = LoadFile(hints.fileName, size);
    // raiseNoData never returns, so the parse below always gets a buffer with at least one byte.
    if (!data || size == 0) raiseNoData(hints);
    auto reader = std::make_unique<Vexa::CsvReader>(hints.firstDataRow, hints.columnCount, hints.bytesPerRow);
    reader->Parse(data.get(), static_cast<long>(size), hints.fileName);
    return reader;
}

void CTableLoader::raiseNoData(const TableHints& hints)
{
    if (hints.logEmptyData) gameLog(LML_INFO, "csv data is empty!");
    switch (hints.noDataError) {
    case NoDataError::Internal:
        ZEPHRA_EXCEPT(InternalErrorException, hints.noDataDescription, hints.loaderSource);
    case NoDataError::ItemIdentity:
        ZEPHRA_EXCEPT(ItemIdentityException, hints.noDataDescription, hints.loaderSource);
    case NoDataError::FileNotFound:
        ZEPHRA_EXCEPT(FileNotFoundException, hints.noDataDescription, hints.loaderSource);
    case NoDataError::Logic:
        break;
    }
    // Reached through the Logic case; ending in a throw keeps the [[noreturn]] promise for that
    // path too.
    throw std::logic_error(hints.noDataDescription);
}

void logOrphanRow(const char* readerName, int row)
{
    gameLog(LML_INFO, "%s: row %d has no group row above it", readerName, row);
}

void raiseMissingId(const char* description, const char* source)
{
    ZEPHRA_EXCEPT(ItemIdentityException, description, source);
}

} // namespace Zephra
