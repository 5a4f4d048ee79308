// ekimae play as a user runs it headless: the result line, its exit codes, and input scripts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/TempFolder.h"

namespace {

struct Outcome {
    int status = -1;
    std::string out;
};

Outcome run(const std::string& arguments) {
    const std::string command = std::string("'") + EKIMAE_PROGRAM + "' " + arguments + " 2>/dev/null";
    Outcome result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) result.out += buffer.data();
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(PlayProgramTest, AHeadlessGameEndsWithOneResultLineThatItsSeedRepeats) {
    TempFolder saves;
    const std::string common = "--headless --seed 7 --fixed-dt 0.0166667 --data-dir '" + saves.path() + "' ";
    const Outcome first = run(common + "--frames 300 play --stage 1");
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.out, "stage=1 seed=7 score=0 trains=0 seconds=5.0 end=frames\n");
    const Outcome again = run(common + "--frames 300 play --stage 1");
    EXPECT_EQ(again.out, first.out);
}

TEST(PlayProgramTest, AQuitEndsTheRunOnceTheResultIsOpen) {
    TempFolder saves;
    const std::string script = saves.write("quit.txt", "60 tap 600 1016\n100 tap 250 505\n");
    const Outcome quit = run("--headless --seed 3 --fixed-dt 0.0166667 --data-dir '" + saves.path() + "' --script '" +
                         script + "' --frames 2000 play --stage 11");
    EXPECT_EQ(quit.status, 0);
    EXPECT_EQ(quit.out.rfind("stage=11 seed=3 score=0 trains=0 seconds=1.", 0), 0u) << quit.out;
    EXPECT_NE(quit.out.find(" end=quit\n"), std::string::npos) << quit.out;
}

TEST(PlayProgramTest, ABadStageOrScriptIsAnErrorOfTheCommand) {
    TempFolder folder;
    EXPECT_EQ(run("--headless play --stage 31").status, 2);
    EXPECT_EQ(run("--headless play --stage one").status, 2);
    EXPECT_EQ(run("--headless play").status, 2);
    const std::string bad = folder.write("bad.txt", "10 tap 1 2\n20 swipe\n");
    EXPECT_EQ(run("--headless --script '" + bad + "' play --stage 1").status, 2);
    EXPECT_EQ(run("--headless --script '" + folder.path() + "/none.txt' play --stage 1").status, 2);
    EXPECT_EQ(run("--headless --frames 2 play --stage 5").status, 1);  // known, but its maps are not there
}

}  // namespace
