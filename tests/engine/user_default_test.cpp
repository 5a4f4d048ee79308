/*
 * Exercises the key and integer store that is kept in a text file: its format, its location,
 * recovery from damaged files, saving next to other processes, and failed writes. The store is a
 * singleton that loads when it is first asked for, so a test usually puts a file in place and then
 * opens or reopens the store. The fixture points it at a temporary folder and resets it
 * afterwards. Most tests then compare three things: the values read, the captured log lines, and
 * the files left in the folder.
 */
#include "engine/platform/UserDefault.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <filesystem>

#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace {

using engine::UserDefault;

// Holds the first line without its line break, so tests add "\n" themselves. A file with the bare
// header and no line break is one of the refused cases below.
const std::string kHeader(engine::kStoreHeader);

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Every test runs against a store in its own temporary folder, never the user's.
class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override { useFolder(tmp / "data/ekimae"); }
    // The singleton and its folder setting outlive a test, so both are reset here; code that runs
    // later in this process would otherwise inherit this temporary folder.
    void TearDown() override {
        UserDefault::destroyInstance();
        UserDefault::setDirectory("");
    }

    // Neither creates the folder nor loads the store: loading waits for the next getInstance,
    // which gives a test time to write a file first. The old instance is dropped because it would
    // go on using the previous folder.
    void useFolder(const std::string& folder) {
        folder_ = folder;
        UserDefault::setDirectory(folder);
        UserDefault::destroyInstance();
    }
    static UserDefault* store() { return UserDefault::getInstance(); }
    // A fresh instance has to read the file, so values checked through it come from disk and not
    // from memory.
    static UserDefault* reopen() {
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }
    std::string storePath() const { return folder_ + "/store.txt"; }
    // Names in the store folder other than the store file itself, sorted.
    std::vector<std::string> otherFiles() const {
        std::vector<std::string> names;
        // With an error code, a missing folder gives an empty list instead of an exception.
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(folder_, ignored)) {
            const std::string name = entry.path().filename().string();
            if (name != "store.txt") names.push_back(name);
        }
        // Directory iteration has no defined order, so comparisons need the sort.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Loads a store file that cannot be read, saves over it, and returns where the file was moved.
    std::string loadUnreadableThenSave(const std::string& problem) {
        // Installed before the store is opened, because opening it is what logs the problem.
        LogCapture logs;
        UserDefault* loaded = UserDefault::getInstance();
        // EXPECT and not ASSERT, because ASSERT returns without a value and works only in void
        // functions. This is also why the next lines guard against empty lists.
        EXPECT_EQ(logs.lines.size(), 1u);
        EXPECT_TRUE(!logs.lines.empty() && contains(logs.lines[0], problem))
            << testing::PrintToString(logs.lines);
        loaded->setIntegerForKey("a", 2);
        EXPECT_TRUE(loaded->flush());
        const std::vector<std::string> aside = otherFiles();
        EXPECT_EQ(aside.size(), 1u);
        return aside.empty() ? "" : folder_ + "/" + aside[0];
    }

    TempFolder tmp;

private:
    std::string folder_;
};

TEST_F(UserDefaultTest, ValuesSurviveAReloadInASortedTextFile) {
    // Flushing with nothing to save counts as success.
    EXPECT_TRUE(store()->flush());
    EXPECT_FALSE(std::filesystem::exists(storePath())) << "an unchanged store writes nothing";

    // Given out of order, with both ends of the int range and a key full of permitted punctuation,
    // including a quote.
    const std::pair<std::string, int> values[] = {{"result370", 42}, {"map_init0", 1}, {"low", INT_MIN},
                                                  {"high", INT_MAX}, {"neg", -7},      {"p.u-n_c:t\"", 3}};
    for (const auto& [key, value] : values) store()->setIntegerForKey(key, value);
    ASSERT_TRUE(store()->flush());

    UserDefault* reloaded = reopen();
    EXPECT_EQ(reloaded->getFilePath(), storePath());
    for (const auto& [key, value] : values) EXPECT_EQ(reloaded->getIntegerForKey(key), value) << key;
    EXPECT_EQ(reloaded->getIntegerForKey("absent", 5), 5);

    // The whole text is compared: header first, keys in byte order, one per line, and a line break
    // after the last.
    EXPECT_EQ(fileContents(storePath()), kHeader +
                                             "\nhigh=2147483647\nlow=-2147483648\nmap_init0=1\nneg=-7\n"
                                             "p.u-n_c:t\"=3\nresult370=42\n");
    struct stat info {};
    ASSERT_EQ(::stat(storePath().c_str(), &info), 0);
    // The mask keeps the permission bits: the file is for its owner alone to read and write, and
    // the folder below is likewise closed to others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((tmp / "data/ekimae").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(otherFiles().empty()) << "no temporary file is left behind";
}

TEST_F(UserDefaultTest, HandEditedCommentsAndBlankLinesAreAccepted) {
    tmp.write("data/ekimae/store.txt", kHeader + "\n\n# seen the first page\nmap_init0=1\n");
    LogCapture logs;
    EXPECT_EQ(reopen()->getIntegerForKey("map_init0"), 1);
    EXPECT_TRUE(logs.lines.empty());
}

TEST_F(UserDefaultTest, LocationFollowsTheSettingThenEnvironmentThenXdgThenHome) {
    const std::string home = tmp / "home";
    // Points HOME into the temporary folder, so the fallback path is predictable and the real home
    // is left alone.
    ScopedEnv homeEnv("HOME", home.c_str());
    const struct {
        const char* chosen;
        const char* dataDir;
        const char* xdg;
        std::string expected;
    } cases[] = {
        {"", nullptr, nullptr, home + "/.local/share/ekimae/store.txt"},
        {"", nullptr, "", home + "/.local/share/ekimae/store.txt"},
        {"", nullptr, "relative/data", home + "/.local/share/ekimae/store.txt"},
        {"", nullptr, "/xdg/data", "/xdg/data/ekimae/store.txt"},
        {"", "relative", "/xdg/data", "/xdg/data/ekimae/store.txt"},
        {"", "data\nforged line", "also/relative", home + "/.local/share/ekimae/store.txt"},
        {"", "/ekimae/data", "/xdg/data", "/ekimae/data/store.txt"},
        {"/chosen", "/ekimae/data", "/xdg/data", "/chosen/store.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedEnv dataDir("EKIMAE_DATA_DIR", c.dataDir);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        // Drops the instance from the previous row, so the path is worked out anew under this
        // row's variables.
        useFolder(c.chosen);
        LogCapture logs;
        EXPECT_EQ(store()->getFilePath(), c.expected);
        // A relative path is named once when it is passed over; nothing else is said.
        std::vector<std::string> expectedLines;
        // A setting made by the program wins, so the variable is then not mentioned. An empty
        // value counts as unset and is passed over silently; only a non-empty relative path is
        // reported.
        if (!*c.chosen && c.dataDir && *c.dataDir && *c.dataDir != '/') {
            expectedLines.push_back("UserDefault: EKIMAE_DATA_DIR " + engine::quotedForLog(c.dataDir) +
                                    " is not an absolute path; ignored");
        }
        // This variable matters only if the one before it gave no absolute path. The row with two
        // relative values therefore expects two lines, in this order.
        if (!*c.chosen && !(c.dataDir && *c.dataDir == '/') && c.xdg && *c.xdg && *c.xdg != '/') {
            expectedLines.push_back("UserDefault: XDG_DATA_HOME " + engine::quotedForLog(c.xdg) +
                                    " is not an absolute path; ignored");
        }
        EXPECT_EQ(logs.lines, expectedLines);
        // One row has a line break inside the value. It must come out quoted, or the value could
        // pass for a second log line.
        for (const std::string& line : logs.lines) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
}

TEST_F(UserDefaultTest, AFileThatIsNoStoreIsMovedAsideWithOneLogLineAndTheStoreStartsEmpty) {
    const struct {
        std::string contents;
        const char* problem;
    } cases[] = {
        {"", "empty"},
        {std::string("\x89PNG\r\n\x1a\n\0\0", 10), "header"},
        {"a=1\n", "header"},
        {kHeader, "header"},
    };
    int caseNumber = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << caseNumber << ": " << c.problem);
        // A folder for each row, so that a file moved aside in one row is not counted in the next.
        const std::string folder = "case" + std::to_string(caseNumber++);
        useFolder(tmp / folder);
        tmp.write(folder + "/store.txt", c.contents);

        LogCapture logs;
        UserDefault* loaded = store();
        ASSERT_EQ(logs.lines.size(), 1u);
        const std::string& line = logs.lines[0];
        EXPECT_TRUE(contains(line, storePath())) << line;
        EXPECT_TRUE(contains(line, "line 1:")) << line;
        EXPECT_TRUE(contains(line, c.problem)) << line;
        // Even the row holding "a=1" yields nothing: without a valid header no line is taken over.
        EXPECT_EQ(loaded->getIntegerForKey("a", -1), -1);

        const std::vector<std::string> aside = otherFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(aside[0].rfind("store.txt.corrupt-", 0), 0u) << aside[0];
        EXPECT_TRUE(contains(line, aside[0])) << "the log line says where the file went: " << line;
        // Compared byte for byte, since the moved file is the user's only copy of the old
        // contents.
        EXPECT_EQ(fileContents(tmp / folder + "/" + aside[0]), c.contents);

        // The next save starts a clean file and leaves the moved one alone.
        loaded->setIntegerForKey("a", 9);
        ASSERT_TRUE(loaded->flush());
        EXPECT_EQ(reopen()->getIntegerForKey("a"), 9);
        EXPECT_EQ(fileContents(tmp / folder + "/" + aside[0]), c.contents);
    }
}

// One bad line costs that line only: every other best score and page flag stays, one log line
// names the line, and the original file is kept beside the store for whoever wants to mend it.
TEST_F(UserDefaultTest, ABadLineIsLeftOutWithOneLogLineAndTheRestOfTheStoreIsKept) {
    const struct {
        std::string badLine;
        const char* problem;
        int badKeyValue;  // what "bad" reads as afterwards (-1: absent)
    } cases[] = {
        {"bad=1\r\n", "CR LF", 1},
        {"bad = 5\n", "bad key", -1},
        {"keep=3\n", "appears twice", -1},
        {"bad=2147483648\n", "out of range", -1},
        {"bad=-2147483649\n", "out of range", -1},
        {"b\xc3(d=1\n", "byte 0xc3", -1},  // not UTF-8
        {"bad 2\n", "no '='", -1},
        {"bad=12x\n", "bad number", -1},
        {"bad=\n", "bad number", -1},
        {"bad=+1\n", "bad number", -1},
        {"bad=1\rx=2\n", "byte 0x0d", -1},
        {"bad=1", "cut off", -1},
    };
    int caseNumber = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << caseNumber << ": " << c.problem);
        const std::string folder = "case" + std::to_string(caseNumber++);
        useFolder(tmp / folder);
        const std::string original = kHeader + "\nkeep=3\nmap_init0=1\n" + c.badLine + (c.badLine.back() == '\n' ? "result370=42\n" : "");
        tmp.write(folder + "/store.txt", original);

        LogCapture logs;
        UserDefault* loaded = store();
        ASSERT_EQ(logs.lines.size(), 1u) << testing::PrintToString(logs.lines);
        const std::string& line = logs.lines[0];
        EXPECT_TRUE(contains(line, storePath() + " line 4:")) << line;
        EXPECT_TRUE(contains(line, c.problem)) << line;
        EXPECT_EQ(loaded->getIntegerForKey("keep", -1), 3);
        EXPECT_EQ(loaded->getIntegerForKey("map_init0", -1), 1);
        if (c.badLine.back() == '\n') {
            EXPECT_EQ(loaded->getIntegerForKey("result370", -1), 42);
        }
        // The default of -1 tells an absent key from a stored one; no row stores -1.
        EXPECT_EQ(loaded->getIntegerForKey("bad", -1), c.badKeyValue);

        const std::vector<std::string> aside = otherFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(aside[0].rfind("store.txt.corrupt-", 0), 0u) << aside[0];
        EXPECT_TRUE(contains(line, aside[0])) << "the log line says where the original is: " << line;
        EXPECT_EQ(fileContents(tmp / folder + "/" + aside[0]), original);

        // The next save writes a clean store; the copy stays as it was and a reload is quiet.
        loaded->setIntegerForKey("a", 9);
        // The save leaves the bad line out, so the reload after it has nothing to report and makes
        // no second copy.
        ASSERT_TRUE(loaded->flush());
        LogCapture quiet;
        EXPECT_EQ(reopen()->getIntegerForKey("keep"), 3);
        EXPECT_TRUE(quiet.lines.empty()) << testing::PrintToString(quiet.lines);
        EXPECT_EQ(fileContents(tmp / folder + "/" + aside[0]), original);
        EXPECT_EQ(otherFiles().size(), 1u);
    }
}

// Another process of the game saved after this one read the store: a flush writes this process's
// own changes over the file as it is now, and update() lets a change read that file first.
TEST_F(UserDefaultTest, AFlushKeepsWhatAnotherProcessSavedMeanwhile) {
    store()->setIntegerForKey("mine", 1);
    store()->setIntegerForKey("both", 1);
    ASSERT_TRUE(store()->flush());
    // Plays the other process: it changes "both" behind the back of the open store and adds
    // "theirs".
    tmp.write("data/ekimae/store.txt", kHeader + "\nboth=5\nmine=1\ntheirs=7\n");
    store()->setIntegerForKey("mine", 2);
    ASSERT_TRUE(store()->flush());
    // Only "mine" was set since the last save, so it alone is written over the file. "both" keeps
    // the 5 from the file although this store last saved 1.
    EXPECT_EQ(fileContents(storePath()), kHeader + "\nboth=5\nmine=2\ntheirs=7\n");

    tmp.write("data/ekimae/store.txt", kHeader + "\nboth=6\nmine=2\ntheirs=7\n");
    int seen = 0;
    // The callback must see the file as it is now, 6, and not the 5 of the save before. Its change
    // is on disk when update returns, without a separate flush: 6 + 1 = 7.
    ASSERT_TRUE(store()->update([&] {
        seen = store()->getIntegerForKey("both");
        store()->setIntegerForKey("both", seen + 1);
    }));
    EXPECT_EQ(seen, 6);
    EXPECT_EQ(reopen()->getIntegerForKey("both"), 7);
    EXPECT_TRUE(otherFiles().empty());
}

TEST_F(UserDefaultTest, AStoreThatIsALinkIsWrittenThroughToItsTarget) {
    const std::string target = tmp.write("synced/store.txt", kHeader + "\na=1\n");
    std::filesystem::create_directories(tmp / "data/ekimae");
    // Made before the first call to store(), so the store already loads through the link.
    std::filesystem::create_symlink(target, storePath());
    EXPECT_EQ(store()->getIntegerForKey("a"), 1);
    store()->setIntegerForKey("a", 2);
    ASSERT_TRUE(store()->flush());
    // Renaming a new file onto the link's own path would replace the link with a plain file and
    // leave the target at its old value. Both are therefore checked.
    EXPECT_TRUE(std::filesystem::is_symlink(storePath())) << "the link stays a link";
    EXPECT_EQ(fileContents(target), kHeader + "\na=2\n");

    std::filesystem::remove(target);  // a link to nothing: refused with a line, the link kept
    reopen()->setIntegerForKey("a", 3);
    // Starts after the reopen, so only what the flush reports is counted.
    LogCapture logs;
    EXPECT_FALSE(store()->flush());
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("is a link to nothing that can be written"), std::string::npos) << logs.lines[0];
    // The refused save must not turn the dangling link into a file either.
    EXPECT_TRUE(std::filesystem::is_symlink(storePath()));
}

TEST_F(UserDefaultTest, AStoreFullOfBadLinesNamesAFewAndCountsTheRest) {
    std::string contents = kHeader + "\nkeep=1\n";
    for (int i = 0; i < 40; ++i) contents += "bad line " + std::to_string(i) + "\n";
    tmp.write("data/ekimae/store.txt", contents);
    LogCapture logs;
    EXPECT_EQ(store()->getIntegerForKey("keep"), 1);
    // Five bad lines are named and one line sums up the other 40 - 5 = 35, which keeps a wrecked
    // file from flooding the log.
    ASSERT_EQ(logs.lines.size(), 6u);
    EXPECT_TRUE(contains(logs.lines[5], "35 more bad lines")) << logs.lines[5];
}

TEST_F(UserDefaultTest, AMovedAsideFileIsNeverReplacedByALaterOne) {
    // Neither text has a header, so each reopen moves the file aside. The two moves follow closely
    // on each other and still need different names.
    tmp.write("data/ekimae/store.txt", "first");
    reopen();
    tmp.write("data/ekimae/store.txt", "second");
    reopen();
    const std::vector<std::string> aside = otherFiles();
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents;
    for (const std::string& name : aside) contents.push_back(fileContents(tmp / "data/ekimae/" + name));
    // Sorted because the order of the names need not be the order in which the files were moved.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(UserDefaultTest, AStoreFileThatIsAFolderIsMovedAside) {
    // The inner folder shows that the directory is moved with its contents, not emptied or
    // recreated.
    std::filesystem::create_directories(tmp / "data/ekimae/store.txt/inside");
    const std::string aside = loadUnreadableThenSave("it is a folder");
    EXPECT_TRUE(std::filesystem::exists(aside + "/inside"));
}

TEST_F(UserDefaultTest, AnUnreadableFileIsMovedAsideWithItsBytes) {
    // Permission bits do not stop root, so the load would succeed and nothing would be moved.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const std::string path = tmp.write("data/ekimae/store.txt", kHeader + "\na=1\n");
    ::chmod(path.c_str(), 0);
    const std::string aside = loadUnreadableThenSave("Permission denied");
    ::chmod(aside.c_str(), 0600);
    // Readable again only because the mode was restored on the line above; moving the file kept
    // its mode of 0.
    EXPECT_EQ(fileContents(aside), kHeader + "\na=1\n");
}

// Saves one value as the old file and then piles up 200 unsaved ones. Each test blocks the next
// flush in its own way and uses the shared check that the old file survives.
class FailingWriteTest : public UserDefaultTest {
protected:
    void SetUp() override {
        UserDefaultTest::SetUp();
        store()->setIntegerForKey("kept", 1);
        ASSERT_TRUE(store()->flush());
        oldFile_ = fileContents(storePath());
        // These lines need 1980 bytes (10 of 7, 90 of 9 and 100 of 11), well over the 256-byte
        // limit set in the first test below.
        for (int i = 0; i < 200; ++i) store()->setIntegerForKey("key" + std::to_string(i), i);
    }
    // The failed flush reports, keeps the old file and leaves no temporary file.
    void expectFailureKeepsTheOldFile() {
        LogCapture logs;
        EXPECT_FALSE(store()->flush());
        ASSERT_EQ(logs.lines.size(), 1u);
        EXPECT_TRUE(contains(logs.lines[0], storePath())) << logs.lines[0];
        // Byte equality rules out a partly written store as well as one that was truncated before
        // the failure.
        EXPECT_EQ(fileContents(storePath()), oldFile_);
        EXPECT_TRUE(otherFiles().empty());
    }

private:
    std::string oldFile_;
};

TEST_F(FailingWriteTest, AWriteCutShortKeepsTheOldFileAndALaterFlushRetries) {
    // The file size limit makes write() stop part way (EFBIG), even for root.
    struct sigaction ignore {};
    struct sigaction previousAction {};
    // By default SIGXFSZ ends the process. With the signal ignored, the write returns an error
    // that the store can handle.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &previousAction);
    rlimit previousLimit{};
    ::getrlimit(RLIMIT_FSIZE, &previousLimit);
    rlimit small = previousLimit;
    // Lowers just the soft limit. The hard limit stays, so an ordinary user may raise it again
    // afterwards.
    small.rlim_cur = 256;
    ::setrlimit(RLIMIT_FSIZE, &small);
    expectFailureKeepsTheOldFile();
    ::setrlimit(RLIMIT_FSIZE, &previousLimit);
    ::sigaction(SIGXFSZ, &previousAction, nullptr);

    // Succeeds only if the failed flush kept its changes as unsaved; no value is set again before
    // this call.
    EXPECT_TRUE(store()->flush());
    EXPECT_EQ(reopen()->getIntegerForKey("key199"), 199);
}

TEST_F(FailingWriteTest, AReadOnlyFolderKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    ::chmod((tmp / "data/ekimae").c_str(), 0500);
    // The store file itself is still writable by its owner. The failure comes from the folder, in
    // which no new file can be created.
    expectFailureKeepsTheOldFile();
}

TEST_F(UserDefaultTest, AFolderThatCannotBeCreatedFailsTheFlush) {
    // A plain file in the place of a parent folder makes creation fail for root too, so this test
    // needs no skip.
    tmp.write("blocked", "a file where the folder should be");
    useFolder(tmp / "blocked/ekimae");
    store()->setIntegerForKey("a", 1);
    LogCapture logs;
    EXPECT_FALSE(store()->flush());
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_TRUE(contains(logs.lines[0], tmp / "blocked/ekimae")) << logs.lines[0];
}

TEST_F(UserDefaultTest, TemporaryFilesOfADeadWriterAreRemovedAndNothingElse) {
    // The id of a process that has ended: its temporary files can only be left over.
    const pid_t child = ::fork();
    // _exit ends the child at once, without running the exit handlers or flushing the buffers it
    // copied from the test process. The wait below then reaps it, so that its id no longer belongs
    // to a process.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child);
    tmp.write("data/ekimae/store.txt", kHeader + "\na=1\n");
    // Cut off in the middle of a value, as an interrupted save would leave it. It has to be
    // deleted, not read.
    tmp.write("data/ekimae/store.txt.tmp-" + dead + "-0", kHeader + "\na=");
    tmp.write("data/ekimae/store.txt.tmp-" + dead + "-17", "");
    // Kept: a live writer's (pid 1 never ends), names of another pattern, a folder of our pattern.
    const std::vector<std::string> kept = {"notes.tmp-" + dead + "-0", "store.txt.tmp-" + dead,
                                           "store.txt.tmp-" + dead + "-0x", "store.txt.tmp-1-0",
                                           "store.txt.tmp-9-9"};
    for (const std::string& name : kept) {
        // Names ending in 9 are made as folders and the rest as small files; all of them must
        // survive the clean-up.
        if (name.back() == '9') {
            std::filesystem::create_directories(tmp / ("data/ekimae/" + name));
        } else {
            tmp.write("data/ekimae/" + name, "x");
        }
    }
    LogCapture logs;
    EXPECT_EQ(reopen()->getIntegerForKey("a"), 1);
    ASSERT_EQ(logs.lines.size(), 1u);
    // Counts the files ending in "-0" and "-17" of the ended process. The intact store next to
    // them loads as usual and adds no line of its own.
    EXPECT_TRUE(contains(logs.lines[0], "removed 2 temporary files of an interrupted save")) << logs.lines[0];
    std::vector<std::string> sortedKept = kept;
    std::sort(sortedKept.begin(), sortedKept.end());
    // Compares the full list, so both a leftover that was missed and a file that was wrongly
    // removed would show.
    EXPECT_EQ(otherFiles(), sortedKept);
    store()->setIntegerForKey("a", 2);
    EXPECT_TRUE(store()->flush());
    EXPECT_EQ(reopen()->getIntegerForKey("a"), 2);
}

TEST_F(UserDefaultTest, AHugeSparseStoreIsMovedAsideUnreadAndTheGameStarts) {
    // 40 GB that take no disk space: read into memory they would end the program.
    const std::string path = tmp.write("data/ekimae/store.txt", kHeader + "\na=1\n");
    // truncate also lengthens a file, leaving a hole that takes no blocks. 40 << 30 is
    // 42949672960, too large for int, hence the ll suffix.
    ASSERT_EQ(::truncate(path.c_str(), 40ll << 30), 0);
    LogCapture logs;
    UserDefault* loaded = reopen();
    ASSERT_EQ(logs.lines.size(), 1u);
    // The size appears in the message because the file is refused by its length, before its valid
    // first lines are used.
    EXPECT_TRUE(contains(logs.lines[0], path + " cannot be read (it is 42949672960 bytes, more than the limit of"))
        << logs.lines[0];
    EXPECT_TRUE(contains(logs.lines[0], "moved it to")) << logs.lines[0];
    EXPECT_EQ(loaded->getIntegerForKey("a", -1), -1);
    const std::vector<std::string> aside = otherFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(tmp / ("data/ekimae/" + aside[0])), 40ull << 30) << "kept whole";
    loaded->setIntegerForKey("a", 3);
    EXPECT_TRUE(loaded->flush());
    EXPECT_EQ(reopen()->getIntegerForKey("a"), 3);
}

TEST_F(UserDefaultTest, KeysThatWouldBreakTheFileAreRefused) {
    // Each would damage the format: an empty name, the separator, blanks, a line break, a comment
    // mark, or bytes outside printable ASCII. The last key gives its length so that the NUL
    // becomes part of it.
    const std::string keys[] = {
        "", "a=b", "a b", "tab\tkey", "line\nbreak=1", "#comment", "caf\xc3\xa9", std::string("nul\0", 4)};
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        LogCapture logs;
        store()->setIntegerForKey(key, 5);
        // Refused when it is set, with one line for each attempt, and not only when the store is
        // saved.
        EXPECT_EQ(logs.lines.size(), 1u);
        EXPECT_EQ(store()->getIntegerForKey(key, -1), -1);
    }
    store()->setIntegerForKey("good", 1);
    ASSERT_TRUE(store()->flush());
    LogCapture logs;
    EXPECT_EQ(reopen()->getIntegerForKey("good"), 1);
    EXPECT_TRUE(logs.lines.empty()) << "the file stays readable";
    // The refused keys left no trace: the saved file holds the header and the one good value.
    EXPECT_EQ(fileContents(storePath()), kHeader + "\ngood=1\n");
}

}  // namespace
