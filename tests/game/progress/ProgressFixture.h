#pragma once
// Shared set-up of the progress tests: a scratch writable folder per test
// (save database, user defaults, settings file), tables from
// tests/data/game/progress/tables before the general fixture tables, log
// lines collected (from any thread), and every singleton the modules touch
// put back afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace ztest {

class ProgressFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads every table through the configuration manager singleton.
    static void loadTables();
    // What start-up does for the progression: tables, storage, then
    // strengthening, achievements, equipment, sign-in and the hero.
    void startProgress();
    // Storage alone (to prepare stored values before startProgress).
    static void activateStorage();
    // A table that replaces the fixture's one for this test.
    void overrideTable(const std::string& name, const std::string& text);
    // A running scene for banners and toasts.
    static void runScene();
    static std::string writablePath();
    std::string databasePath() const { return writablePath() + "dd.plane.sqlite"; }

    bool logged(const std::string& text) const;
    int countLogged(const std::string& text) const;
    void clearLog();

    std::filesystem::path m_scratch;

private:
    mutable std::mutex m_logMutex;
    std::vector<std::string> m_log;
};

// Records the notifications a test cares about, with their payloads.
class EventRecorder : public engine::Ref {
public:
    EventRecorder();
    ~EventRecorder() override;
    std::vector<int> properties;                     // "event_property_change" ids
    std::vector<std::pair<int, int>> achievements;   // "event_achi_finsh" (condition, value)
    int wingBought = 0;                              // "event_buy_wing_success"
    int strengthenLevel = 0;                         // "event_strengthen_level"
};

// The raw (still scrambled) value column of a row, read through a second
// read-only connection; found = false when there is no row.
std::string rawStoredValue(const std::string& databasePath, const std::string& table, const std::string& key,
                           bool* found = nullptr);
// Runs SQL on the file through a second connection; false on error.
bool execSql(const std::string& databasePath, const std::string& sql);

} // namespace ztest
