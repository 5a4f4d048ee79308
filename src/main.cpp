// Ekimae: run the platforms of a railway station.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/CheckMapCommand.h"
#include "app/CommandLine.h"
#include "app/InputScriptFile.h"
#include "app/PlayCommand.h"
#include "app/Subcommands.h"
#include "app/WindowIcon.h"
#include "engine/base/Log.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Language.h"
#include "engine/platform/UserDefault.h"
#include "engine/sdl/SdlPlatform.h"
#include "game/GameKeys.h"
#include "game/GameOutcome.h"
#include "math/GameRandom.h"

namespace {
constexpr int kExitBadCommandLine = 2;

int badCommandLine(const std::string& message) {
    std::fprintf(stderr, "ekimae: %s (see ekimae --help)\n", message.c_str());
    return kExitBadCommandLine;
}
}  // namespace

int main(int argc, char** argv) {
    // A tool without a window, with options of its own: it runs before the program's options are read.
    if (argc > 1 && std::string(argv[1]) == "check-map") return runCheckMap({argv + 2, argv + argc});
    const CommandLineResult parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok) return badCommandLine(parsed.error);
    const CommandLineOptions& options = parsed.options;
    if (options.help) {
        std::printf("%s%s%s%s", commandLineUsage().c_str(), subcommandUsage().c_str(), kCheckMapHelpLine,
                    gameKeysUsage().c_str());
        return 0;
    }
    if (options.version) {
        std::printf("ekimae %s\n", kEkimaeVersion);
        return 0;
    }
    const Subcommand* command = findSubcommand(options.command);
    if (!command) return badCommandLine("unknown command " + options.command);
    if (options.arguments.size() < command->minimumArguments || options.arguments.size() > command->maximumArguments) {
        return badCommandLine(std::string("usage: ekimae ") + command->name + " " + command->arguments);
    }
    if (command->checkArguments) {
        if (const std::string problem = command->checkArguments(options.arguments); !problem.empty()) {
            return badCommandLine(problem);
        }
    }

    engine::InputScript script;
    if (!options.script.empty()) {
        std::string problem;
        if (!readInputScriptFile(options.script, script, problem)) return badCommandLine(problem);
    }

    // The only read of the clock for the game's randomness; the seed is logged so a run can be replayed.
    const std::uint64_t seed = options.seed ? *options.seed
                                            : static_cast<std::uint64_t>(
                                                  std::chrono::system_clock::now().time_since_epoch().count()) &
                                                  0xFFFFFFFFu;
    GameRandom::seed(seed);
    engine::log("random seed %llu (replay with --seed %llu)", static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(seed));
    if (!options.language.empty()) engine::setLanguageCode(options.language);
    if (!options.dataFolder.empty()) engine::UserDefault::setDirectory(options.dataFolder);

    AppDelegate app([command, &options] { return command->makeScene(options.arguments); });
    engine::PlatformOptions platform;
    platform.headless = options.headless;
    platform.fullscreen = options.fullscreen;
    platform.frames = options.frames;
    platform.fixedDt = options.fixedDt;
    platform.screenshot = options.screenshot;
    platform.icon = makeWindowIcon;
    const bool headlessPlay = options.headless && options.command == kPlayCommand;
    platform.beforeFrame = [&](int frame) {
        if (headlessPlay && playRunIsOver()) return false;
        script.deliver(frame);
        return true;
    };
    const int status = engine::runApplication(app, platform);
    if (headlessPlay && status == 0) {
        std::printf("%s\n", resultLine(lastGameOutcome(), static_cast<unsigned>(seed)).c_str());
    }
    return status;
}
