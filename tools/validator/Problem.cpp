/*
 * Collects content problems and turns them into the validator's printed lines. The special add
 * functions reduce their arguments to text and end in add, so the list holds one uniform kind of
 * entry. Nothing is formatted or filtered until sortedLines, which prints each entry through
 * Problem::line, orders the texts with naturalLess and drops repeats. countByKind works on the raw
 * entries, so its totals can exceed the number of printed lines.
 */
#include "tools/validator/Problem.h"

#include <algorithm>
#include <cctype>

namespace zvalidate {

namespace {
// Line ends inside a text (a quoted cell) are shown as \n and \r: one problem, one line.
std::string oneLine(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out;
}
} // namespace

std::string Problem::line() const
{
    // A table line also as the game's row ("row : 38" for line 39).
    std::string rowText;
    // The size test also keeps the compare offset from wrapping below zero on short names.
    const bool table = file.size() > 4 && file.compare(file.size() - 4, 4, ".csv") == 0;
    // At most 8 digits are accepted, so std::stol cannot overflow, and "0" is left out because it
    // would give row -1.
    if (table && !where.empty() && where.size() < 9 && where != "0" &&
        std::all_of(where.begin(), where.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
        rowText = " (row " + std::to_string(std::stol(where) - 1) + ")";
    }
    return oneLine(file + ":" + (where.empty() ? "-" : where) + ":" + (what.empty() ? "-" : what) + rowText + ": " +
                   cause);
}

void ProblemList::add(const std::string& kindName, const std::string& file, const std::string& where,
                      const std::string& what, const std::string& cause)
{
    m_problems.push_back(Problem{kindName, file, where, what, cause});
}

void ProblemList::addParseError(const std::string& kindName, const std::string& file, int line,
                                const std::string& error)
{
    // Cuts after the first colon that a space follows: "a.xml:12: bad tag" becomes "bad tag". The
    // colon before the line number has no space and is passed over.
    const auto colon = error.find(": ");
    const std::string cause = error.empty() ? "the file cannot be read"
                              : colon == std::string::npos ? error
                                                           : error.substr(colon + 2);
    add(kindName, file, line > 0 ? std::to_string(line) : "-", "-", cause);
}

void ProblemList::addCell(const std::string& kindName, const std::string& file, int line, int column,
                          const std::string& cause)
{
    add(kindName, file, line > 0 ? std::to_string(line) : "-", column >= 0 ? std::to_string(column) : "-", cause);
}

std::vector<std::string> ProblemList::sortedLines() const
{
    std::vector<std::string> lines;
    lines.reserve(m_problems.size());
    for (const Problem& p : m_problems) lines.push_back(p.line());
    std::sort(lines.begin(), lines.end(), naturalLess);
    // unique removes only neighbours, so the sort has to come first.
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

std::map<std::string, int> ProblemList::countByKind() const
{
    std::map<std::string, int> counts;
    for (const Problem& p : m_problems) ++counts[p.kind];
    return counts;
}

bool naturalLess(const std::string& a, const std::string& b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    while (i < a.size() && j < b.size()) {
        if (digit(a[i]) && digit(b[j])) {
            std::size_t ei = i;
            std::size_t ej = j;
            while (ei < a.size() && digit(a[ei])) ++ei;
            while (ej < b.size() && digit(b[ej])) ++ej;
            // Compare by value: skip leading zeros, then length, then digits.
            std::size_t si = i;
            // The loops below stop before the last digit, so "000" still compares as "0" and not
            // as an empty number.
            std::size_t sj = j;
            while (si + 1 < ei && a[si] == '0') ++si;
            while (sj + 1 < ej && b[sj] == '0') ++sj;
            // Without leading zeros the longer run is the larger number: "39" comes before "120"
            // as 2 < 3. Nothing is converted, so runs of any length work.
            if (ei - si != ej - sj) return ei - si < ej - sj;
            const int c = a.compare(si, ei - si, b, sj, ej - sj);
            if (c != 0) return c < 0;
            // Equal values such as "07" and "7" count as the same here, and the text after them
            // decides.
            i = ei;
            j = ej;
            continue;
        }
        // Compared as unsigned, so bytes from 128 up sort after ASCII whether or not char is
        // signed.
        if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    return a.size() - i < b.size() - j;
}

} // namespace zvalidate
