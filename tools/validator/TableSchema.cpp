/*
 * Holds the built-in rule text for each data table and turns it into structures a checker can
 * query. On the first request for the tables, every column text goes through the parser once and
 * the finished list is kept for the rest of the run. Lookups by file name hand out pointers into
 * that one shared list, which is const and so never moves its elements. The rule methods then
 * answer questions about a column's allowed values without going back to the text.
 */
#include "tools/validator/TableSchema.h"

#include <cstdlib>
#include <initializer_list>

namespace zvalidate {

// Reads the text in one pass: first character, then flags up to a brace, then the number set.
// Empty text yields the default rule, type '-' with no flags and no set. The type letter is stored
// unchecked and unknown flag letters are skipped, so a typing slip in a rule raises no error here.
ColumnRule ColumnRule::parse(const std::string& text)
{
    ColumnRule rule;
    if (text.empty()) return rule;
    rule.type = text[0];
    std::size_t i = 1;
    for (; i < text.size() && text[i] != '{'; ++i) {
        if (text[i] == 'R') rule.required = true;
        if (text[i] == 'P') rule.positive = true;
        if (text[i] == 'N') rule.nonNegative = true;
    }
    // The flag loop stopped early only if it met '{', so a rule without a set leaves the list
    // empty, which means any value.
    if (i < text.size()) {
        const char* p = text.c_str() + i + 1;
        while (*p != '\0' && *p != '}') {
            char* end = nullptr;
            const int from = static_cast<int>(std::strtol(p, &end, 10));
            // A lone number becomes a range of itself, so one comparison serves both forms:
            // "{1-4,6}" is stored as (1,4) and (6,6).
            int to = from;
            p = end;
            if (*p == '-') {
                to = static_cast<int>(std::strtol(p + 1, &end, 10));
                p = end;
            }
            rule.allowed.emplace_back(from, to);
            if (*p == ',') ++p;
        }
    }
    return rule;
}

// Tests the set only; the required, positive and nonNegative flags are not consulted. With (1,4)
// and (6,6), 5 falls in neither range and is refused.
bool ColumnRule::allows(long value) const
{
    if (allowed.empty()) return true;
    for (const auto& range : allowed) {
        if (value >= range.first && value <= range.second) return true;
    }
    return false;
}

// Rebuilds the set for display, so (1,4) and (6,6) give "1-4, 6". Without a set the result is
// empty.
std::string ColumnRule::allowedText() const
{
    std::string text;
    for (const auto& range : allowed) {
        if (!text.empty()) text += ", ";
        text += std::to_string(range.first);
        if (range.second != range.first) text += "-" + std::to_string(range.second);
    }
    return text;
}

namespace {

// Keeps the order of the texts, because a rule's position is its column number.
std::vector<ColumnRule> rules(std::initializer_list<const char*> texts)
{
    std::vector<ColumnRule> out;
    for (const char* t : texts) out.push_back(ColumnRule::parse(t));
    return out;
}

TableSpec plain(const char* file, int first, int columns, int bytesPerRow, std::initializer_list<const char*> cols)
{
    return TableSpec{file, first, columns, bytesPerRow, false, rules(cols), {}};
}

// Takes the head rules before the entry rules, but TableSpec declares them the other way round,
// hence the swap in the initializer.
TableSpec typed(const char* file, int first, int columns, int bytesPerRow, std::initializer_list<const char*> head,
                std::initializer_list<const char*> entry)
{
    return TableSpec{file, first, columns, bytesPerRow, true, rules(entry), rules(head)};
}

// Entry lists have one rule per column, while head lists may be shorter: ViceBullet.csv has 13
// columns but 6 head rules. The byte figures feed minimumFileSize(), so Strengthen.csv needs 35 x
// 6 - 2 = 208 bytes.
std::vector<TableSpec> buildSpecs()
{
    return {
        plain("Strengthen.csv", 5, 6, 35, {"iR{1-6}", "iR{1-5}", "iRN", "iR", "iRN", "sR"}),
        plain("SignInRewardCfg.csv", 2, 2, 20, {"i{1-7}", "s"}),
        plain("Achievement.csv", 5, 7, 51, {"iR{1-26}", "sR", "iR{1-15}", "iR", "iRN", "sR", "sR"}),
        typed("Skeleton.csv", 5, 5, 50, {"-", "iR"}, {"-", "-", "s", "s", "s"}),
        plain("SceneEffect.csv", 5, 9, 50, {"iR", "s", "sR", "f", "i", "fN", "fRP", "fN", "fN"}),
        plain("MonsterTeam.csv", 5, 6, 50, {"iR", "s", "l", "fRP", "fN", "iR{1-4}"}),
        plain("Monster.csv", 5, 15, 128,
              {"iR", "s", "iN", "iN", "i", "i", "i", "sR", "s", "i", "i", "fRP", "i", "iN", "i"}),
        typed("Tanker.csv", 5, 4, 50, {"-", "iR", "iR", "-"}, {"-", "-", "iR", "p"}),
        plain("Equip.csv", 5, 20, 225,
              {"iR", "iR{1-6}", "iR", "iN", "iN", "i", "i", "i", "i", "i", "i", "s", "s", "p", "i", "s", "s", "i",
               "i", "s"}),
        plain("PlanePackeging.csv", 4, 16, 10,
              {"iR", "iRP", "iN", "iN", "iRP", "iN", "s", "s", "s", "b", "iN", "i", "i", "i", "i", "i"}),
        plain("WorldBoss.csv", 5, 7, 24, {"iR", "iR", "iR", "sR", "l", "iR", "i"}),
        plain("GameLv.csv", 5, 26, 256,
              {"iR", "sR", "iR", "iR", "sR", "iRP", "iR", "iR", "l", "tR", "tR", "iR", "iR", "iR", "iR", "l", "iRN",
               "iR", "iR", "sR", "rR", "rR", "rR", "i", "i", "i"}),
        plain("Bomb.csv", 5, 7, 50, {"iR", "sR", "i{1-2}", "sR", "iN", "f", "i{1-4,6}"}),
        plain("Explode.csv", 5, 7, 50, {"iR", "sR", "sR", "fRP", "iRP", "fRN", "fRN"}),
        plain("Bullet.csv", 5, 13, 1,
              {"iR", "-", "sR", "fRP", "fRP", "sR", "iN", "i", "i", "iR{1-3}", "iR{1-2}", "i", "i"}),
        typed("ViceBullet.csv", 5, 13, 50, {"-", "iR", "fRP", "i{1-3}", "f", "f"},
              {"-", "-", "-", "-", "-", "-", "sR", "i", "s", "iN", "b", "i", "b"}),
        plain("BornEffect.csv", 5, 6, 50, {"iR", "-", "iR{1-4}", "fN", "i", "f"}),
        typed("BossAi.csv", 5, 6, 10, {"-", "iR"}, {"-", "-", "i", "i", "fN", "i"}),
        typed("Drop.csv", 5, 6, 50, {"-", "iR"}, {"-", "-", "iRP", "iN", "i", "i"}),
        plain("DropItem.csv", 5, 9, 50, {"iR", "-", "sR", "sR", "iN", "i{1-6}", "i", "i{1-3}", "i"}),
        plain("MonsterTrigger.csv", 5, 2, 5, {"iR", "sR"}),
        plain("Effect.csv", 5, 9, 50, {"iR", "-", "sR", "fRP", "fN", "iR{1-4}", "iN", "p", "fN"}),
        typed("Skill.csv", 5, 7, 10, {"-", "iR"}, {"-", "-", "i", "s", "f", "fN", "i"}),
        plain("BullestEffect.csv", 5, 9, 10, {"iR", "iR", "fRP", "fN", "fN", "i{1-2}", "s", "p", "i"}),
        plain("Animation.csv", 5, 7, 10, {"iR", "s", "iR", "fRP", "fRN", "fRN", "iRN"}),
        plain("AiMoveWeight.csv", 5, 9, 5, {"iR", "i", "i", "i", "i", "i", "i", "i", "i"}),
        typed("NoviceGuide.csv", 5, 10, 50, {"-", "iR"},
              {"-", "iR", "sR", "qR", "fRP", "fRP", "q", "s", "s", "b"}),
        plain("Music.csv", 5, 5, 50, {"iR", "-", "s", "b", "i"}),
        plain("Store.csv", 5, 4, 14, {"iR{1-5}", "sR", "sR", "iRN"}),
        plain("BossChallenge.csv", 2, 4, 20, {"iRP", "iR", "iR", "iN"}),
        plain("ActionStep.csv", 5, 4, 5, {"iR", "sR", "l", "iR{1-2}"}),
        plain("ActionTask.csv", 5, 5, 5, {"iR", "sR", "l", "iRN", "bR"}),
    };
}

} // namespace

const std::vector<TableSpec>& tableSpecs()
{
    static const std::vector<TableSpec> specs = buildSpecs();
    return specs;
}

// Matches the whole name, case included, so a path in front of the file name finds nothing.
// Callers must handle the null result for an unknown table.
const TableSpec* findTableSpec(const std::string& file)
{
    for (const TableSpec& schema : tableSpecs()) {
        if (file == schema.file) return &schema;
    }
    return nullptr;
}

} // namespace zvalidate
