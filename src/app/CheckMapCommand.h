#pragma once
// `ekimae check-map`: checks a station's floor maps and reports what would go wrong in play.
//   ekimae check-map --stage ID        the floors the stage table names for that stage
//   ekimae check-map FILE.tmx...       the given files as floors 0, 1, ...
// Exit status: 0 for clean maps, 1 when something was found, 2 for a wrong command line.

#include <iosfwd>
#include <string>
#include <vector>

inline constexpr const char* kCheckMapCommand = "check-map";
// Its line in the program's --help, under the subcommands.
inline constexpr const char* kCheckMapHelpLine =
    "  check-map ARGS      check a station's maps: --stage ID or FILE.tmx... (check-map --help)\n";

// `args` are the words after "check-map". Findings go to `out`, command-line errors to `err`.
int runCheckMap(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runCheckMap(const std::vector<std::string>& args);
