#pragma once
// The built program run as a user runs it, through the shell of the test: its exit status and
// what it printed on standard output (standard error is dropped, or kept after it with `andErrors`).

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

struct ProgramOutcome {
    int status = -1;
    std::string out;
};

inline ProgramOutcome runProgram(const std::string& arguments, bool andErrors = false) {
    const std::string command = std::string("'") + EKIMAE_PROGRAM + "' " + arguments + (andErrors ? " 2>&1" : " 2>/dev/null");
    ProgramOutcome result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) result.out += buffer.data();
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
