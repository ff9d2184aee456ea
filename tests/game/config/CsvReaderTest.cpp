/*
 * Pins down the CSV reader's rules: how bytes become rows and fields, how getters convert a field,
 * and which message, row and column each failure carries. Tests build a reader with a first data
 * row, a column count and a guessed number of bytes per row, give it text with Parse() or
 * LoadFile(), then walk the rows with NextRow() or SkipRow(). Failures arrive as
 * CsvReaderException, which the helpers catch and return so that its position can be compared.
 * Rows and columns in errors count from 0, while the first data row counts from 1.
 */
#include "Classes/Config/CsvReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Support/LogManager.h"

using Vexa::CsvReader;
using Vexa::CsvReaderException;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// Raised exceptions would otherwise fill the test output with log lines.
class CsvReaderTest : public ::testing::Test {
protected:
    void SetUp() override { Zephra::LogManager::shareLogManager()->setExceptionLogging(false); }
    // Destroying the shared manager keeps logs and the logging switch from reaching the next test.
    void TearDown() override { Zephra::LogManager::purgeLogManager(); }
};

Rows parseRows(const std::string& text)
{
    // One byte per row makes the guessed row count equal to the text length, so even a two-byte
    // text such as ",\n" passes the size check.
    CsvReader reader(1, 8, 1);
    reader.Parse(text.data(), static_cast<long>(text.size()), "t.csv");
    Rows rows;
    // Starts at row 0 and not at the reader's current row, so header lines would be included too.
    for (int r = 0; r < reader.GetRowCount(); ++r) {
        rows.push_back(reader.GetRow(r));
    }
    return rows;
}

// Runs f and returns the exception it raised (fails the test if none).
template <typename F>
CsvReaderException expectCsvError(F&& f)
{
    try {
        f();
    } catch (const CsvReaderException& e) {
        // Returned by value, so the position and message can be checked after the reader that
        // raised it is gone.
        return e;
    }
    ADD_FAILURE() << "no CsvReaderException raised";
    // The position -99 matches no expected row or column, so the caller's checks fail as well.
    return CsvReaderException("none", "", -99, -99);
}

// The defaults suit any short text; the precondition tests change one or more of them to reach a
// particular check.
CsvReaderException parseError(const std::string& text, int firstRow = 1, int columns = 8, int bytesPerRow = 1)
{
    return expectCsvError([&] {
        CsvReader reader(firstRow, columns, bytesPerRow);
        reader.Parse(text.data(), static_cast<long>(text.size()), "bad.csv");
    });
}

} // namespace

TEST_F(CsvReaderTest, LineAndFieldRules)
{
    struct Case {
        const char* name;
        std::string text;
        Rows rows;
    };
    // A line counts as blank when it holds one empty field, so a lone pair of quotes is dropped
    // like an empty line. A single comma makes two empty fields, and that row stays. Inside
    // quotes, commas and line ends are plain text and a doubled quote stands for one.
    const std::vector<Case> cases = {
        {"lf", "a,b\nc\n", {{"a", "b"}, {"c"}}},
        {"crlf", "a,b\r\nc\r\n", {{"a", "b"}, {"c"}}},
        {"quoted comma", "a,\"b,c\",d\n", {{"a", "b,c", "d"}}},
        {"escaped quote", "\"x\"\"y\"\n", {{"x\"y"}}},
        {"quoted line ends kept", "\"l1\r\nl2\",z\n", {{"l1\r\nl2", "z"}}},
        {"text after quote joins", "\"ab\"cd,e\n", {{"abcd", "e"}}},
        {"trailing comma", "a,b,\n", {{"a", "b", ""}}},
        {"single comma", ",\n", {{"", ""}}},
        {"blank lines dropped", "a\n\n\r\nb\n", {{"a"}, {"b"}}},
        {"only empty quotes dropped", "\"\"\na\n", {{"a"}}},
        {"no trimming", " a , b \n", {{" a ", " b "}}},
        {"empty quotes then comma", "\"\",x\n", {{"", "x"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseRows(c.text), c.rows) << c.name;
    }
}

TEST_F(CsvReaderTest, MalformedInputIsRefusedWithPosition)
{
    struct Case {
        const char* name;
        std::string text;
        const char* message;
        int row;
        int column;
    };
    // The missing final line feed is found before parsing starts, hence position 0, 0. The others
    // report the field being read: in "a\nb,c\rd\n" the stray carriage return is in row 1, column
    // 1. An unclosed quote is reported at the field that opened it, not at the end of the data.
    const std::vector<Case> cases = {
        {"no final line feed", "a,b\r", "Input buff must end with \\n, or \\r\\n", 0, 0},
        {"lone carriage return", "a\nb,c\rd\n", "unexpected character", 1, 1},
        {"quote inside field", "ok\nx,y\"z\n", "unexpected character", 1, 1},
        {"quote after closing quote", "\"ab\"c\"\n", "unexpected character", 0, 0},
        {"unclosed quote", "a\nb,\"open\n", "Quoted field is not closed at the end of the data", 1, 1},
    };
    for (const Case& c : cases) {
        CsvReaderException e = parseError(c.text);
        EXPECT_STREQ(e.what(), c.message) << c.name;
        EXPECT_EQ(e.getRow(), c.row) << c.name;
        EXPECT_EQ(e.getColumn(), c.column) << c.name;
        EXPECT_EQ(e.getFileName(), "bad.csv") << c.name;
    }
}

TEST_F(CsvReaderTest, FieldLengthLimitIs1022Bytes)
{
    // The limit applies to the field's content, so the enclosing quotes do not count towards it.
    const std::string ok(1022, 'x');
    const std::string tooLong(1023, 'x');
    EXPECT_EQ(parseRows(ok + "\n")[0][0].size(), 1022u);
    EXPECT_EQ(parseRows("\"" + ok + "\"\n")[0][0].size(), 1022u);
    // Each text holds one field of 1023 bytes, reached by different paths: plain, quoted, 1022
    // quoted bytes plus "y" after the closing quote, and 1021 bytes plus one escaped quote plus
    // "z".
    for (const std::string& text : {tooLong + "\n", "\"" + tooLong + "\"\n", "\"" + ok + "\"y\n",
                                    "a,\"" + std::string(1021, 'q') + "\"\"\"z\n"}) {
        CsvReaderException e = parseError(text);
        EXPECT_STREQ(e.what(), "Field too long");
    }
    EXPECT_EQ(parseError("a,b,\"" + tooLong + "\"\n").getColumn(), 2);
}

TEST_F(CsvReaderTest, ParsePreconditions)
{
    // The length is 10 here, so it is the null pointer that is refused.
    EXPECT_STREQ(expectCsvError([] {
                     CsvReader r(1, 3, 1);
                     r.Parse(static_cast<const char*>(nullptr), 10, "n.csv");
                 }).what(),
                 "invalid input parameters");
    // Here the pointer is valid and the length of 0 is refused.
    EXPECT_STREQ(parseError("", 1).what(), "invalid input parameters");
    EXPECT_STREQ(parseError("a\n", 1, 0).what(), "Reader state not allow");
    // A negative first data row counts as a bad reader state, while 0 has a message of its own
    // because rows are counted from 1 there.
    EXPECT_STREQ(parseError("a\n", -1).what(), "Reader state not allow");
    EXPECT_STREQ(parseError("a\nb\n", 0).what(), "First data row must be 1 or more");
    // 20 bytes at 10 per row guess 2 rows: not more than first data row 2.
    EXPECT_STREQ(parseError("h\nd\n0123456789abcd\n", 2, 3, 10).what(),
                 "the guess result indicates that data size too small");
    // Zero bytes per row guesses 0 rows and does not divide by zero, so the call ends in the
    // ordinary size error.
    EXPECT_STREQ(parseError("a\n", 1, 3, 0).what(), "the guess result indicates that data size too small");
    // The blank line is dropped, which leaves two rows. First data row 3 means index 2, which does
    // not exist and is the row reported.
    CsvReaderException noData = parseError("h1\nh2\n\n", 3);
    EXPECT_STREQ(noData.what(), "No data row after the headers");
    EXPECT_EQ(noData.getRow(), 2);

    // A reader takes one Parse() in its life; even the same text again is refused, so every text
    // needs a new reader.
    CsvReader reader(1, 3, 1);
    reader.Parse("a\n", 2, "once.csv");
    EXPECT_STREQ(expectCsvError([&] { reader.Parse("a\n", 2, "once.csv"); }).what(), "Reader state not allow");
}

TEST_F(CsvReaderTest, WalksFromFirstDataRowAmongNonEmptyLines)
{
    const std::string text = "h1\n\nh2\nh3\nh4\n1,a\n\n2,b\n3,c\n";
    // Only non-empty lines count: h1 to h4 take indexes 0 to 3, so first data row 5 is "1,a" at
    // index 4.
    CsvReader reader(5, 2, 1);
    reader.Parse(text.data(), static_cast<long>(text.size()), "walk.csv");
    std::vector<int> ids;
    // After Parse() the reader already stands on the first data row. Calling NextRow() before the
    // first read would skip it.
    do {
        ids.push_back(reader.GetAt<int>(0));
    } while (reader.NextRow());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(reader.GetCurrentRow(), 6);
    // A failed NextRow() leaves the position on the last row, so the row can still be read.
    EXPECT_FALSE(reader.NextRow());
    EXPECT_EQ(reader.GetCurrentRow(), 6);

    // Moves relative to the current row: 6 - 2 = 4, which is "1,a".
    reader.SkipRow(-2);
    EXPECT_EQ(reader.GetAt<std::string>(1), "a");
    // 4 + 3 = 7 is past the last index 6. The exception names the row that was asked for, not the
    // current one.
    CsvReaderException e = expectCsvError([&] { reader.SkipRow(3); });
    EXPECT_STREQ(e.what(), "Skip out of range!");
    EXPECT_EQ(e.getRow(), 7);
    EXPECT_EQ(e.getColumn(), 0);
    // 4 - 5 = -1 lies before the first row. A refused skip does not move the reader, as the next
    // check shows.
    EXPECT_STREQ(expectCsvError([&] { reader.SkipRow(-5); }).what(), "Skip out of range!");
    EXPECT_EQ(reader.GetCurrentRow(), 4);
}

TEST_F(CsvReaderTest, GettersConvertAndCheckFields)
{
    const std::string text = "12abc, 1.5,1.5 ,,x,300,-7,0x1F,ff\n1\n";
    // The first row has nine fields, 0 to 8, but ten columns are allowed, so column 9 is in range
    // yet missing from the row.
    CsvReader reader(1, 10, 1);
    reader.Parse(text.data(), static_cast<long>(text.size()), "get.csv");

    // Integer reads take the leading digits and ignore the rest, so "12abc" gives 12. Float reads
    // accept a leading blank but refuse trailing text.
    EXPECT_EQ(reader.GetAt<int>(0), 12);
    EXPECT_FLOAT_EQ(reader.GetAt<float>(1), 1.5f);
    EXPECT_EQ(reader.GetAt<int>(4), 0);           // no digits
    // Only the low byte is kept: 300 & 0xff is 44.
    EXPECT_EQ(reader.GetAt<char>(5), static_cast<char>(300 & 0xff));
    EXPECT_EQ(reader.GetAt<int>(6), -7);
    // The type of the default selects the conversion; with a bool default, any nonzero number such
    // as -7 reads as true.
    EXPECT_TRUE(reader.GetAt(6, false));
    EXPECT_EQ(reader.GetAt(3, 7), 7);             // optional empty
    EXPECT_FLOAT_EQ(reader.GetAt(3, 2.5f), 2.5f);
    EXPECT_EQ(reader.GetAt(3, std::string("dflt")), "dflt");
    EXPECT_EQ(reader.GetAt(0, std::string("dflt")), "12abc");
    EXPECT_EQ(reader.GetAt<const std::string&>(4), "x");
    // The 0x prefix is optional: "0x1F" gives 31 and "ff" gives 255.
    EXPECT_EQ(reader.ConvertToHex(reader.GetAt<std::string>(7)), 0x1F);
    EXPECT_EQ(reader.ConvertToHex(reader.GetAt<std::string>(8)), 0xff);

    struct Failure {
        const char* name;
        std::function<void()> call;
        const char* message;
        int column;
    };
    // ConvertToHex receives text without a column, so its error names the column of the latest
    // read, here 4. Out-of-range columns are reported as they were passed, including -1.
    const std::vector<Failure> failures = {
        {"float with trailing text", [&] { reader.GetAt<float>(0); }, "Failed to Convert2Float.", 0},
        {"float with trailing blank", [&] { reader.GetAt<float>(2); }, "Failed to Convert2Float.", 2},
        {"required empty", [&] { reader.GetAt<int>(3); }, "Config value is null!", 3},
        {"column past count", [&] { reader.GetAt<int>(10); }, "Input column index is out of range!", 10},
        {"negative column", [&] { reader.GetAt(-1, 0); }, "Input column index is out of range!", -1},
        {"field missing from row", [&] { reader.GetAt<int>(9); }, "Config value is null!", 9},
        {"hex with trailing text", [&] { reader.ConvertToHex(reader.GetAt<std::string>(4)); },
         "Failed to Convert2Int.", 4},
    };
    // The calls run here and not when the table is built, with the reader still on row 0, which is
    // why each error reports that row.
    for (const Failure& f : failures) {
        CsvReaderException e = expectCsvError(f.call);
        EXPECT_STREQ(e.what(), f.message) << f.name;
        EXPECT_EQ(e.getColumn(), f.column) << f.name;
        EXPECT_EQ(e.getRow(), 0) << f.name;
    }

    // A row shorter than the column count is a data error even for optional reads.
    ASSERT_TRUE(reader.NextRow());
    EXPECT_EQ(reader.GetAt<int>(0), 1);
    EXPECT_STREQ(expectCsvError([&] { reader.GetAt(1, 5); }).what(), "Config value is null!");
}

TEST_F(CsvReaderTest, ReferenceResultsAndRawFields)
{
    const std::string text = "a,\"q\"\"x\",c\nd,e\n";
    CsvReader reader(1, 3, 1);
    reader.Parse(text.data(), static_cast<long>(text.size()), "ref.csv");
    // Both references are held across later reads, so a result must not sit in one buffer shared
    // by the columns.
    const std::string& first = reader.GetAt<const std::string&>(0);
    const std::string& second = reader.GetAt<const std::string&>(1);
    EXPECT_EQ(first, "a"); // other columns do not disturb it
    EXPECT_EQ(second, "q\"x");
    // Counts the fields actually present in the row, not the column count given to the reader.
    EXPECT_EQ(reader.GetFieldCount(0), 3);
    EXPECT_EQ(reader.GetField(0, 1), "q\"x");
    EXPECT_EQ(reader.GetField(1, 1), "e");
    // The raw getters never raise here: a missing field reads as "" and a missing row has 0
    // fields. An empty field and an absent one therefore look the same.
    EXPECT_EQ(reader.GetField(1, 2), "");  // past the row's fields
    EXPECT_EQ(reader.GetField(5, 0), "");  // past the rows
    EXPECT_EQ(reader.GetFieldCount(-1), 0);
}

TEST_F(CsvReaderTest, DefaultReadDoesNotMoveLastColumn)
{
    const std::string text = "abc,,\n";
    CsvReader reader(1, 3, 1);
    reader.Parse(text.data(), static_cast<long>(text.size()), "last.csv");
    reader.GetAt<std::string>(0);
    // Field 2 is empty, so the default is returned and the remembered column stays at 0 from the
    // read before.
    reader.GetAt(2, 1.0f);
    EXPECT_EQ(reader.GetLastColumn(), 0);
    // The conversion takes its column from that memory; had the default read moved it, the error
    // would point at column 2.
    EXPECT_EQ(expectCsvError([&] { reader.ConvertToFloat("z"); }).getColumn(), 0);
}

TEST_F(CsvReaderTest, SplitToPieces)
{
    struct Case {
        std::string field;
        std::vector<int> plain;
        std::vector<int> withDefault; // default -1
    };
    // An empty piece becomes 0 or the given default, but a separator at the very end adds no
    // piece: "1;2;" gives two values and ";;" gives two, not three. An empty field gives an empty
    // list and no error.
    const std::vector<Case> cases = {
        {"3;;4", {3, 0, 4}, {3, -1, 4}},
        {"1;2;", {1, 2}, {1, 2}},
        {";1", {0, 1}, {-1, 1}},
        {"5", {5}, {5}},
        {"", {}, {}},
        {";;", {0, 0}, {-1, -1}},
    };
    for (const Case& c : cases) {
        // The leading "x," keeps the row alive when the field under test is empty; a line with
        // nothing else on it would be dropped as blank.
        const std::string text = "x," + c.field + "\n";
        CsvReader reader(1, 2, 1);
        reader.Parse(text.data(), static_cast<long>(text.size()), "split.csv");
        EXPECT_EQ(reader.SplitTo(1, ';'), c.plain) << c.field;
        EXPECT_EQ(reader.SplitTo(1, ';', -1), c.withDefault) << c.field;
    }
    std::vector<std::string> out = {"stale"};
    CsvReader::SplitToStringArray("a|b||", '|', out);
    // The old "stale" entry is gone, so the output is replaced and not appended to. The final
    // separator adds no piece, leaving one empty string after "b".
    EXPECT_EQ(out, (std::vector<std::string>{"a", "b", ""}));
}

TEST_F(CsvReaderTest, GuessRowCount)
{
    // The division rounds down: 100 / 7 is 14.
    EXPECT_EQ(CsvReader::GuessRowCnt(100, 7), 14);
    EXPECT_EQ(CsvReader::GuessRowCnt(100, 0), 0);
    EXPECT_EQ(CsvReader::GuessRowCnt(0, 5), 0);
}

TEST_F(CsvReaderTest, LoadFileAppendsLineEndAndChecksFile)
{
    const std::string path = std::string(ZEPHRA_BUILD_DIR) + "/csvreader_load.csv";
    {
        // The stream lives in its own block so that it is closed, and the data written out, before
        // LoadFile opens the file.
        std::ofstream out(path, std::ios::binary);
        out << "id,name\n1,one\n2,two"; // no final line end: LoadFile adds \r\n
    }
    CsvReader reader(2, 2, 1);
    reader.LoadFile(path);
    // The count covers the header as well as the two data rows.
    EXPECT_EQ(reader.GetRowCount(), 3);
    EXPECT_EQ(reader.GetFileName(), path);
    ASSERT_TRUE(reader.NextRow());
    EXPECT_EQ(reader.GetAt<std::string>(1), "two");

    CsvReaderException missing = expectCsvError([] { CsvReader(1, 1, 1).LoadFile("/nonexistent/x.csv"); });
    EXPECT_STREQ(missing.what(), "failed to load file");
    EXPECT_EQ(missing.getFileName(), "/nonexistent/x.csv");

    { std::ofstream empty(path, std::ios::binary | std::ios::trunc); }
    // An empty file is refused by its size; it does not get as far as the "No data row after the
    // headers" error.
    EXPECT_STREQ(expectCsvError([&] { CsvReader(1, 1, 1).LoadFile(path); }).what(),
                 "file is too large or too small, currently only support maximize 100MB");
    std::remove(path.c_str());
}

TEST_F(CsvReaderTest, ExceptionWritesItsLineToTheDefaultLog)
{
    struct Capture : Zephra::LogListener {
        std::vector<std::string> lines;
        void messageLogged(const std::string& m, Zephra::LogMessageLevel level, bool, const std::string&) override
        {
            // Checked for every message that arrives, so a line logged at another level fails the
            // test.
            EXPECT_EQ(level, Zephra::LML_ERROR);
            lines.push_back(m);
        }
    } capture;
    Zephra::LogManager* logs = Zephra::LogManager::shareLogManager();
    Zephra::Log* log = logs->createLog("csv-test", true, false, true);
    log->addListener(&capture);

    // Never thrown: the constructor itself writes the log line, and SetUp has switched that off.
    CsvReaderException quiet("off", "f.csv", 1, 2);
    EXPECT_TRUE(capture.lines.empty());

    logs->setExceptionLogging(true);
    // With logging on, constructing the exception is enough to produce exactly one line.
    CsvReaderException e("Config value is null!", "Monster.csv", 7, 3);
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0], "CsvReaderException(Config value is null!):  file : Monster.csv row : 7 col : 3");
    EXPECT_EQ(e.getLogLine(), capture.lines[0]);
    // The listener is a local object while the log lives until TearDown, so it must be detached
    // before it goes out of scope.
    log->removeListener(&capture);
}
