/*
 * Checks how FileUtils turns a name into a path and reads it under a size limit, in a small tree
 * of files built for each test. Bare names are tried in the asset root and then in the search
 * paths, absolute names are taken as they stand, and names that climb with ".." are refused.
 * Looking up a missing file is silent while reading one logs a line, so many tests count the lines
 * caught by LogCapture. The last test covers how the default root is chosen.
 */
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace {

using engine::FileUtils;

// 16 MiB, far above any file written here, so it plays no part except where a test passes a
// smaller limit of its own.
constexpr std::size_t kTestFileLimit = std::size_t(1) << 24;

// An asset root with "map" and "ui" inside it, a folder outside it as an absolute search path, and
// a secret file beside the root that no bare name may reach.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // FileUtils is a single shared object, so its settings are saved here and put back in
        // TearDown for the tests that follow.
        savedRoot_ = files()->getAssetRoot();
        savedPaths_ = files()->getSearchPaths();
        tmp.write("assets/a.txt", "root a");
        tmp.write("assets/map/a.txt", "map a");
        tmp.write("assets/map/b.txt", "map b");
        tmp.write("assets/ui/b.txt", "ui b");
        tmp.write("assets/ui/c.txt", "ui c");
        tmp.write("assets/ui/sub/d.txt", "ui sub d");
        tmp.write("extra/e.txt", "extra e");
        tmp.write("secret.txt", "secret");
        // A folder with the name of a file, to show that finding an entry is not enough.
        std::filesystem::create_directories(tmp / "assets/map/folder.txt");
        files()->setAssetRoot(tmp / "assets");
        // "map" and "ui" are relative to the asset root; the last path is absolute and lies
        // outside it.
        files()->setSearchPaths({"map", "ui", tmp / "extra"});
    }
    void TearDown() override {
        files()->setAssetRoot(savedRoot_);
        files()->setSearchPaths(savedPaths_);
    }
    static FileUtils* files() { return FileUtils::getInstance(); }

    TempFolder tmp;

private:
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

TEST_F(FileUtilsTest, RootFirstThenSearchPathsInOrder) {
    const struct {
        const char* name;
        const char* expectedFile;  // inside the temporary folder; null when not found
    } cases[] = {
        {"a.txt", "assets/a.txt"},      // root beats every search path
        {"b.txt", "assets/map/b.txt"},  // earlier search path wins
        {"c.txt", "assets/ui/c.txt"},  {"sub/d.txt", "assets/ui/sub/d.txt"},
        {"e.txt", "extra/e.txt"},                                // absolute search path
        {"missing.txt", nullptr},      {"folder.txt", nullptr},  // a folder is not a file
    };
    LogCapture logs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The empty string is also what a failed lookup returns, so found and missing names share
        // one comparison.
        const std::string expected = c.expectedFile ? tmp / c.expectedFile : "";
        EXPECT_EQ(files()->fullPathForFilename(c.name), expected);
        EXPECT_EQ(files()->isFileExist(c.name), c.expectedFile != nullptr);
    }
    EXPECT_TRUE(logs.lines.empty()) << "looking up must not log";
}

TEST_F(FileUtilsTest, AbsoluteNamesAreTakenAsTheyAre) {
    // Outside the root and all search paths, yet found, because an absolute name is not held to
    // the asset folders.
    EXPECT_EQ(files()->fullPathForFilename(tmp / "secret.txt"), tmp / "secret.txt");
    EXPECT_EQ(files()->fullPathForFilename(tmp / "nothing.txt"), "");
    EXPECT_EQ(files()->fullPathForFilename(tmp / "assets/map"), "");
    EXPECT_EQ(files()->readFile(tmp / "secret.txt", kTestFileLimit), "secret");
}

TEST_F(FileUtilsTest, NamesClimbingOutOfTheAssetFoldersAreRefused) {
    // Some of these would stay inside: "map/.." is the root itself and "ui//../a.txt" leads to an
    // existing file, yet a ".." part is enough to refuse them. The string of length 7 keeps its
    // zero byte; cut off there it would read as the valid name a.txt.
    const std::string names[] = {
        "../secret.txt",   "../../secret.txt", "map/../../secret.txt",     "..", "map/..",
        "./../secret.txt", "ui//../a.txt",     std::string("a.txt\0x", 7), ""};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        LogCapture logs;
        EXPECT_EQ(files()->fullPathForFilename(name), "");
        EXPECT_FALSE(files()->readFile(name, kTestFileLimit).has_value());
        // Looking up and reading each log their own refusal. Unlike a missing picture in the
        // texture cache, a repeated name is reported again.
        ASSERT_EQ(logs.lines.size(), 2u) << "one line per refused lookup";
        EXPECT_NE(logs.lines[1].find("refused file name"), std::string::npos) << logs.lines[1];
    }
}

TEST_F(FileUtilsTest, ReadFileReturnsEveryByte) {
    // The length of 10 is needed because the data contains zero bytes; without it the string would
    // end after "\x89PNG".
    const std::string binary("\x89PNG\0\r\n\x1a\0\xff", 10);
    tmp.write("assets/ui/blob.bin", binary);
    EXPECT_EQ(files()->readFile("blob.bin", kTestFileLimit), binary);
    tmp.write("assets/empty.txt", "");
    // An empty file yields an empty string, which must stay distinct from the missing value that
    // means failure.
    EXPECT_EQ(files()->readFile("empty.txt", kTestFileLimit), "");
}

TEST_F(FileUtilsTest, AFileOverItsReadersLimitIsRefusedWithItsSize) {
    tmp.write("assets/eleven.txt", "eleven byte");
    // The limit is inclusive: 11 bytes pass a limit of 11 and fail one of 10.
    EXPECT_EQ(files()->readFile("eleven.txt", 11), "eleven byte");
    // /dev/zero never ends, so it has to be refused by its kind; neither its reported size nor
    // reaching the end would ever stop a reader.
    const struct {
        std::string name;
        const char* problem;
    } cases[] = {
        {"eleven.txt", "it is 11 bytes, more than the limit of 10"},
        // Sized 0 by stat, longer when read: the limit holds while reading too.
        {"/proc/self/status", "it grew past the limit of 10 bytes while being read"},
        {"/dev/zero", "\"/dev/zero\" is a device, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture logs;
        EXPECT_FALSE(files()->readFile(c.name, 10).has_value());
        ASSERT_EQ(logs.lines.size(), 1u);
        EXPECT_NE(logs.lines[0].find(c.problem), std::string::npos) << logs.lines[0];
    }
}

TEST_F(FileUtilsTest, AFileLargerThanTheCapIsRefusedWithOneLineNamingIt) {
    const std::string path = tmp.write("assets/ten.txt", "0123456789");
    EXPECT_EQ(files()->readFile("ten.txt", 10), "0123456789");
    LogCapture logs;
    EXPECT_FALSE(files()->readFile("ten.txt", 9).has_value());
    ASSERT_EQ(logs.lines.size(), 1u);
    // Once a file has been found, the log gives its full path rather than the bare name that was
    // asked for.
    EXPECT_NE(logs.lines[0].find(path), std::string::npos) << logs.lines[0];
    EXPECT_NE(logs.lines[0].find("more than the limit of 9"), std::string::npos) << logs.lines[0];
}

TEST_F(FileUtilsTest, ReadingAMissingFileLogsOneLineNamingIt) {
    LogCapture logs;
    EXPECT_FALSE(files()->readFile("missing.png", kTestFileLimit).has_value());
    ASSERT_EQ(logs.lines.size(), 1u);
    // No path was found here, so the line quotes the name as it was asked for.
    EXPECT_NE(logs.lines[0].find("\"missing.png\""), std::string::npos) << logs.lines[0];
}

TEST_F(FileUtilsTest, ReadingAnUnreadableFileLogsOneLineNamingIt) {
    // Permission bits do not stop root from reading, so the failure could not be provoked.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const std::string path = tmp.write("assets/locked.txt", "x");
    ::chmod(path.c_str(), 0);
    LogCapture logs;
    EXPECT_FALSE(files()->readFile("locked.txt", kTestFileLimit).has_value());
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find(path), std::string::npos) << logs.lines[0];
}

TEST(FileUtilsDefaultRoot, EnvironmentWhenAbsoluteElseBesideTheProgram) {
    // On Linux /proc/self/exe links to the running program, here the test binary, so the expected
    // folder does not depend on the working directory.
    const std::string besideProgram =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "assets").string();
    {
        // The trailing slash is dropped, so the result has the same form as the folder beside the
        // program.
        ScopedEnv env("EKIMAE_ASSET_ROOT", "/opt/ekimae/assets/");
        EXPECT_EQ(FileUtils::defaultAssetRoot(), "/opt/ekimae/assets");
    }
    {
        // A relative value is not used: the fallback applies, and one log line tells that the
        // setting was passed over.
        ScopedEnv env("EKIMAE_ASSET_ROOT", "relative/assets");
        LogCapture logs;
        EXPECT_EQ(FileUtils::defaultAssetRoot(), besideProgram);
        EXPECT_EQ(logs.lines.size(), 1u);
    }
    // With no value for the variable, the folder beside the program is the normal answer.
    ScopedEnv env("EKIMAE_ASSET_ROOT", nullptr);
    EXPECT_EQ(FileUtils::defaultAssetRoot(), besideProgram);
}

}  // namespace
