#pragma once
// The program's subcommands: each makes the first scene from its arguments. A new tool is one
// more row of the table in Subcommands.cpp.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

struct Subcommand {
    const char* name;       // "" for the game itself (no command given)
    const char* arguments;  // for the usage text, e.g. "FILE.tmx..."
    const char* summary;
    size_t minimumArguments;
    size_t maximumArguments;
    // Null when the scene cannot be made (its reason already logged).
    std::function<engine::Scene*(const std::vector<std::string>& arguments)> makeScene;
    // A one-line problem with the arguments, or "" when they are fine; none checks nothing more.
    std::function<std::string(const std::vector<std::string>& arguments)> checkArguments;
};

const std::vector<Subcommand>& subcommands();
// The row of that name, or null.
const Subcommand* findSubcommand(const std::string& name);
// The subcommand lines of --help.
std::string subcommandUsage();
// What `ekimae NAME --help` prints: the command's usage and what it does.
std::string subcommandHelp(const Subcommand& command);
