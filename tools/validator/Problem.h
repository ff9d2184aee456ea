#pragma once
// One content problem and the list the validator collects them in.
//
// A problem prints as "<file>:<where>:<what>: <cause>":
//   tables  where = the file's line number (1-based, as an editor shows it),
//           what  = the column, counted from 0 as the table documentation does,
//           then " (row R)": the row as the game's own messages count it
//           ("row : R", from 0 at the first line), so either finds the other;
//   maps    where = "<group>#<object id>" (or the map's line), what = the property;
//   others  where/what name the key, element or entry; "-" when not known.
// Every problem also has a kind ("table", "dangling id", "missing file", ...)
// for the summary.
#include <map>
#include <string>
#include <vector>

namespace zvalidate {

struct Problem {
    std::string kind;
    std::string file;
    std::string where;
    std::string what;
    std::string cause;

    std::string line() const;
};

class ProblemList {
public:
    void add(const std::string& kind, const std::string& file, const std::string& where,
             const std::string& what, const std::string& cause);
    // An XML file the parser refused: its line (0: "-") and the parser's
    // "<source>:<line>: <cause>" text, of which the cause is kept.
    void addParseError(const std::string& kind, const std::string& file, int line, const std::string& error);
    // Table cells: line and column as numbers (line <= 0 or column < 0 print "-").
    void addCell(const std::string& kind, const std::string& file, int line, int column, const std::string& cause);

    bool empty() const { return m_problems.empty(); }
    std::size_t size() const { return m_problems.size(); }
    const std::vector<Problem>& all() const { return m_problems; }
    // Printed lines, sorted naturally (numbers inside compare by value), duplicates dropped.
    std::vector<std::string> sortedLines() const;
    // Problems per kind.
    std::map<std::string, int> countByKind() const;

private:
    std::vector<Problem> m_problems;
};

// Natural order: digit runs compare as numbers, everything else bytewise.
bool naturalLess(const std::string& a, const std::string& b);

// Problem kinds.
namespace kind {
inline constexpr const char* kTable = "table format";
inline constexpr const char* kValue = "bad value";
inline constexpr const char* kDangling = "dangling id";
inline constexpr const char* kMissingFile = "missing file";
inline constexpr const char* kBadFile = "bad file";
inline constexpr const char* kFrame = "missing frame";
inline constexpr const char* kShape = "missing shape";
inline constexpr const char* kMap = "map";
inline constexpr const char* kFixedId = "fixed id";
inline constexpr const char* kConfig = "configuration";
} // namespace kind

} // namespace zvalidate
