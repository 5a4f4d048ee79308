// `ekimae check-map` as a content author runs it: the program hands the words to the checker.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

int runProgram(const std::string& arguments) {
    const std::string command = std::string("'") + EKIMAE_PROGRAM + "' " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string station(const std::string& name) {
    const std::string maps = std::string(EKIMAE_FIXTURE_DIR) + "/maps/";
    return "'" + maps + name + "_00.tmx' '" + maps + name + "_01.tmx'";
}

TEST(CheckMapProgramTest, ExitCodes) {
    EXPECT_EQ(runProgram("check-map " + station("clean")), 0);
    EXPECT_EQ(runProgram("check-map " + station("unreachable")), 1);
    EXPECT_EQ(runProgram("check-map --stage 9999"), 2);
    EXPECT_EQ(runProgram("check-map"), 2);
}

}  // namespace
