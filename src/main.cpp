// Ekimae: run the platforms of a railway station.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/CheckMapCommand.h"
#include "app/CommandLine.h"
#include "app/GameHooks.h"
#include "app/PlayCommand.h"
#include "app/ReplayCommand.h"
#include "app/SimCommand.h"
#include "app/Subcommands.h"
#include "app/WindowIcon.h"
#include "engine/base/Log.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptFile.h"
#include "engine/platform/Language.h"
#include "engine/platform/UserDefault.h"
#include "engine/sdl/SdlPlatform.h"
#include "game/GameKeys.h"
#include "game/GameOutcome.h"
#include "game/GameRecorder.h"
#include "game/PlayPolicy.h"
#include "math/GameRandom.h"

namespace {
constexpr int kExitBadCommandLine = 2;

int badCommandLine(const std::string& message) {
    std::fprintf(stderr, "ekimae: %s (see ekimae --help)\n", message.c_str());
    return kExitBadCommandLine;
}
}  // namespace

int main(int argc, char** argv) {
    installGameHooks();
    // The tools without a window read every word after their name themselves.
    const CommandLineResult parsed =
        parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), {kCheckMapCommand, kSimCommand});
    if (!parsed.ok) return badCommandLine(parsed.error);
    const CommandLineOptions& options = parsed.options;
    engine::setVerboseLog(options.verbose);
    if (options.help) {
        std::printf("%s%s%s%s%s", commandLineUsage().c_str(), subcommandUsage().c_str(), kCheckMapHelpLine,
                    kSimHelpLine, gameKeysUsage().c_str());
        return 0;
    }
    if (options.version) {
        std::printf("ekimae %s\n", kEkimaeVersion);
        return 0;
    }
    if (options.command == kCheckMapCommand) return runCheckMap(options.arguments);
    if (options.command == kSimCommand) return runSim(options.arguments);
    const Subcommand* command = findSubcommand(options.command);
    if (!command) return badCommandLine("unknown command " + options.command);
    if (options.arguments.size() < command->minimumArguments || options.arguments.size() > command->maximumArguments) {
        return badCommandLine(std::string("usage: ekimae ") + command->name + " " + command->arguments);
    }
    const bool replaying = options.command == kReplayCommand;
    if (replaying) {
        if (const std::string problem = checkReplayArguments(options.arguments); !problem.empty()) {
            std::fprintf(stderr, "ekimae: %s\n", problem.c_str());
            return kExitBadCommandLine;
        }
    } else if (command->checkArguments) {
        if (const std::string problem = command->checkArguments(options.arguments); !problem.empty()) {
            return badCommandLine(problem);
        }
    }
    PlayArguments play;
    const bool playing = options.command == kPlayCommand;
    if (playing) parsePlayArguments(options.arguments, play);

    engine::InputScript script;
    if (replaying) {
        script = std::move(loadedReplayScript());
    } else if (!options.script.empty()) {
        std::string problem;
        if (!engine::readInputScriptFile(options.script, script, problem)) return badCommandLine(problem);
    }

    // The only read of the clock for the game's randomness; the seed is logged so a run can be replayed.
    const std::uint64_t seed = replaying          ? loadedReplay().seed
                               : play.dailyDate ? play.dailySeed
                               : options.seed   ? *options.seed
                                                : static_cast<std::uint64_t>(
                                                    std::chrono::system_clock::now().time_since_epoch().count()) &
                                                    0xFFFFFFFFu;
    GameRandom::seed(seed);
    engine::log("random seed %llu (replay with --seed %llu)", static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(seed));
    if (!options.language.empty()) engine::setLanguageCode(options.language);
    if (!options.dataFolder.empty()) engine::UserDefault::setDirectory(options.dataFolder);
    // The one game of these commands runs on the seed they name.
    if (playing || replaying) GameRecorder::setNextSeed(seed);
    if (play.dailyDate) GameRecorder::setNextDaily(play.dailyDate, seed);
    if (play.noReplay) GameRecorder::setDestination(GameRecorder::Destination::None);
    if (!play.replayFile.empty()) GameRecorder::setDestination(GameRecorder::Destination::File, play.replayFile);
    std::string replayFolder;
    if (replaying) {
        std::string problem;
        replayFolder = makeScratchDataFolder(loadedReplay().tutorialSeen, problem);
        if (replayFolder.empty()) {
            std::fprintf(stderr, "ekimae: %s\n", problem.c_str());
            return 1;
        }
        GameRecorder::setDestination(GameRecorder::Destination::None);
    }
    PlayPolicy policy(play.policy);

    AppDelegate app([command, &options] { return command->makeScene(options.arguments); });
    engine::PlatformOptions platform;
    platform.headless = options.headless;
    platform.fullscreen = options.fullscreen;
    platform.frames = options.frames;
    platform.fixedDt = options.fixedDt;
    platform.screenshot = options.screenshot;
    platform.icon = makeWindowIcon;
    // A batch game, and a replay run only for its result, draw nothing.
    platform.draw = !play.json && !(replaying && options.headless && options.screenshot.empty());
    const bool headlessPlay = options.headless && (playing || replaying);
    if (replaying) {
        platform.frames = loadedReplay().frames;
        platform.frameTime = [](int frame, float) { return loadedReplay().frameTime(frame); };
    }
    platform.beforeFrame = [&](int frame) {
        if (headlessPlay && playRunIsOver()) return false;
        policy.beforeFrame(frame, script);
        script.deliver(frame);
        return true;
    };
    int status = engine::runApplication(app, platform);
    const GameOutcome& outcome = lastGameOutcome();
    const std::string result = resultLine(outcome, static_cast<unsigned>(seed));
    if (headlessPlay && status == 0) {
        if (play.json) {
            std::printf("%s\n", gameJsonLine(result, PlayPolicy::name(play.policy), outcome.overflowSpot).c_str());
        } else {
            std::printf("%s\n", result.c_str());
        }
    }
    if (replaying) {
        std::error_code ignored;
        std::filesystem::remove_all(replayFolder, ignored);
        if (status == 0 && headlessPlay && result != loadedReplay().result) {
            std::fprintf(stderr, "ekimae: the replay ended otherwise than its recording: %s\n",
                         loadedReplay().result.c_str());
            status = 1;
        }
    }
    return status;
}
