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
//
// Storage: the reader keeps one copy of the table's bytes, decodes quoted
// fields in place and ends every field with a 0 byte, plus 6 bytes per field
// (offset, length). Strings are built only when a caller asks for one, so the
// parse costs little more than reading the bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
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
    // std::string or const std::string&. A const std::string& result stays
    // valid until the same column is read again (in any row) or the reader
    // goes; copy it to keep it longer.
    template <typename T>
    T GetAt(int column)
    {
        return Convert<T>(RequiredField(column), column);
    }

    // Optional field: an empty field yields the default (a field missing from a
    // short row is still "Config value is null!"). T as above. With
    // T = const std::string& the default is returned by reference: keep it
    // alive as long as the result.
    template <typename T>
    T GetAt(int column, T defaultValue)
    {
        const Field* field = OptionalField(column);
        if (field == nullptr) {
            return defaultValue;
        }
        return Convert<T>(*field, column);
    }

    // The column split at every separator, each piece read with the int rule.
    // Empty field: empty list. Every piece between two separators counts (an
    // empty one as 0, or as the default in the three-argument form); the piece
    // after the last separator counts only when it is not empty.
    std::vector<int> SplitTo(int column, char separator);
    std::vector<int> SplitTo(int column, char separator, int defaultValue);
    // Splits a text with the same piece rule as SplitTo; `out` is replaced.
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
    // Stored rows (headers included) and their raw fields, for tools.
    int GetRowCount() const { return static_cast<int>(m_rowStart.size()); }
    int GetFieldCount(int row) const;
    std::string_view GetField(int row, int column) const;
    std::vector<std::string> GetRow(int row) const;

private:
    // Packed to 6 bytes: a field is at most 1022 bytes long, and the field
    // table is most of the memory a big table's parse touches.
#pragma pack(push, 2)
    struct Field {
        std::uint32_t offset;
        std::uint16_t length;
    };
#pragma pack(pop)
    static_assert(sizeof(Field) == 6, "packed field record");

    template <typename T>
    T Convert(const Field& field, int column)
    {
        using U = std::remove_cv_t<std::remove_reference_t<T>>;
        const char* text = m_text.get() + field.offset;
        if constexpr (std::is_same_v<T, const std::string&>) {
            std::string& cached = m_columnCache[static_cast<std::size_t>(column)];
            cached.assign(text, field.length);
            return cached;
        } else if constexpr (std::is_same_v<U, std::string>) {
            return std::string(text, field.length);
        } else if constexpr (std::is_same_v<U, int>) {
            return ConvertToInt(text);
        } else if constexpr (std::is_same_v<U, char>) {
            return static_cast<char>(ConvertToInt(text) & 0xff);
        } else if constexpr (std::is_same_v<U, bool>) {
            return ConvertToInt(text) != 0;
        } else if constexpr (std::is_same_v<U, float>) {
            return ConvertToFloat(text, field.length);
        } else {
            static_assert(!sizeof(U*), "CsvReader::GetAt supports int, char, bool, float and std::string");
        }
    }

    static int ConvertToInt(const char* text);
    float ConvertToFloat(const char* text, std::size_t length) const;
    int ConvertToHex(const char* text, std::size_t length) const;

    // Range and presence checks of the getters; set the last column.
    const Field& RequiredField(int column);
    // nullptr for an empty field.
    const Field* OptionalField(int column);
    const Field& FieldOrThrow(int column);
    std::size_t RowEnd(int row) const;
    [[noreturn]] void Fail(const std::string& message, int row, int column) const;

    void ParseBuffer(std::size_t size);

    int m_firstDataRow;
    int m_columnCount;
    int m_bytesPerRow;
    std::string m_fileName;
    int m_currentRow = 0;
    int m_lastColumn = 0;
    std::unique_ptr<char[]> m_text;      // the parsed copy, fields 0-terminated
    std::vector<Field> m_fields;         // every field of every row, in order
    std::vector<std::uint32_t> m_rowStart; // index in m_fields of each row's first field
    std::vector<std::string> m_columnCache; // backs const std::string& results
};

} // namespace Vexa
