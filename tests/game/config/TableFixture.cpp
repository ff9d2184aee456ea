/*
 * Gives table tests an isolated environment built on process-wide engine and log singletons, then
 * takes it down again. SetUp points resources at the fixture folder and routes log lines into
 * m_log. A test may then call useScratchFolder and, only after that, write or copy tables before
 * loading them.
 */
#include "game/config/TableFixture.h"

#include <fstream>

#include "Classes/ResourcePacker/UpdateFileManager.h"
#include "Classes/Support/LogManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace ztest {

std::string TableFixture::fixtureFolder()
{
    return std::string(ZEPHRA_TEST_DATA) + "/game/config/tables";
}

void TableFixture::SetUp()
{
    Zephra::LogManager::shareLogManager()->setExceptionLogging(false);
    engine::setConsoleLogEnabled(false);
    // The sink holds a raw this pointer, so TearDown must clear it before the fixture object is
    // destroyed.
    engine::setLogSink([this](engine::LogLevel, const std::string& line) { m_log.push_back(line); });
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(fixtureFolder());
    files->setSearchPaths({""});
}

void TableFixture::TearDown()
{
    engine::AutoreleasePool::current().drain();
    engine::setLogSink(nullptr);
    engine::setConsoleLogEnabled(true);
    engine::FileUtils::destroyInstance();
    Zephra::UpdateFileManager::purgeUpdateFileManager();
    Zephra::LogManager::purgeLogManager();
    if (!m_scratch.empty()) {
        std::error_code ignored;
        // The error_code overload does not throw on a filesystem error, so a failed clean-up
        // cannot fail the test.
        std::filesystem::remove_all(m_scratch, ignored);
    }
}

void TableFixture::useScratchFolder()
{
    // A second call in the same test keeps the files already written and only resets the resource
    // root.
    if (m_scratch.empty()) {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_scratch = std::filesystem::path(ZEPHRA_BUILD_DIR) / "test-scratch" /
                    (std::string(info->test_suite_name()) + "." + info->name());
        // Clears what an interrupted earlier run may have left under the same test name.
        std::filesystem::remove_all(m_scratch);
        std::filesystem::create_directories(m_scratch / "res");
    }
    engine::FileUtils::getInstance()->setResourceRoot(m_scratch.string());
}

void TableFixture::writeFile(const std::string& name, const std::string& text)
{
    std::ofstream out(m_scratch / name, std::ios::binary);
    out << text;
}

// With 4 header rows and 50 bytes per row the minimum is 302, so three 101-byte fields give 303.
void TableFixture::writeTable(const std::string& name, int headerRows, int bytesPerRow,
                              const std::vector<std::string>& rows)
{
    // The reader refuses a buffer whose size / bytes per row is not above the
    // first data row: pad the first header row generously.
    const std::size_t minimum = static_cast<std::size_t>((headerRows + 2) * bytesPerRow + 2);
    // The first header row carries the padding, in fields far below the
    // reader's field limit.
    std::string text;
    while (text.size() < minimum) text += std::string(100, '.') + ",";
    text += "\n";
    for (int i = 1; i < headerRows; ++i) text += "header\n";
    for (const std::string& row : rows) text += row + "\n";
    writeFile(name, text);
}

void TableFixture::copyFixture(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        std::filesystem::copy_file(std::filesystem::path(fixtureFolder()) / name, m_scratch / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

// Searches everything since SetUp, so an earlier load in the same test can supply the match.
bool TableFixture::logged(const std::string& text) const
{
    for (const std::string& line : m_log) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

} // namespace ztest
