/*
 * Turns the bytes of one table into a compact index of fields and converts single fields when a
 * caller asks. Parse checks the input and the reader's state, copies the bytes and lets
 * ParseBuffer cut the copy into m_fields and m_rowStart. The typed getters then go through
 * RequiredField or OptionalField, both built on FieldOrThrow, and on to a conversion. They read
 * the row in m_currentRow, which NextRow and SkipRow move, and record m_lastColumn first so that a
 * failed conversion can name its column. Errors leave through Fail, which takes the file name from
 * m_fileName.
 */
#include "Classes/Config/CsvReader.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "Classes/Support/LogManager.h"

namespace Vexa {

namespace {

// Bytes that end an unquoted run: comma, line feed, carriage return, quote.
struct SpecialBytes {
    bool table[256] = {};
    constexpr SpecialBytes()
    {
        table[static_cast<unsigned char>(',')] = true;
        table[static_cast<unsigned char>('\n')] = true;
        table[static_cast<unsigned char>('\r')] = true;
        table[static_cast<unsigned char>('"')] = true;
    }
};
constexpr SpecialBytes kSpecial;

// The cast matters where char is signed: byte 0xE4 would otherwise index the table at -28.
inline bool isSpecial(char c)
{
    return kSpecial.table[static_cast<unsigned char>(c)];
}

// long may be wider than int. With a 64-bit long, 3000000000 becomes 2147483647 instead of
// wrapping; with a 32-bit long neither branch is taken.
int clampToInt(long value)
{
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

} // namespace

// ---------------------------------------------------------------------------

CsvReaderException::CsvReaderException(const std::string& message, const std::string& fileName, int row, int column)
    : std::runtime_error(message), m_fileName(fileName), m_row(row), m_column(column)
{
    // Logging happens at construction, so an exception that is later caught and handled still
    // leaves its line in the log. The members are already set here, which getLogLine needs.
    Zephra::LogManager* logs = Zephra::LogManager::shareLogManager();
    if (logs->isExceptionLogging()) {
        logs->logMessage(getLogLine(), Zephra::LML_ERROR);
    }
}

std::string CsvReaderException::getLogLine() const
{
    std::string line = "CsvReaderException(";
    line += what();
    line += "): ";
    line += " file : ";
    line += m_fileName;
    line += " row : ";
    line += std::to_string(m_row);
    line += " col : ";
    line += std::to_string(m_column);
    return line;
}

// ---------------------------------------------------------------------------

CsvReader::CsvReader(int firstDataRow, int columnCount, int bytesPerRow)
    : m_firstDataRow(firstDataRow), m_columnCount(columnCount), m_bytesPerRow(bytesPerRow)
{
}

void CsvReader::Fail(const std::string& message, int row, int column) const
{
    throw CsvReaderException(message, m_fileName, row, column);
}

// Integer division drops a partial row: 320 bytes at 50 per row give 6.
int CsvReader::GuessRowCnt(long size, int bytesPerRow)
{
    if (bytesPerRow <= 0 || size <= 0) {
        return 0;
    }
    const long guess = size / bytesPerRow;
    return guess > INT_MAX ? INT_MAX : static_cast<int>(guess);
}

void CsvReader::Parse(const char* data, long size, const std::string& fileName)
{
    // Errors before the file name is remembered still name the file.
    m_fileName = fileName;
    if (data == nullptr || size <= 0) {
        Fail("invalid input parameters", 0, 0);
    }
    // A reader that has reached the copy step holds m_text and is refused here, even if that
    // earlier parse failed halfway. Use a new reader for another table.
    if (m_columnCount <= 0 || m_firstDataRow < 0 || m_lastColumn != 0 || m_currentRow != 0 || m_text) {
        Fail("Reader state not allow", 0, 0);
    }
    // Row indexes are 1-based here; 0 would make the getters read row -1.
    if (m_firstDataRow < 1) {
        Fail("First data row must be 1 or more", 0, 0);
    }
    // Field offsets are 32-bit.
    if (static_cast<unsigned long>(size) >= 0xFFFFFFF0ul) {
        Fail("file is too large or too small, currently only support maximize 100MB", 0, 0);
    }
    // ParseBuffer uses this final line feed as the stop mark of its unquoted scans; without it
    // they would run past the copy.
    if (data[size - 1] != '\n') {
        Fail("Input buff must end with \\n, or \\r\\n", 0, 0);
    }
    const int guess = GuessRowCnt(size, m_bytesPerRow);
    // This tests the estimate, not the real row count. With first data row 5 and 50 bytes per row,
    // 299 bytes guess 5 rows and are refused, while 300 bytes guess 6 and pass.
    if (guess <= 0 || guess <= m_firstDataRow) {
        Fail("the guess result indicates that data size too small", 0, 0);
    }
    // Every stored row takes at least two bytes and every field one, so a
    // wild hint cannot make us reserve more than the data could ever fill.
    const std::size_t bytes = static_cast<std::size_t>(size);
    m_rowStart.reserve(std::min<std::size_t>(static_cast<std::size_t>(guess), bytes / 2 + 1));
    // The cap limits the first allocation, not the number of fields; the vector still grows when a
    // table has more.
    m_fields.reserve(std::min<std::size_t>(static_cast<std::size_t>(guess) * static_cast<std::size_t>(m_columnCount),
                                           bytes / 4 + 16));
    // Sized once, before any getter runs. Resizing it later would break the const std::string&
    // results that point into it.
    m_columnCache.resize(static_cast<std::size_t>(m_columnCount));
    // Turns the 1-based hint into a 0-based index: hint 5 makes row 4 current. The check after
    // ParseBuffer confirms that this row exists.
    m_currentRow = m_firstDataRow - 1;

    // The copy leaves the caller's buffer unchanged and lets it be freed once Parse returns.
    m_text.reset(new char[bytes]);
    std::memcpy(m_text.get(), data, bytes);
    ParseBuffer(bytes);

    if (static_cast<long>(m_rowStart.size()) < m_firstDataRow) {
        Fail("No data row after the headers", static_cast<int>(m_rowStart.size()), 0);
    }
}

void CsvReader::Parse(const unsigned char* data, long size, const std::string& fileName)
{
    Parse(reinterpret_cast<const char*>(data), size, fileName);
}

void CsvReader::ParseBuffer(std::size_t size)
{
    // Works on the reader's own copy: quoted fields are decoded in place (the
    // decoded text is never longer than its source) and every field's end is
    // overwritten with 0, so conversions read straight from the copy.
    // The last byte is a line feed (checked by Parse): every unquoted scan
    // stops on it without a bounds test. Only quoted parts can run to the end.
    char* const base = m_text.get();
    char* p = base;
    char* const end = base + size;
    const std::size_t maxLength = static_cast<std::size_t>(kMaxFieldLength);

    while (p < end) {
        if (*p == '\n') { // blank line: not a row
            ++p;
            continue;
        }
        const std::size_t firstField = m_fields.size();
        // Counts stored rows from 0, so the row in an error is not a line number of the file once
        // blank lines or multi-line quoted fields come before it.
        const int rowIndex = static_cast<int>(m_rowStart.size());
        for (;;) {
            const int column = static_cast<int>(m_fields.size() - firstField);
            char* const start = p;
            std::size_t length = 0;
            if (*p != '"') {
                while (!isSpecial(*p)) {
                    ++p;
                }
                length = static_cast<std::size_t>(p - start);
                // An unquoted field is measured after its scan, before the index entry is made, so
                // its length fits the 16-bit member.
                if (length > maxLength) {
                    Fail("Field too long", rowIndex, column);
                }
                if (*p == '"') {
                    Fail("unexpected character", rowIndex, column);
                }
            } else {
                // Writing starts on the opening quote, one byte behind reading, so decoded bytes
                // cannot overwrite source that is still unread.
                char* out = start;
                ++p;
                for (;;) {
                    if (p == end) {
                        Fail("Quoted field is not closed at the end of the data", rowIndex, column);
                    }
                    const char c = *p++;
                    if (c == '"') {
                        if (p < end && *p == '"') {
                            ++p; // "" inside quotes is one quote
                        } else {
                            break; // closing quote
                        }
                    }
                    // Checked before each write. A doubled quote counts as one byte, and commas
                    // and line ends inside the quotes count as content.
                    if (length == maxLength) {
                        Fail("Field too long", rowIndex, column);
                    }
                    *out++ = c;
                    ++length;
                }
                // Plain text after the closing quote joins the field.
                while (!isSpecial(*p)) {
                    if (length == maxLength) {
                        Fail("Field too long", rowIndex, column);
                    }
                    *out++ = *p++;
                    ++length;
                }
                // A further quote after the closing one is refused once other text stands between
                // them, as in "a"b".
                if (*p == '"') {
                    Fail("unexpected character", rowIndex, column);
                }
            }

            // *p is now a comma, a line feed or a carriage return.
            const char terminator = *p;
            if (terminator == '\r' && (p + 1 == end || p[1] != '\n')) {
                Fail("unexpected character", rowIndex, column);
            }
            const bool lineEnds = terminator != ',';
            // Moves past the terminator before its byte may be overwritten below; its value is
            // kept in the local copy.
            p += terminator == '\r' ? 2 : 1;
            // Only a line whose sole field is empty stores nothing. A line holding just a comma
            // gives two empty fields, because the first ends at a comma and the second has column
            // 1.
            if (!lineEnds || column > 0 || length > 0) {
                start[length] = '\0';
                m_fields.push_back(Field{static_cast<std::uint32_t>(start - base), static_cast<std::uint16_t>(length)});
            }
            if (lineEnds) {
                break;
            }
        }
        // Rows without fields get no entry, so each stored row has at least one field.
        if (m_fields.size() > firstField) {
            m_rowStart.push_back(static_cast<std::uint32_t>(firstField));
        }
    }
}

void CsvReader::LoadFile(const std::string& path)
{
    m_fileName = path;
    // The deleter closes the file on the error paths too, where Fail leaves by exception.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        Fail("failed to load file", 0, 0);
    }
    // Stays -1 when seeking fails, so that case ends in the size error below, as does an empty
    // file.
    long size = -1;
    if (std::fseek(file.get(), 0, SEEK_END) == 0) {
        size = std::ftell(file.get());
        std::fseek(file.get(), 0, SEEK_SET);
    }
    if (size <= 0 || size > kMaxFileSize) {
        Fail("file is too large or too small, currently only support maximize 100MB", 0, 0);
    }
    std::unique_ptr<char[]> buffer(new char[static_cast<std::size_t>(size) + 2]);
    if (std::fread(buffer.get(), 1, static_cast<std::size_t>(size), file.get()) != static_cast<std::size_t>(size)) {
        Fail("Failed to read file, the read return size not match", 0, 0);
    }
    buffer[size] = '\r';
    buffer[size + 1] = '\n';
    // Closes the file before parsing, which needs only the buffer.
    file.reset();
    Parse(buffer.get(), size + 2, path);
}

bool CsvReader::NextRow()
{
    if (m_currentRow + 1 >= 0 && m_currentRow + 1 < GetRowCount()) {
        ++m_currentRow;
        return true;
    }
    return false;
}

// A negative n moves back and may land on a header row. The sum is formed in long long so that it
// cannot overflow, and a refused move leaves the current row as it was.
void CsvReader::SkipRow(int n)
{
    const long long target = static_cast<long long>(m_currentRow) + n;
    if (target < 0 || target >= static_cast<long long>(GetRowCount())) {
        Fail("Skip out of range!", static_cast<int>(std::clamp<long long>(target, INT_MIN, INT_MAX)), 0);
    }
    m_currentRow = static_cast<int>(target);
}

// Index one past the row's last field. With row starts 0 and 3 and five fields, row 0 ends at 3
// and row 1, the last, at 5. The row must be a stored one; GetFieldCount checks that before
// calling.
std::size_t CsvReader::RowEnd(int row) const
{
    const std::size_t next = static_cast<std::size_t>(row) + 1;
    return next < m_rowStart.size() ? m_rowStart[next] : m_fields.size();
}

int CsvReader::GetFieldCount(int row) const
{
    if (row < 0 || row >= GetRowCount()) {
        return 0;
    }
    return static_cast<int>(RowEnd(row) - m_rowStart[static_cast<std::size_t>(row)]);
}

// An absent field and an empty one both give an empty view. The view points into m_text, so it
// must not outlive the reader.
std::string_view CsvReader::GetField(int row, int column) const
{
    if (column < 0 || column >= GetFieldCount(row)) {
        return std::string_view();
    }
    const Field& field = m_fields[m_rowStart[static_cast<std::size_t>(row)] + static_cast<std::size_t>(column)];
    return std::string_view(m_text.get() + field.offset, field.length);
}

std::vector<std::string> CsvReader::GetRow(int row) const
{
    std::vector<std::string> fields;
    const int count = GetFieldCount(row);
    fields.reserve(static_cast<std::size_t>(count));
    for (int c = 0; c < count; ++c) {
        fields.emplace_back(GetField(row, c));
    }
    return fields;
}

// The declared column count is tested first, which also keeps the column a valid index into
// m_columnCache. Fields beyond that count are stored but can be reached only through GetField and
// GetRow.
const CsvReader::Field& CsvReader::FieldOrThrow(int column)
{
    if (column < 0 || column >= m_columnCount) {
        Fail("Input column index is out of range!", m_currentRow, column);
    }
    // A short row, or no current row at all, is a missing value.
    if (column >= GetFieldCount(m_currentRow)) {
        Fail("Config value is null!", m_currentRow, column);
    }
    return m_fields[m_rowStart[static_cast<std::size_t>(m_currentRow)] + static_cast<std::size_t>(column)];
}

const CsvReader::Field& CsvReader::RequiredField(int column)
{
    const Field& field = FieldOrThrow(column);
    if (field.length == 0) {
        Fail("Config value is null!", m_currentRow, column);
    }
    // Set only after the checks pass, and before the caller converts the field.
    m_lastColumn = column;
    return field;
}

const CsvReader::Field* CsvReader::OptionalField(int column)
{
    const Field& field = FieldOrThrow(column);
    if (field.length == 0) {
        return nullptr;
    }
    m_lastColumn = column;
    return &field;
}

// Relies on the 0 byte ParseBuffer puts after each field, since strtol takes no length. For
// example, 12abc gives 12.
int CsvReader::ConvertToInt(const char* text)
{
    return clampToInt(std::strtol(text, nullptr, 10));
}

int CsvReader::ConvertToInt(const std::string& field)
{
    return ConvertToInt(field.c_str());
}

float CsvReader::ConvertToFloat(const char* text, std::size_t length) const
{
    char* stop = nullptr;
    const double value = std::strtod(text, &stop);
    // Comparing with the full length catches trailing text: for 1.5x, strtod stops after 3 of 4
    // bytes. A 0 byte inside the field is caught the same way.
    if (stop == text || stop != text + length) {
        Fail("Failed to Convert2Float.", m_currentRow, m_lastColumn);
    }
    // Out of float range is infinity rather than an undefined conversion.
    if (value > static_cast<double>(FLT_MAX)) {
        return HUGE_VALF;
    }
    if (value < -static_cast<double>(FLT_MAX)) {
        return -HUGE_VALF;
    }
    return static_cast<float>(value);
}

float CsvReader::ConvertToFloat(const std::string& field) const
{
    return ConvertToFloat(field.c_str(), field.size());
}

// With a 64-bit long, the text FFFFFFFF is read as 4294967295 and returned as -1.
int CsvReader::ConvertToHex(const char* text, std::size_t length) const
{
    char* stop = nullptr;
    const long value = std::strtol(text, &stop, 16);
    if (stop == text || stop != text + length) {
        Fail("Failed to Convert2Int.", m_currentRow, m_lastColumn);
    }
    // Hex fields are bit patterns (colours): keep the low 32 bits.
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

int CsvReader::ConvertToHex(const std::string& field) const
{
    return ConvertToHex(field.c_str(), field.size());
}

// Splitting a||b| at the bar gives a, an empty string and b; nothing follows the last bar, so no
// fourth piece is added.
void CsvReader::SplitToStringArray(const std::string& text, char separator, std::vector<std::string>& out)
{
    out.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t pos = text.find(separator, start);
        if (pos == std::string::npos) {
            if (start < text.size()) {
                out.emplace_back(text, start, std::string::npos);
            }
            return;
        }
        out.emplace_back(text, start, pos - start);
        start = pos + 1;
    }
}

std::vector<int> CsvReader::SplitTo(int column, char separator)
{
    return SplitTo(column, separator, 0);
}

// Example: 3||x| split at the bar with default 9 gives 3, 9 and 0. The default replaces empty
// pieces only; text without digits still converts to 0.
std::vector<int> CsvReader::SplitTo(int column, char separator, int defaultValue)
{
    std::vector<int> values;
    const Field* field = OptionalField(column);
    if (field == nullptr) {
        return values;
    }
    // Pieces are cut out of the 0-terminated field; each is converted from a
    // small copy so strtol cannot read past its separator.
    const std::string_view text(m_text.get() + field->offset, field->length);
    std::string piece;
    std::size_t start = 0;
    for (;;) {
        const std::size_t pos = text.find(separator, start);
        // Ends the list when nothing follows the last separator, so a trailing one adds no value.
        if (pos == std::string_view::npos && start >= text.size()) {
            break;
        }
        const std::size_t stop = pos == std::string_view::npos ? text.size() : pos;
        piece.assign(text.data() + start, stop - start);
        values.push_back(piece.empty() ? defaultValue : ConvertToInt(piece.c_str()));
        if (pos == std::string_view::npos) {
            break;
        }
        start = pos + 1;
    }
    return values;
}

} // namespace Vexa
