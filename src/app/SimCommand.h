#pragma once
// `ekimae sim --stage ID [--seeds A-B] [--policy idle|even|greedy|strong] [--minutes M] [--jobs N]
// [--save-replays DIR]`: whole games without drawing or sound, one process per game (the game's
// singletons are process-wide), N at a time. Prints one JSON line per game in
// seed order, then a summary line; a progress line on standard error while it runs.

#include <string>
#include <vector>

inline constexpr const char* kSimCommand = "sim";
// Its lines in the program's --help, under the subcommands.
inline constexpr const char* kSimHelpLine =
    "  sim --stage ID [--seeds A-B] [--policy idle|even|greedy|strong] [--minutes M] [--jobs N] [--save-replays "
    "DIR]\n"
    "                      whole games without drawing, one JSON line each, then a summary\n";

// Runs one game's command line in the calling process and gives its exit code: the program itself.
using ProgramRunner = int (*)(const std::vector<std::string>& arguments);

// The exit code: 0 when every game ran, 1 when some did not, 2 for a wrong command. Each game is a
// fork of this process running `runProgram` on the game's command line: a process as fresh as a
// new one for the game (nothing of a game has happened here yet), without loading the program and
// its libraries again.
int runSim(const std::vector<std::string>& arguments, ProgramRunner runProgram);
