/*
 * Each folder is named after its suite and test and is wiped before the test, not after it, so the
 * output stays on disk until the next run.
 */
#pragma once
// A fresh scratch folder per test under the build tree, the file utilities
// reset afterwards, and whole-file helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/FileUtils.h"

class PipelineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::string(ZEPHRA_BUILD_DIR) + "/pipeline_tests/" + info->test_suite_name() + "." + info->name();
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
        ASSERT_TRUE(engine::FileUtils::createDirectories(m_dir));
    }
    void TearDown() override { engine::FileUtils::destroyInstance(); }

    const std::string& dir() const { return m_dir; }

private:
    std::string m_dir;
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
inline std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& bytes)
{
    // The temporary stream closes before the function returns, so the bytes can be read straight
    // away.
    std::ofstream(path, std::ios::binary) << bytes;
}
