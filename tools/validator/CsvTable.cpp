/*
 * Reads one table, remembers where its rows sit in the file, and tests its form and cells against
 * the table's spec. load() must succeed first: it keeps the raw bytes, the row-to-line list and
 * the parsed reader, and check() returns false at once without that reader. check() looks at the
 * raw bytes for encoding and size, then at the parsed rows, passing cells to checkCell() with the
 * rule for their column. Row numbers are the reader's, so they go through lineOf() before they
 * appear in a problem.
 */
#include "tools/validator/CsvTable.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "Classes/Config/CsvLoaderBase.h"
#include "Classes/Config/Exception.h"
#include "Classes/Config/GameLoader.h"

namespace zvalidate {

namespace {

// Length of the UTF-8 sequence starting at p, or 0 when it is not valid.
std::size_t utf8Length(const unsigned char* p, std::size_t left)
{
    // The first byte is read without a test, so left must be at least 1.
    const unsigned char c = p[0];
    std::size_t n = 0;
    if (c < 0x80) return 1;
    // C0 and C1 are left out because they could only begin overlong forms, and bytes above F4
    // would lie past U+10FFFF. A stray continuation byte (80 to BF) ends in the last else too.
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) n = 3;
    else if (c >= 0xF0 && c <= 0xF4) n = 4;
    else return 0;
    // Must come before the loop below, which reads up to p[n - 1].
    if (n > left) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
    }
    if (n == 3 && c == 0xE0 && p[1] < 0xA0) return 0;   // overlong
    if (n == 3 && c == 0xED && p[1] >= 0xA0) return 0;  // surrogate
    if (n == 4 && c == 0xF0 && p[1] < 0x90) return 0;   // overlong
    if (n == 4 && c == 0xF4 && p[1] >= 0x90) return 0;  // above U+10FFFF
    return n;
}

// Cuts at the first separator only: "1~2~3" gives "1" and "2~3", and the caller's number test then
// refuses the second part. Without a separator both outputs stay as they were.
bool splitOnce(const std::string& text, char separator, std::string& first, std::string& second)
{
    const std::size_t at = text.find(separator);
    if (at == std::string::npos) return false;
    first = text.substr(0, at);
    second = text.substr(at + 1);
    return true;
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

} // namespace

std::vector<int> csvRowLines(const unsigned char* data, std::size_t size)
{
    std::vector<int> lines;
    int line = 1;
    std::size_t i = 0;
    while (i < size) {
        const int startLine = line;
        const std::size_t start = i;
        bool fieldStart = true;
        bool inQuotes = false;
        while (i < size) {
            const unsigned char c = data[i];
            if (inQuotes) {
                if (c == '"') {
                    // A doubled quote inside a quoted field is one literal quote, so both
                    // characters are passed over and the field stays open.
                    if (i + 1 < size && data[i + 1] == '"') {
                        i += 2;
                        continue;
                    }
                    inQuotes = false;
                } else if (c == '\n') {
                    ++line;
                }
                ++i;
                continue;
            }
            if (c == '\n') break;
            // A quote opens a quoted field only as the field's first character; further in it is
            // ordinary text, and a line break after it still ends the row.
            if (c == '"' && fieldStart) inQuotes = true;
            fieldStart = c == ',';
            ++i;
        }
        std::size_t end = i;
        if (end > start && data[end - 1] == '\r') --end;
        const std::size_t length = end - start;
        // A blank line, or one holding just a pair of quotes, is no stored row. It adds no entry,
        // but its line is still counted below.
        const bool empty = length == 0 || (length == 2 && data[start] == '"' && data[start + 1] == '"');
        if (!empty) lines.push_back(startLine);
        ++line;
        ++i;
    }
    return lines;
}

// A sign on its own is refused because no digit follows it, and so are blanks and decimal points:
// "-5" passes, "5.0" does not.
bool isWholeNumber(const std::string& text)
{
    std::size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    if (i >= text.size()) return false;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

// strtod must stop exactly at the end of the text: "1e3" passes, while "1.5x" stops at the x and
// fails.
bool isRealNumber(const std::string& text)
{
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

bool CsvTable::load(ProblemList& problems)
{
    m_file = m_spec->file;
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data;
    try {
        data = Zephra::CCsvLoaderBase::LoadFile(m_spec->file, size);
    } catch (const Vexa::CsvReaderException&) {
        problems.add(kind::kMissingFile, m_file, "-", "-", "the table cannot be read (missing or empty)");
        return false;
    }
    // The copy outlives the loader's buffer because check() needs the raw bytes again after
    // parsing.
    m_bytes.assign(data.get(), data.get() + size);
    m_rowLines = csvRowLines(m_bytes.data(), m_bytes.size());
    // One byte per row for the guess: the size rule is checked on its own,
    // so the rows can still be read and checked.
    auto reader = std::make_unique<Vexa::CsvReader>(m_spec->firstDataRow, m_spec->columns, 1);
    try {
        reader->Parse(m_bytes.data(), static_cast<long>(m_bytes.size()), m_file);
    } catch (const Vexa::CsvReaderException& e) {
        const int row = e.getRow();
        const int line = row >= 0 && row < static_cast<int>(m_rowLines.size()) ? m_rowLines[row] : 0;
        // With row and column both 0 the error is reported without a column (-1).
        problems.addCell(kind::kTable, m_file, line, e.getRow() > 0 || e.getColumn() > 0 ? e.getColumn() : -1,
                         e.what());
        return false;
    }
    // Stored only after Parse() succeeded, since a non-null m_reader is what isLoaded(),
    // rowCount() and cell() take as the sign of a usable table.
    m_reader = std::move(reader);
    return true;
}

int CsvTable::lineOf(int row) const
{
    return row >= 0 && row < static_cast<int>(m_rowLines.size()) ? m_rowLines[static_cast<std::size_t>(row)] : 0;
}

std::string CsvTable::cell(int row, int column) const
{
    return m_reader ? std::string(m_reader->GetField(row, column)) : std::string();
}

int CsvTable::intAt(int row, int column) const { return Vexa::CsvReader::ConvertToInt(cell(row, column)); }

float CsvTable::floatAt(int row, int column) const
{
    return static_cast<float>(std::strtod(cell(row, column).c_str(), nullptr));
}

bool CsvTable::check(ProblemList& problems)
{
    if (!m_reader) return false;
    // The list is shared with other tables, so success is judged by whether it grew during this
    // call.
    const std::size_t before = problems.size();
    // Leaves out the "\r\n" the loader appended, so the encoding and size checks see the file's
    // own bytes.
    const std::size_t fileSize = m_bytes.size() - 2;
    if (fileSize >= 3 && m_bytes[0] == 0xEF && m_bytes[1] == 0xBB && m_bytes[2] == 0xBF) {
        problems.addCell(kind::kTable, m_file, 1, -1, "starts with a byte-order mark: save as UTF-8 without one");
    }
    int line = 1;
    for (std::size_t i = 0; i < fileSize;) {
        const std::size_t n = utf8Length(&m_bytes[i], fileSize - i);
        if (n == 0) {
            problems.addCell(kind::kTable, m_file, line, -1, "text is not UTF-8");
            // One report is enough: after a bad byte the start of the next character is no longer
            // certain.
            break;
        }
        if (m_bytes[i] == '\n') ++line;
        i += n;
    }
    if (static_cast<long>(fileSize) < m_spec->minimumFileSize()) {
        problems.addCell(kind::kTable, m_file, -1, -1,
                         "the file has " + std::to_string(fileSize) + " bytes; the table needs at least " +
                             std::to_string(m_spec->minimumFileSize()) + " (lengthen the header lines)");
    }
    for (int row = 0; row < firstRow() && row < rowCount(); ++row) {
        if (isWholeNumber(cell(row, 0))) {
            problem(problems, kind::kTable, row, 0,
                    "header line looks like data: the table has exactly " + std::to_string(firstRow()) +
                        " header lines");
        }
    }
    for (int row = firstRow(); row < rowCount(); ++row) {
        const int fields = fieldCount(row);
        if (fields < m_spec->columns) {
            // The field count doubles as the index of the first missing column: a row with 3 of 5
            // fields is reported at column 3.
            problem(problems, kind::kTable, row, fields,
                    "row has " + std::to_string(fields) + " of " + std::to_string(m_spec->columns) +
                        " columns (pad with trailing commas)");
            continue;
        }
        // In a typed table the first cell picks the rule set: 1 takes headRules, 2 the normal
        // rules, and other values skip the row. An empty kind reads as 0 and is skipped silently;
        // "abc" also reads as 0 but has been reported just above.
        const std::vector<ColumnRule>* rules = &m_spec->rules;
        if (m_spec->typed) {
            const std::string kindText = cell(row, 0);
            if (!kindText.empty() && !isWholeNumber(kindText)) {
                problem(problems, kind::kValue, row, 0, quoted(kindText) + " is not a row kind");
            }
            const int rowKind = intAt(row, 0);
            if (rowKind == 1) rules = &m_spec->headRules;
            else if (rowKind != 2) continue; // a comment row
        }
        for (int column = 0; column < static_cast<int>(rules->size()); ++column) {
            checkCell(problems, row, column, (*rules)[static_cast<std::size_t>(column)]);
        }
    }
    return problems.size() == before;
}

// Works in two stages. The switch tests the form for the rule's type letter; only 'i' and 'f'
// cells that pass it go on to the sign and allowed-value tests at the end.
void CsvTable::checkCell(ProblemList& problems, int row, int column, const ColumnRule& rule) const
{
    if (rule.type == '-') return;
    const std::string text = cell(row, column);
    if (text.empty()) {
        if (rule.required) problem(problems, kind::kValue, row, column, "must not be empty");
        return;
    }
    auto bad = [&](const std::string& cause) { problem(problems, kind::kValue, row, column, cause); };
    double value = 0;
    bool numeric = false;
    switch (rule.type) {
    case 'i':
        if (!isWholeNumber(text)) {
            bad(quoted(text) + " is not a whole number (the game reads " +
                std::to_string(Vexa::CsvReader::ConvertToInt(text)) + ")");
            return;
        }
        value = std::strtod(text.c_str(), nullptr);
        numeric = true;
        break;
    case 'f':
        if (!isRealNumber(text)) {
            bad(quoted(text) + " is not a number");
            return;
        }
        value = std::strtod(text.c_str(), nullptr);
        numeric = true;
        break;
    case 'b':
        if (text != "0" && text != "1") bad(quoted(text) + " is not a flag: write 1 or 0");
        return;
    case 'l':
        // The lambda is called on the spot so that the loop owns the list of pieces. Empty pieces
        // are let through, so a trailing "+" is no problem.
        for (const std::string& piece : [&] {
                 std::vector<std::string> pieces;
                 Vexa::CsvReader::SplitToStringArray(text, '+', pieces);
                 return pieces;
             }()) {
            if (!piece.empty() && !isWholeNumber(piece)) {
                bad(quoted(text) + " is not a \"+\" list of whole numbers");
                return;
            }
        }
        return;
    case 'r': {
        std::string a;
        std::string b;
        if (!splitOnce(text, '~', a, b) || !isRealNumber(a) || !isRealNumber(b)) {
            bad(quoted(text) + " is not a range \"a~b\"");
        }
        return;
    }
    case 'p':
    case 'q': {
        const char separator = rule.type == 'p' ? '+' : ',';
        // A 'p' cell may carry more text after a '!', which is cut off first: "10+20!5" is tested
        // as "10+20". Without a '!' the whole text is kept.
        std::string point = rule.type == 'p' ? text.substr(0, text.find('!')) : text;
        std::string x;
        std::string y;
        if (!splitOnce(point, separator, x, y) || !isWholeNumber(x) || !isWholeNumber(y)) {
            bad(quoted(text) + " is not a point \"x" + std::string(1, separator) + "y\"");
        }
        return;
    }
    case 't':
        try {
            // Called only for its exception; the parsed time is not used.
            Zephra::GameLvReader::ParserTime(text);
        } catch (const Zephra::Exception&) {
            bad(quoted(text) + " is not a time \"m:s\"");
        }
        return;
    default:
        return;
    }
    if (!numeric) return;
    // The else keeps a negative value under both rules to one problem. Zero fails the positive
    // rule but passes the non-negative one.
    if (rule.positive && !(value > 0)) bad(quoted(text) + " must be greater than 0");
    else if (rule.nonNegative && value < 0) bad(quoted(text) + " must not be negative");
    if (!rule.allowed.empty() && !rule.allows(static_cast<long>(value))) {
        bad(quoted(text) + " is not one of " + rule.allowedText());
    }
}

} // namespace zvalidate
