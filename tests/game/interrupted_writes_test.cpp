// The temporary files a killed game left beside its replays and end pictures go at the next start.
#include "game/InterruptedWrites.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/GameTest.h"
#include "support/LogCapture.h"

namespace {

using InterruptedWritesTest = GameTest;

// Fills the replay and picture folders with finished files, leftovers and near misses, runs the
// clean-up once and compares what remains. The helper returns names sorted, because a directory
// iterator gives them in no set order.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(InterruptedWritesTest, LeftoversOfDeadWritersGoAndEverythingElseStays) {
    // A child that has exited and been waited for gives a process number that was real and is no
    // longer running. _exit() ends it without running the test program's own exit handlers.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child);
    // Each near miss breaks one condition: a living writer, another extension, no closing number.
    const std::vector<std::string> replaysKept = {"20261225T000000.000Z-stage1-seed3.replay",
                                                  "a.replay.tmp-1-0",  // pid 1 is alive
                                                  "a.txt.tmp-" + dead + "-0", "a.replay.tmp-" + dead};
    // The second name has nothing before ".png", so it isn't taken for a leftover.
    const std::vector<std::string> shotsKept = {"stage1-seed3-69.png", ".png.tmp-" + dead + "-0"};
    for (const std::string& name : replaysKept) storeFolder.write("replays/" + name, "x");
    for (const std::string& name : shotsKept) storeFolder.write("shots/" + name, "x");
    storeFolder.write("replays/20261225T000000.000Z-stage1-seed3.replay.tmp-" + dead + "-4", "half");
    storeFolder.write("replays/x.replay.tmp-" + dead + "-5", "half");
    storeFolder.write("shots/stage1-seed3-69.png.tmp-" + dead + "-0", "half");

    LogCapture logs;
    removeInterruptedWrites();
    // One line for each folder, replays first, with the count deciding between "files" and "file".
    ASSERT_EQ(logs.lines.size(), 2u) << testing::PrintToString(logs.lines);
    EXPECT_NE(logs.lines[0].find("removed 2 temporary files of an interrupted write in"), std::string::npos);
    EXPECT_NE(logs.lines[1].find("removed 1 temporary file of an interrupted write in"), std::string::npos);
    std::vector<std::string> sortedReplays = replaysKept, sortedShots = shotsKept;
    std::sort(sortedReplays.begin(), sortedReplays.end());
    std::sort(sortedShots.begin(), sortedShots.end());
    // Comparing whole lists catches both a leftover that stayed and a kept file that went.
    EXPECT_EQ(namesIn(storeFolder / "replays"), sortedReplays);
    EXPECT_EQ(namesIn(storeFolder / "shots"), sortedShots);
}

}  // namespace
