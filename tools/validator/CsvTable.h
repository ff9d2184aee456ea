#pragma once
// One data table read the way the game reads it (search paths, unscrambling,
// the loader's "\r\n" appended), with the file's line number of every row so
// problems point where an editor shows them.
//
// check() reports, all at once: a byte-order mark, text that is not UTF-8,
// a file below the size the row guess needs, a header line that looks like
// data, short rows, and every cell that breaks its column rule
// (TableSchema.h). The parser's own errors (quotes, lone carriage returns,
// over-long fields, no data row) come from the game's reader itself.
#include <memory>
#include <string>
#include <vector>

#include "Classes/Config/CsvReader.h"
#include "tools/validator/Problem.h"
#include "tools/validator/TableSchema.h"

namespace zvalidate {

class CsvTable {
public:
    explicit CsvTable(const TableSpec& schema) : m_spec(&schema) {}

    // Reads and parses the file; false (with a problem) when it cannot be
    // read or parsed at all.
    bool load(ProblemList& problems);
    // The format and cell checks; true when the table broke none of them.
    bool check(ProblemList& problems);

    const TableSpec& schema() const { return *m_spec; }
    const std::string& file() const { return m_file; }
    bool isLoaded() const { return m_reader != nullptr; }
    // The bytes as the loaders get them (file + "\r\n").
    const std::vector<unsigned char>& bytes() const { return m_bytes; }

    // Stored rows (non-empty lines); data rows start at firstDataRow - 1.
    int firstRow() const { return m_spec->firstDataRow - 1; }
    int rowCount() const { return m_reader ? m_reader->GetRowCount() : 0; }
    int lineOf(int row) const;
    int fieldCount(int row) const { return m_reader->GetFieldCount(row); }
    std::string cell(int row, int column) const;
    // The cell read with the game's int rule (strtol; empty or missing is 0).
    int intAt(int row, int column) const;
    float floatAt(int row, int column) const;
    // Kind of a typed table's row (column 0).
    int kindOf(int row) const { return intAt(row, 0); }

    void problem(ProblemList& problems, const char* kindName, int row, int column, const std::string& cause) const
    {
        problems.addCell(kindName, m_file, lineOf(row), column, cause);
    }

private:
    void checkCell(ProblemList& problems, int row, int column, const ColumnRule& rule) const;

    const TableSpec* m_spec;
    std::string m_file;
    std::vector<unsigned char> m_bytes;
    std::unique_ptr<Vexa::CsvReader> m_reader;
    std::vector<int> m_rowLines;
};

// The file line each stored row starts on, with the reader's row rules.
std::vector<int> csvRowLines(const unsigned char* data, std::size_t size);
// Strict forms: an optional sign and digits only / a real strtod reads whole.
bool isWholeNumber(const std::string& text);
bool isRealNumber(const std::string& text);

} // namespace zvalidate
