// The scramble step against the game's own reader: the resource tool runs as
// the build runs it (its own process, the byte compiled into it), and the
// game's update-file manager reads the result.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/ResourcePacker/UpdateFileManager.h"
#include "Classes/Support/LogManager.h"
#include "engine/platform/FileUtils.h"
#include "pipeline/PipelineFixture.h"

namespace {

class ScrambleRoundTripTest : public PipelineFixture {
protected:
    void TearDown() override
    {
        Zephra::UpdateFileManager::purgeUpdateFileManager();
        Zephra::LogManager::purgeLogManager();
        PipelineFixture::TearDown();
    }

    int runTool(const std::string& args)
    {
        const std::string tool = std::string(ZEPHRA_BUILD_DIR) + "/tools/resource-tool/resource-tool";
        return std::system((tool + " " + args + " 2>" + dir() + "/stderr.txt").c_str());
    }
};

TEST_F(ScrambleRoundTripTest, ScrambledFilesReadBackThroughTheGamesUnscrambler)
{
    // Every byte value, so no key can leave the file unchanged by luck.
    std::string original;
    for (int i = 0; i < 3 * 256; ++i) original.push_back(static_cast<char>(i & 0xFF));
    engine::FileUtils::createDirectories(dir() + "/src/res");
    engine::FileUtils::createDirectories(dir() + "/out/res");
    engine::FileUtils::createDirectories(dir() + "/out/res/images");
    writeFile(dir() + "/src/secret.png", original);
    writeFile(dir() + "/out/res/images/plain.png", "left as it is");
    writeFile(dir() + "/src/res/update.xml",
              "<UpdateFiles>\n  <File FileName=\"secret.png\" UnCompressSize=\"1\" CompressSize=\"1\"/>\n</UpdateFiles>\n");

    ASSERT_EQ(runTool("scramble " + dir() + "/src/secret.png " + dir() + "/out/res/images/secret.png"), 0)
        << bytesOf(dir() + "/stderr.txt");
    ASSERT_EQ(runTool("update-list " + dir() + "/src/res/update.xml " + dir() + "/out/res/update.xml " + dir() +
                      "/out/res/images/secret.png " + dir() + "/out/res/images/plain.png"),
              0)
        << bytesOf(dir() + "/stderr.txt");

    const std::string stored = bytesOf(dir() + "/out/res/images/secret.png");
    EXPECT_EQ(stored.size(), original.size());
    EXPECT_NE(stored, original);
    // The shipped list carries the real sizes.
    EXPECT_NE(bytesOf(dir() + "/out/res/update.xml")
                  .find("FileName=\"secret.png\" UnCompressSize=\"768\" CompressSize=\"768\""),
              std::string::npos);

    // The game, with the build's byte (never set here), reads the original back.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(dir() + "/out");
    files->setSearchPaths({"res/images"});
    ASSERT_TRUE(Zephra::UpdateFileManager::shareUpdateFileManager()->init(dir() + "/out/res/update.xml"));
    EXPECT_EQ(Zephra::UpdateFileManager::shareUpdateFileManager()->getFileCount(), 1u);
    const std::vector<unsigned char> read = files->getDataFromFile("secret.png");
    EXPECT_EQ(std::string(read.begin(), read.end()), original);
    const std::vector<unsigned char> plain = files->getDataFromFile("plain.png");
    EXPECT_EQ(std::string(plain.begin(), plain.end()), "left as it is");
}

} // namespace
