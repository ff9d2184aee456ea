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

inline bool isSpecial(char c)
{
    return kSpecial.table[static_cast<unsigned char>(c)];
}

const std::string kEmpty;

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
    if (m_columnCount <= 0 || m_firstDataRow < 0 || m_lastColumn != 0 || m_currentRow != 0 || !m_rows.empty()) {
        Fail("Reader state not allow", 0, 0);
    }
    // Row indexes are 1-based here; 0 would make the getters read row -1.
    if (m_firstDataRow < 1) {
        Fail("First data row must be 1 or more", 0, 0);
    }
    if (data[size - 1] != '\n') {
        Fail("Input buff must end with \\n, or \\r\\n", 0, 0);
    }
    const int guess = GuessRowCnt(size, m_bytesPerRow);
    if (guess <= 0 || guess <= m_firstDataRow) {
        Fail("the guess result indicates that data size too small", 0, 0);
    }
    // Every stored row takes at least two bytes, so a wild hint cannot make us
    // reserve more than the data could ever fill.
    m_rows.reserve(static_cast<std::size_t>(std::min<long>(guess, size / 2 + 1)));
    m_currentRow = m_firstDataRow - 1;

    ParseBuffer(data, static_cast<std::size_t>(size));

    if (static_cast<long>(m_rows.size()) < m_firstDataRow) {
        Fail("No data row after the headers", static_cast<int>(m_rows.size()), 0);
    }
}

void CsvReader::Parse(const unsigned char* data, long size, const std::string& fileName)
{
    Parse(reinterpret_cast<const char*>(data), size, fileName);
}

void CsvReader::ParseBuffer(const char* data, std::size_t size)
{
    // The last byte is a line feed (checked by Parse): every unquoted scan
    // stops on it without a bounds test. Only quoted parts can run to the end.
    const char* p = data;
    const char* const end = data + size;
    const std::size_t reserveFields = static_cast<std::size_t>(std::min(m_columnCount, 256));
    char buffer[kFieldBufferSize];

    while (p < end) {
        if (*p == '\n') { // blank line: not a row
            ++p;
            continue;
        }
        Row fields;
        fields.reserve(reserveFields);
        const int rowIndex = static_cast<int>(m_rows.size());
        for (;;) {
            const int column = static_cast<int>(fields.size());
            const char* text = nullptr;
            std::size_t length = 0;
            if (*p != '"') {
                text = p;
                while (!isSpecial(*p)) {
                    ++p;
                }
                length = static_cast<std::size_t>(p - text);
                if (length > static_cast<std::size_t>(kMaxFieldLength)) {
                    Fail("Field too long", rowIndex, column);
                }
                if (*p == '"') {
                    Fail("unexpected character", rowIndex, column);
                }
            } else {
                ++p;
                for (;;) {
                    if (p == end) {
                        Fail("Quoted field is not closed at the end of the data", rowIndex, column);
                    }
                    char c = *p++;
                    if (c == '"') {
                        if (p < end && *p == '"') {
                            ++p; // "" inside quotes is one quote
                        } else {
                            break; // closing quote
                        }
                    }
                    if (length == static_cast<std::size_t>(kMaxFieldLength)) {
                        Fail("Field too long", rowIndex, column);
                    }
                    buffer[length++] = c;
                }
                // Plain text after the closing quote joins the field.
                while (!isSpecial(*p)) {
                    if (length == static_cast<std::size_t>(kMaxFieldLength)) {
                        Fail("Field too long", rowIndex, column);
                    }
                    buffer[length++] = *p++;
                }
                if (*p == '"') {
                    Fail("unexpected character", rowIndex, column);
                }
                text = buffer;
            }

            // *p is now a comma, a line feed or a carriage return.
            if (*p == ',') {
                fields.emplace_back(text, length);
                ++p;
                continue;
            }
            if (*p == '\r') {
                if (p + 1 == end || p[1] != '\n') {
                    Fail("unexpected character", rowIndex, column);
                }
                ++p;
            }
            ++p; // the line feed
            if (!fields.empty() || length > 0) {
                fields.emplace_back(text, length);
            }
            break;
        }
        if (!fields.empty()) {
            m_rows.push_back(std::move(fields));
        }
    }
}

void CsvReader::LoadFile(const std::string& path)
{
    m_fileName = path;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        Fail("failed to load file", 0, 0);
    }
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
    file.reset();
    Parse(buffer.get(), size + 2, path);
}

bool CsvReader::NextRow()
{
    if (m_currentRow + 1 >= 0 && m_currentRow + 1 < static_cast<int>(m_rows.size())) {
        ++m_currentRow;
        return true;
    }
    return false;
}

void CsvReader::SkipRow(int n)
{
    const long long target = static_cast<long long>(m_currentRow) + n;
    if (target < 0 || target >= static_cast<long long>(m_rows.size())) {
        Fail("Skip out of range!", static_cast<int>(std::clamp<long long>(target, INT_MIN, INT_MAX)), 0);
    }
    m_currentRow = static_cast<int>(target);
}

const std::string* CsvReader::FieldOrThrow(int column)
{
    if (column < 0 || column >= m_columnCount) {
        Fail("Input column index is out of range!", m_currentRow, column);
    }
    // A short row, or no current row at all, is a missing value.
    if (m_currentRow < 0 || m_currentRow >= static_cast<int>(m_rows.size())) {
        Fail("Config value is null!", m_currentRow, column);
    }
    const Row& row = m_rows[static_cast<std::size_t>(m_currentRow)];
    if (static_cast<std::size_t>(column) >= row.size()) {
        Fail("Config value is null!", m_currentRow, column);
    }
    return &row[static_cast<std::size_t>(column)];
}

const std::string& CsvReader::RequiredField(int column)
{
    const std::string* field = FieldOrThrow(column);
    if (field->empty()) {
        Fail("Config value is null!", m_currentRow, column);
    }
    m_lastColumn = column;
    return *field;
}

const std::string* CsvReader::OptionalField(int column)
{
    const std::string* field = FieldOrThrow(column);
    if (field->empty()) {
        return nullptr;
    }
    m_lastColumn = column;
    return field;
}

int CsvReader::ConvertToInt(const std::string& field)
{
    return clampToInt(std::strtol(field.c_str(), nullptr, 10));
}

float CsvReader::ConvertToFloat(const std::string& field) const
{
    const char* text = field.c_str();
    char* stop = nullptr;
    const double value = std::strtod(text, &stop);
    if (stop == text || stop != text + field.size()) {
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

int CsvReader::ConvertToHex(const std::string& field) const
{
    const char* text = field.c_str();
    char* stop = nullptr;
    const long value = std::strtol(text, &stop, 16);
    if (stop == text || stop != text + field.size()) {
        Fail("Failed to Convert2Int.", m_currentRow, m_lastColumn);
    }
    // Hex fields are bit patterns (colours): keep the low 32 bits.
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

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
    std::vector<std::string> pieces;
    SplitToStringArray(GetAt<const std::string&>(column, kEmpty), separator, pieces);
    std::vector<int> values;
    values.reserve(pieces.size());
    for (const std::string& piece : pieces) {
        values.push_back(ConvertToInt(piece));
    }
    return values;
}

std::vector<int> CsvReader::SplitTo(int column, char separator, int defaultValue)
{
    std::vector<std::string> pieces;
    SplitToStringArray(GetAt<const std::string&>(column, kEmpty), separator, pieces);
    std::vector<int> values;
    values.reserve(pieces.size());
    for (const std::string& piece : pieces) {
        values.push_back(piece.empty() ? defaultValue : ConvertToInt(piece));
    }
    return values;
}

} // namespace Vexa
