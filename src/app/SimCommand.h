#pragma once
// `ekimae sim --stage ID [--seeds A-B] [--policy idle|even|greedy|strong] [--minutes M] [--jobs N]
// [--save-replays DIR]`: whole games without drawing or sound, one process of this program per
// game (the game's singletons are process-wide), N at a time. Prints one JSON line per game in
// seed order, then a summary line; a progress line on standard error while it runs.

#include <string>
#include <vector>

inline constexpr const char* kSimCommand = "sim";
// Its lines in the program's --help, under the subcommands.
inline constexpr const char* kSimHelpLine =
    "  sim --stage ID [--seeds A-B] [--policy idle|even|greedy|strong] [--minutes M] [--jobs N] [--save-replays "
    "DIR]\n"
    "                      whole games without drawing, one JSON line each, then a summary\n";

// The exit code: 0 when every game ran, 1 when some did not, 2 for a wrong command.
int runSim(const std::vector<std::string>& arguments);
