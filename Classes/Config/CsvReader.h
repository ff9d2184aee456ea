#pragma once
// Vexa::CsvReader parses one comma-separated table held in memory into rows of
// text fields and hands the fields of one row at a time out, converted to the
// type the caller asks for. Every data table of the game goes through it.
//
// A reader is used once: construct it with the table's layout hints, Parse one
// buffer (or LoadFile), then walk the rows from the first data row to the last:
//
//   Vexa::CsvReader reader(5, 6, 50);          // first data row, columns, bytes per row
//   reader.Parse(data, size, "MonsterTeam.csv");
//   do {
//       cfg.id = reader.GetAt<int>(0);         // required: empty field is an error
//       cfg.name = reader.GetAt<std::string>(1);
//       cfg.delay = reader.GetAt(2, 0.5f);     // optional: empty field gives 0.5
//   } while (reader.NextRow());
//
// Input rules (bytes, no trimming, no comments):
// - the buffer must end with a line feed; "\r\n" and "\n" end lines; a lone
//   carriage return is an error;
// - a comma ends a field; a line yielding no field (empty, or only "") is not a
//   row; "a,b," gives three fields, the last one empty;
// - a double quote may only open a field; inside the quoted part every byte is
//   literal and "" stands for one quote; text after the closing quote, up to
//   the next comma or line end, joins the same field;
// - a field holds at most 1022 bytes;
// - a quoted part still open at the end of the data is an error.
// Rows are the non-empty lines in file order; the "first data row" hint is the
// 1-based index among them of the first row the caller reads (the rows before
// it are headers). The hint must be at least 1 and the table must hold at least
// one row at or after it.
//
// Every failure raises Vexa::CsvReaderException naming the file, the row and
// the column; constructing one logs it at level Error to the default log.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace Vexa {

class CsvReaderException : public std::runtime_error {
public:
    CsvReaderException(const std::string& message, const std::string& fileName, int row, int column);

    const std::string& getFileName() const { return m_fileName; }
    int getRow() const { return m_row; }
    int getColumn() const { return m_column; }
    // "CsvReaderException(<message>):  file : <file> row : <row> col : <column>",
    // the line written to the log.
    std::string getLogLine() const;

private:
    std::string m_fileName;
    int m_row;
    int m_column;
};

class CsvReader {
public:
    using Row = std::vector<std::string>;

    static constexpr int kFieldBufferSize = 1024;
    static constexpr int kMaxFieldLength = kFieldBufferSize - 2; // 1022 bytes
    static constexpr long kMaxFileSize = 100L * 1024 * 1024;

    CsvReader(int firstDataRow, int columnCount, int bytesPerRow);

    // Parses the buffer (see the rules above); afterwards the current row is
    // the first data row. The caller keeps ownership of the buffer.
    void Parse(const unsigned char* data, long size, const std::string& fileName);
    void Parse(const char* data, long size, const std::string& fileName);
    // Reads the whole file at the path (no search paths, no unscrambling),
    // appends "\r\n" and parses it under the path as file name.
    void LoadFile(const std::string& path);

    // Moves to the next stored row; false (and no move) after the last one.
    bool NextRow();
    // Moves the current row by n; the target must be a stored row.
    void SkipRow(int n);

    // Required field of the current row: the column must be below the column
    // count ("Input column index is out of range!") and the field present and
    // not empty ("Config value is null!"). T: int, char, bool, float,
    // std::string or const std::string&.
    template <typename T>
    T GetAt(int column)
    {
        return Convert<T>(RequiredField(column));
    }

    // Optional field: an empty field yields the default (a field missing from a
    // short row is still "Config value is null!"). T as above. With
    // T = const std::string& the default is returned by reference: keep it
    // alive as long as the result.
    template <typename T>
    T GetAt(int column, T defaultValue)
    {
        const std::string* field = OptionalField(column);
        if (field == nullptr) {
            return defaultValue;
        }
        return Convert<T>(*field);
    }

    // The column split at every separator, each piece read with the int rule.
    // Empty field: empty list. Every piece between two separators counts (an
    // empty one as 0, or as the default in the three-argument form); the piece
    // after the last separator counts only when it is not empty.
    std::vector<int> SplitTo(int column, char separator);
    std::vector<int> SplitTo(int column, char separator, int defaultValue);
    // Splits a text with the same piece rule as SplitTo.
    static void SplitToStringArray(const std::string& text, char separator, std::vector<std::string>& out);

    // size / bytes per row (0 when bytes per row is not positive).
    static int GuessRowCnt(long size, int bytesPerRow);

    // Conversions of the getters. Int: strtol base 10, leading blanks
    // accepted, trailing text ignored, no digits gives 0 (clamped to int).
    static int ConvertToInt(const std::string& field);
    // strtod; the whole field must be consumed, else "Failed to Convert2Float."
    float ConvertToFloat(const std::string& field) const;
    // strtol base 16 ("0x" accepted); the whole field must be consumed, else
    // "Failed to Convert2Int."
    int ConvertToHex(const std::string& field) const;

    const std::string& GetFileName() const { return m_fileName; }
    int GetFirstDataRow() const { return m_firstDataRow; }
    int GetColumnCount() const { return m_columnCount; }
    int GetCurrentRow() const { return m_currentRow; }
    int GetLastColumn() const { return m_lastColumn; }
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    // Every stored row, headers included.
    const std::vector<Row>& GetRows() const { return m_rows; }

private:
    template <typename T>
    T Convert(const std::string& field)
    {
        using U = std::remove_cv_t<std::remove_reference_t<T>>;
        if constexpr (std::is_same_v<U, std::string>) {
            return field;
        } else if constexpr (std::is_same_v<U, int>) {
            return ConvertToInt(field);
        } else if constexpr (std::is_same_v<U, char>) {
            return static_cast<char>(ConvertToInt(field) & 0xff);
        } else if constexpr (std::is_same_v<U, bool>) {
            return ConvertToInt(field) != 0;
        } else if constexpr (std::is_same_v<U, float>) {
            return ConvertToFloat(field);
        } else {
            static_assert(!sizeof(U*), "CsvReader::GetAt supports int, char, bool, float and std::string");
        }
    }

    // Range and presence checks of the getters; set the last column.
    const std::string& RequiredField(int column);
    // nullptr for an empty field.
    const std::string* OptionalField(int column);
    const std::string* FieldOrThrow(int column);
    [[noreturn]] void Fail(const std::string& message, int row, int column) const;

    void ParseBuffer(const char* data, std::size_t size);

    int m_firstDataRow;
    int m_columnCount;
    int m_bytesPerRow;
    std::string m_fileName;
    int m_currentRow = 0;
    int m_lastColumn = 0;
    std::vector<Row> m_rows;
};

} // namespace Vexa
