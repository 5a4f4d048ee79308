// The data folders that `sim` and `replay` make for themselves under $TMPDIR go with them: when
// they are stopped by TERM, INT or HUP, and, after a kill no handler sees, at the next start.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/TempFolder.h"

// Starts the real program with a TMPDIR of its own and watches which data folders appear and
// vanish there. start() returns the child's pid without waiting, so a test can look at the folder
// or send a signal while the child runs. The test must then reap the child with waitpid before it
// judges what is left. scratchFolders() goes by the name prefix alone, so folders planted by a
// test count too.
extern char** environ;

namespace {

std::vector<std::string> scratchFolders(const std::string& temporary) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(temporary)) {
        if (entry.path().filename().string().rfind("ekimae-data-", 0) == 0) found.push_back(entry.path());
    }
    return found;
}

// Starts the program with TMPDIR set to `temporary`.
pid_t start(const std::string& temporary, std::vector<std::string> words) {
    words.insert(words.begin(), EKIMAE_PROGRAM);
    std::vector<std::string> environment = {"TMPDIR=" + temporary};
    // An inherited TMPDIR is dropped, because with two entries of one name it is not settled which
    // the child would read.
    for (char** e = environ; *e; ++e) {
        if (std::string(*e).rfind("TMPDIR=", 0) != 0) environment.push_back(*e);
    }
    std::vector<char*> argv, envp;
    // The pointers lead into the strings themselves, so both lists must be complete before this
    // point: a later insertion could move the strings.
    for (std::string& w : words) argv.push_back(w.data());
    for (std::string& e : environment) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawn returns an error number instead of setting errno, and pid means nothing after a
    // failure, hence the reset to -1 that callers test for.
    if (::posix_spawn(&pid, EKIMAE_PROGRAM, &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

TEST(ScratchFolderProgramTest, ABatchStoppedByASignalTakesItsDataFolderAlong) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        TempFolder temporary;
        const pid_t sim = start(temporary.path(), {"sim", "--stage", "37", "--seeds", "1-50", "--jobs", "2"});
        ASSERT_GT(sim, 0);
        // Waits at most 500 * 10 ms = 5 s for the folder and goes on as soon as it is there.
        for (int i = 0; i < 500 && scratchFolders(temporary.path()).empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(scratchFolders(temporary.path()).size(), 1u);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // its games are running
        ::kill(sim, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(sim, &status, 0), sim);
        // The process has to die of the signal itself. Cleaning up and then leaving through exit()
        // would not satisfy WIFSIGNALED.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_TRUE(scratchFolders(temporary.path()).empty());
    }
}

TEST(ScratchFolderProgramTest, TheFoldersOfKilledProcessesGoAtTheNextStart) {
    TempFolder temporary;
    // A child that ends at once and is reaped leaves a pid that was real and now names no process.
    const pid_t child = ::fork();
    // _exit skips the exit handlers and buffered output that the fork copied from the test
    // process.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = "ekimae-data-" + std::to_string(child) + "-a1b2c3";
    temporary.write(dead + "/store.txt", "# ekimae store 1: one key=value per line\n");
    temporary.write("ekimae-data-1-d4e5f6/store.txt", "");  // pid 1 lives: not ours to take
    temporary.write("ekimae-data-x/keep", "");               // another name
    const pid_t sim = start(temporary.path(), {"sim", "--stage", "1", "--seeds", "1-1", "--minutes", "1"});
    ASSERT_GT(sim, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(sim, &status, 0), sim);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(std::filesystem::exists(temporary / dead));
    EXPECT_TRUE(std::filesystem::exists(temporary / "ekimae-data-1-d4e5f6/store.txt"));
    EXPECT_TRUE(std::filesystem::exists(temporary / "ekimae-data-x/keep"));
    // The two that remain are the planted ones of pid 1 and of "x".
    EXPECT_EQ(scratchFolders(temporary.path()).size(), 2u) << "its own is gone too";
}

}  // namespace
