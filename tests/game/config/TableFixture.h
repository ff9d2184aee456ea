#pragma once
// Shared set-up of the table tests: resources come from the fixture folder
// tests/data/game/config/tables, or from a scratch folder a test fills with
// its own (broken) tables. Exception logging and the console are off; log
// lines are collected so tests can check what was reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace ztest {

class TableFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static std::string fixtureFolder();
    // Switches the resources to an empty scratch folder (created once per test).
    void useScratchFolder();
    // Writes a table into the scratch folder: the header rows (padded so the
    // reader's row-count guess accepts the file), then the data rows.
    void writeTable(const std::string& name, int headerRows, int bytesPerRow, const std::vector<std::string>& rows);
    void writeFile(const std::string& name, const std::string& text);
    // Copies fixture files into the scratch folder.
    void copyFixture(const std::vector<std::string>& names);

    bool logged(const std::string& text) const;

    std::vector<std::string> m_log;
    std::filesystem::path m_scratch;
};

} // namespace ztest

// Runs the statement, which must raise T; then runs the checks on `e`.
#define EXPECT_RAISES(statement, T, checks)        \
    do {                                          \
        try {                                     \
            statement;                            \
            ADD_FAILURE() << "no " #T " raised";  \
        } catch (const T& e) {                    \
            checks;                               \
        }                                         \
    } while (0)
