#pragma once
// Shared steps of the table loaders: load the file, parse it with the table's
// hints, walk its rows; and the first-match lookups of the records.
//
// Every loader of the configuration manager derives from CTableLoader so that
// start-up tools can report how many records each table holds.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Config/CsvLoaderBase.h"
#include "Classes/Config/CsvReader.h"

namespace Zephra {

// What a loader raises when its file comes back without bytes. LoadFile's own
// checks raise first, so this only guards against a file listener that
// decodes to nothing.
enum class NoDataError { Internal, ItemIdentity, FileNotFound, Logic };

struct TableHints {
    const char* fileName;
    int firstDataRow;
    int columnCount;
    int bytesPerRow;
    NoDataError noDataError;
    const char* noDataDescription; // e.g. " File data is null!"
    const char* loaderSource;      // e.g. "TankerLoader::LoadConfig"
    bool logEmptyData = false;     // some loaders log "csv data is empty!" first
};

class CTableLoader : public CCsvLoaderBase {
public:
    // Records (or groups) held after LoadConfig.
    virtual std::size_t getRecordCount() const = 0;

protected:
    // Loads the file and parses it; the reader stands on the first data row.
    static std::unique_ptr<Vexa::CsvReader> openTable(const TableHints& hints);
    [[noreturn]] static void raiseNoData(const TableHints& hints);
};

// The row walk every table reader uses: the current row is read first, then
// every following one.
template <typename Record, typename ReadRow>
void readEveryRow(Vexa::CsvReader& reader, std::vector<Record>& out, ReadRow readRow)
{
    out.reserve(out.size() + static_cast<std::size_t>(reader.GetRowCount()));
    do {
        out.push_back(readRow(reader));
    } while (reader.NextRow());
}

// For typed tables: calls visit for the current row and every following one.
template <typename Visit>
void visitEveryRow(Vexa::CsvReader& reader, Visit visit)
{
    do {
        visit(reader);
    } while (reader.NextRow());
}

// "<reader>: row <n> has no group row above it".
void logOrphanRow(const char* readerName, int row);

// Typed tables: a kind-1 row opens the group of the id in column 1 (a
// repeated id continues its group) and openGroup reads the rest of the row;
// each kind-2 row goes to addEntry with the current group. Rows of other
// kinds are ignored; an entry row before any group row is logged and dropped.
template <typename Groups, typename OpenGroup, typename AddEntry>
void readGroupedRows(Vexa::CsvReader& reader, Groups& groups, const char* readerName, OpenGroup openGroup,
                     AddEntry addEntry)
{
    typename Groups::mapped_type* current = nullptr;
    visitEveryRow(reader, [&](Vexa::CsvReader& r) {
        const int kind = r.GetAt<int>(0, 0);
        if (kind == 1) {
            const int id = r.GetAt<int>(1, 0);
            current = &groups[id];
            current->id = id;
            openGroup(*current, r);
        } else if (kind == 2) {
            if (current == nullptr) {
                logOrphanRow(readerName, r.GetCurrentRow());
                return;
            }
            addEntry(*current, r);
        }
    });
}

// Short names for the getters, so a reader reads like its column table.
inline int reqInt(Vexa::CsvReader& r, int column) { return r.GetAt<int>(column); }
inline float reqFloat(Vexa::CsvReader& r, int column) { return r.GetAt<float>(column); }
inline std::string reqString(Vexa::CsvReader& r, int column) { return r.GetAt<std::string>(column); }
inline int optInt(Vexa::CsvReader& r, int column, int fallback = 0) { return r.GetAt<int>(column, fallback); }
inline float optFloat(Vexa::CsvReader& r, int column, float fallback = 0.f)
{
    return r.GetAt<float>(column, fallback);
}
inline bool optBool(Vexa::CsvReader& r, int column, bool fallback = false)
{
    return r.GetAt<bool>(column, fallback);
}
inline std::string optString(Vexa::CsvReader& r, int column)
{
    return r.GetAt<std::string>(column, std::string());
}


// Raises ItemIdentityException(description, source) from the lookup site.
[[noreturn]] void raiseMissingId(const char* description, const char* source);

// First record whose id member equals the key, or null.
template <typename Record, typename Key>
const Record* findFirstById(const std::vector<Record>& records, Key key)
{
    for (const Record& record : records) {
        if (record.id == key) return &record;
    }
    return nullptr;
}

// The record at a 0-based position, or null when the position is outside.
template <typename Record>
const Record* recordAt(const std::vector<Record>& records, long position)
{
    if (position < 0 || static_cast<std::size_t>(position) >= records.size()) return nullptr;
    return &records[static_cast<std::size_t>(position)];
}

// First record with the id; raises ItemIdentityException when there is none.
template <typename Record, typename Key>
const Record* findFirstOrRaise(const std::vector<Record>& records, Key key, const char* description,
                               const char* source)
{
    const Record* found = findFirstById(records, key);
    if (found == nullptr) raiseMissingId(description, source);
    return found;
}

// The group of a typed table; raises ItemIdentityException when absent.
template <typename Map, typename Key>
const typename Map::mapped_type* findGroupOrRaise(const Map& groups, Key key, const char* description,
                                                  const char* source)
{
    auto it = groups.find(key);
    if (it == groups.end()) raiseMissingId(description, source);
    return &it->second;
}

} // namespace Zephra
