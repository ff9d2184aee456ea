/*
 * Exercises file lookup, reading, decoding and writing in a scratch directory instead of the
 * game's own resources. Each test gets a new FileUtils singleton whose resource root is that
 * directory, because the root, search paths, listener and writable path all live in the shared
 * instance. A typical test writes a small tree, sets search paths, then compares resolved paths
 * and contents with what it wrote. A listener that undoes an XOR stands in for real decoding, so
 * it is visible which files passed through it.
 */
#include "engine/platform/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/platform/TempDir.h"

using engine::FileUtils;
using zephra_test::TempDir;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Drops an instance that an earlier test may have left behind, with its paths and
        // listener.
        FileUtils::destroyInstance();
        fu = FileUtils::getInstance();
        fu->setResourceRoot(dir.path());
        engine::setConsoleLogEnabled(false);
    }
    void TearDown() override
    {
        // A test's log sink may capture its local variables, which are gone by now, so it is
        // removed before anything else can log.
        engine::setLogSink(nullptr);
        engine::setConsoleLogEnabled(true);
        FileUtils::destroyInstance();
    }

    TempDir dir;
    // Borrowed from the singleton: the pointer dangles once destroyInstance runs, so a test that
    // recreates the instance must call getInstance again.
    FileUtils* fu = nullptr;
};

// Lists files by base name and "unscrambles" them by XOR, recording what it
// was asked.
class XorListener : public engine::FileListener {
public:
    bool isFileCompress(const std::string& baseName, unsigned long* size) override
    {
        // On entry the size argument holds the length of the file as stored; it is recorded so the
        // test can check it.
        asked[baseName] = *size;
        return baseName == "secret.bin";
    }
    std::vector<unsigned char> decode(const std::string& baseName, std::vector<unsigned char> bytes) override
    {
        decoded.push_back(baseName);
        for (auto& b : bytes) b ^= 0x5A;
        return bytes;
    }
    std::map<std::string, unsigned long> asked;
    std::vector<std::string> decoded;
};

// XOR with the same byte is its own inverse, so this both hides and restores text: 0x61 becomes
// 0x3B and then 0x61 again. The length does not change.
std::string scrambled(std::string s)
{
    for (auto& c : s) c = static_cast<char>(c ^ 0x5A);
    return s;
}

} // namespace

TEST_F(FileUtilsTest, MissingFilesGiveAnEmptyPath)
{
    dir.write("present.txt", "x");
    EXPECT_EQ(fu->fullPathForFilename("missing.txt"), "");
    // Joined to the root, an empty name would point at the directory itself, so it has to count as
    // missing.
    EXPECT_EQ(fu->fullPathForFilename(""), "");
    EXPECT_EQ(fu->fullPathForFilename(dir / "missing.txt"), "");
    EXPECT_FALSE(fu->isFileExist("missing.txt"));
    // A directory is not a file.
    std::filesystem::create_directories(dir / "folder");
    EXPECT_EQ(fu->fullPathForFilename("folder"), "");
    EXPECT_EQ(fu->fullPathForFilename("present.txt"), dir / "present.txt");
}

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder)
{
    dir.write("a/x.txt", "a");
    dir.write("b/x.txt", "b");
    dir.write("x.txt", "root");
    dir.write("b/only_b.txt", "b");

    // Search paths work with or without a trailing slash, and the empty one stands for the root.
    fu->setSearchPaths({"a/", "b", ""});
    EXPECT_EQ(fu->fullPathForFilename("x.txt"), dir / "a/x.txt");
    EXPECT_EQ(fu->fullPathForFilename("only_b.txt"), dir / "b/only_b.txt");
    EXPECT_EQ(fu->getStringFromFile("x.txt"), "a");

    // The same name was already found under a/, so this also fails if an old lookup result
    // outlives a change of search paths.
    fu->setSearchPaths({"b", "a"});
    EXPECT_EQ(fu->getStringFromFile("x.txt"), "b");

    // The empty path means the resource root itself; adding a path twice does
    // not change the order.
    fu->setSearchPaths({});
    fu->addSearchPath("");
    fu->addSearchPath("a");
    fu->addSearchPath("");
    EXPECT_EQ(fu->getSearchPaths(), (std::vector<std::string>{"", "a"}));
    EXPECT_EQ(fu->getStringFromFile("x.txt"), "root");
    // Putting b in front makes the order b, root, a, so b/x.txt now hides the root's copy.
    fu->addSearchPath("b", /*front=*/true);
    EXPECT_EQ(fu->getStringFromFile("x.txt"), "b");

    // An absolute search path ignores the resource root.
    fu->setResourceRoot("/nonexistent-root");
    fu->setSearchPaths({dir / "a"});
    EXPECT_EQ(fu->fullPathForFilename("x.txt"), dir / "a/x.txt");
}

TEST_F(FileUtilsTest, NamesWithSlashes)
{
    dir.write("res/sub/y.txt", "nested");
    dir.write("abs.txt", "abs");
    fu->setSearchPaths({"res"});
    EXPECT_EQ(fu->fullPathForFilename("sub/y.txt"), dir / "res/sub/y.txt");
    // A name starting with "/" is opened directly, whatever the search paths.
    EXPECT_EQ(fu->fullPathForFilename(dir / "abs.txt"), dir / "abs.txt");
    EXPECT_EQ(fu->getStringFromFile(dir / "abs.txt"), "abs");
    // ... and never looked up under them.
    EXPECT_EQ(fu->fullPathForFilename("/sub/y.txt"), "");
}

TEST_F(FileUtilsTest, JoinPathGivesExactlyOneSeparator)
{
    struct Case {
        const char* a;
        const char* b;
        const char* joined;
    };
    // Repeated slashes at the joint shrink to one, an empty side adds none, and a lone "/"
    // survives as the root.
    const Case cases[] = {
        {"a", "b", "a/b"},     {"a/", "b", "a/b"}, {"a", "/b", "a/b"}, {"a//", "//b", "a/b"},
        {"", "b", "b"},        {"a", "", "a"},     {"/", "b", "/b"},   {"/x/y/", "z/w", "/x/y/z/w"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileUtils::joinPath(c.a, c.b), c.joined) << c.a << " + " << c.b;
    }
    EXPECT_EQ(FileUtils::baseName("res/data/file.csv"), "file.csv");
    EXPECT_EQ(FileUtils::baseName("file.csv"), "file.csv");
    EXPECT_EQ(FileUtils::baseName("dir/"), "");
}

TEST_F(FileUtilsTest, WritablePathEndsInOneSlashAndIsCreated)
{
    for (const std::string suffix : {"", "/", "//"}) {
        // The suffix length gives each pass its own directory, w0 to w2, so no pass can succeed on
        // a directory made by an earlier one.
        const std::string wanted = dir / ("w" + std::to_string(suffix.size()) + "/deep");
        fu->setWritablePath(wanted + suffix);
        EXPECT_EQ(fu->getWritablePath(), wanted + "/");
        EXPECT_TRUE(std::filesystem::is_directory(wanted));
        EXPECT_EQ(fu->getWritablePath() + "dd.plane.sqlite", wanted + "/dd.plane.sqlite");
    }
}

TEST_F(FileUtilsTest, DefaultWritablePathFollowsXdgThenHome)
{
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied at once, because changing the environment may invalidate the pointers that getenv
    // returned.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string savedHome = oldHome ? oldHome : "";

    ::setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    // The new instance has to work out its default path again from the changed environment.
    FileUtils::destroyInstance();
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), dir / "xdg/zephra/");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "xdg/zephra"));

    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", (dir / "home").c_str(), 1);
    FileUtils::destroyInstance();
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), dir / "home/.local/share/zephra/");

    // The environment belongs to the whole process, so it is put back for later tests.
    // XDG_DATA_HOME needs no else branch, as it is already unset here.
    if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (oldHome) ::setenv("HOME", savedHome.c_str(), 1); else ::unsetenv("HOME");
}

TEST_F(FileUtilsTest, ListenerIsAskedByBaseNameAndDecodesListedFiles)
{
    dir.write("data/secret.bin", scrambled("hidden text"));
    dir.write("data/plain.txt", scrambled("left alone"));
    XorListener listener;
    fu->setFileListener(&listener);
    ASSERT_EQ(fu->getFileListener(), &listener);

    EXPECT_EQ(fu->getStringFromFile("data/secret.bin"), "hidden text");
    // This file is scrambled on disk as well, so getting it back scrambled proves that an unlisted
    // file skips decode.
    EXPECT_EQ(fu->getStringFromFile("data/plain.txt"), scrambled("left alone"));
    EXPECT_EQ(listener.asked.at("secret.bin"), 11u);
    EXPECT_EQ(listener.asked.at("plain.txt"), 10u);
    EXPECT_EQ(listener.decoded, std::vector<std::string>{"secret.bin"});

    // Absolute names go through the listener too.
    EXPECT_EQ(fu->getStringFromFile(dir / "data/secret.bin"), "hidden text");

    fu->setFileListener(nullptr);
    EXPECT_EQ(fu->getStringFromFile("data/secret.bin"), scrambled("hidden text"));
}

TEST_F(FileUtilsTest, FailedReadLogsTheNameAndReturnsNothing)
{
    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    XorListener listener;
    fu->setFileListener(&listener);

    EXPECT_TRUE(fu->getDataFromFile("pics/missing.png").empty());
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Get data from file(pics/missing.png) failed!");
    // The listener is consulted only about files that were found.
    EXPECT_TRUE(listener.asked.empty());

    // An empty file is not a failure.
    dir.write("empty.txt", "");
    // Filled beforehand to show that reading an empty file clears old contents and still reports
    // success.
    std::vector<unsigned char> data{1, 2, 3};
    EXPECT_TRUE(fu->readFileData("empty.txt", &data));
    EXPECT_TRUE(data.empty());
    EXPECT_FALSE(fu->readFileData("nope.txt", &data));
    // One line for each of the two missing files; the empty file added none.
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(FileUtilsTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary)
{
    // The old text is longer than the new, so writing over it without truncating would leave a
    // visible tail.
    const std::string path = dir.write("store.txt", "old contents that are longer");
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "new"));
    EXPECT_EQ(zephra_test::readAll(path), "new");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    // Missing parent directories are not created; the write reports failure.
    EXPECT_FALSE(FileUtils::writeFileAtomically(dir / "no/such/dir/file.txt", "x"));
}

namespace {

// A relative resource root (as `--resources res` gives) must yield paths that
// read back when handed to the file utilities again, as table loaders do.
TEST_F(FileUtilsTest, RelativeResourceRootGivesPathsThatReadBack)
{
    dir.write("res/tables/a.csv", "1,2\n");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    fu->setResourceRoot("res");
    fu->setSearchPaths({"tables"});
    const std::string full = fu->fullPathForFilename("a.csv");
    // The working directory is shared by the whole process, so it is restored before the first
    // check that could end the test early.
    std::filesystem::current_path(before);   // the root must not depend on the cwd any more

    ASSERT_FALSE(full.empty());
    EXPECT_EQ(full.front(), '/');
    const std::vector<unsigned char> bytes = fu->getDataFromFile(full);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "1,2\n");
    EXPECT_EQ(fu->fullPathForFilename("a.csv"), full);
}

} // namespace
