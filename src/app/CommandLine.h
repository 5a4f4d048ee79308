#pragma once
// The game program's command line: options anywhere, the first other word names a subcommand
// and the rest are its arguments; after the subcommand, options the program does not know are
// handed to it. "--name=value" and "--name value" both work; "--" ends the options.

#include <optional>
#include <string>
#include <vector>

#include "core/Version.h"

struct CommandLineOptions {
    bool help = false;
    bool version = false;
    std::string language;    // "ja" or "en"; empty: the system's
    std::string dataFolder;  // where saved values live; empty: the default
    bool fullscreen = false;
    std::optional<unsigned> seed;  // none: seeded from the clock
    bool headless = false;
    int frames = -1;          // -1: until the window closes
    float fixedDt = 0.0f;     // 0: the real frame time
    std::string screenshot;   // PNG written after the last frame
    std::string script;       // timed input fed before its frames
    std::string command;      // "" runs the game
    std::vector<std::string> arguments;
};

struct CommandLineResult {
    bool ok = false;
    std::string error;  // one line, when not ok
    CommandLineOptions options;
};

CommandLineResult parseCommandLine(const std::vector<std::string>& arguments);
// The text of --help (the subcommands are listed by the caller).
std::string commandLineUsage();
// One line of --help: two spaces, the head, and its summary at a fixed column.
std::string usageLine(const std::string& head, const std::string& summary);
