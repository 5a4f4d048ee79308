#pragma once
// The program as its command line asks: a tool, a viewer, or the game in a window or headless.

#include <string>
#include <vector>

// The words after the program's name; the exit code. The game's hooks must be installed.
int runProgram(const std::vector<std::string>& arguments);
