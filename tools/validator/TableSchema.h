#pragma once
// The layout of every data table as the content rules describe it: the
// loader's hints (first data row, columns, bytes per row) and a rule for each
// column.
//
// A column rule is a short text: a type letter, then flags, then an optional
// set of allowed values.
//   type   i whole number   f real (strtod must take the whole field)
//          b 0 or 1         s text        l "+"-list of whole numbers
//          r range "a~b"    p point "x+y" (after "!" ignored)
//          q point "x,y"    t time "m:s"  - not checked
//   flags  R must not be empty   P greater than 0   N not negative
//   set    {1-6} or {1,2,4}: the only values allowed
// e.g. "fRP" = a required real greater than 0, "iR{1-4}".
//
// Typed tables (column 0: 1 = group head, 2 = entry) have one rule list per
// kind; rows of other kinds are comments and only need their full width.
#include <string>
#include <vector>

namespace zvalidate {

struct ColumnRule {
    char type = '-';
    bool required = false;
    bool positive = false;
    bool nonNegative = false;
    std::vector<std::pair<int, int>> allowed; // inclusive ranges; empty: any

    static ColumnRule parse(const std::string& text);
    bool allows(long value) const;
    std::string allowedText() const; // "1-6" / "1, 2, 4"
};

struct TableSpec {
    const char* file;
    int firstDataRow;
    int columns;
    int bytesPerRow;
    bool typed;
    std::vector<ColumnRule> rules;     // untyped rows, or kind-2 entries
    std::vector<ColumnRule> headRules; // kind-1 heads of typed tables

    // Bytes the file needs so the row guess passes: bytes per row x (first + 1) - 2.
    long minimumFileSize() const { return long(bytesPerRow) * (firstDataRow + 1) - 2; }
};

// Every table the game loads, in load order (the two action tables last).
const std::vector<TableSpec>& tableSpecs();
const TableSpec* findTableSpec(const std::string& file);

} // namespace zvalidate
