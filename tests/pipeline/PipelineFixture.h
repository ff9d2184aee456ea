#pragma once
// A fresh scratch folder per test under the build tree, and the file
// utilities reset afterwards.
#include <gtest/gtest.h>

#include <filesystem>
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
