#include "app/Program.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/CheckMapCommand.h"
#include "app/CommandLine.h"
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
#include "game/Tutorial.h"
#include "math/GameRandom.h"
#include "platform/ContentFolder.h"

namespace {
constexpr int kExitBadCommandLine = 2;

int badCommandLine(const std::string& message) {
    std::fprintf(stderr, "ekimae: %s (see ekimae --help)\n", message.c_str());
    return kExitBadCommandLine;
}

// Makes the game's content the asset root, or says in one line where it was looked for.
bool foundContent() {
    const std::string problem = useContentFolder();
    if (!problem.empty()) std::fprintf(stderr, "ekimae: %s\n", problem.c_str());
    return problem.empty();
}
}  // namespace

int runProgram(const std::vector<std::string>& arguments) {
    // The tools without a window read every word after their name themselves.
    const CommandLineResult parsed = parseCommandLine(arguments, {kCheckMapCommand, kSimCommand});
    if (!parsed.ok) return badCommandLine(parsed.error);
    const CommandLineOptions& options = parsed.options;
    engine::setVerboseLog(options.verbose);
    if (options.help) {
        if (const Subcommand* asked = findSubcommand(options.command); asked && *asked->name) {
            std::printf("%s", subcommandHelp(*asked).c_str());
            return 0;
        }
        std::printf("%s%s%s%s%s", commandLineUsage().c_str(), subcommandUsage().c_str(), kCheckMapHelpLine,
                    kSimHelpLine, gameKeysUsage().c_str());
        return 0;
    }
    if (options.version) {
        std::printf("ekimae %s\n", kEkimaeVersion);
        return 0;
    }
    if (options.command == kCheckMapCommand) {
        // Maps named by their paths need no content; a stage's maps then report they cannot be loaded.
        foundContent();
        return runCheckMap(options.arguments);
    }
    if (options.command == kSimCommand) return runSim(options.arguments, runProgram);
    const Subcommand* command = findSubcommand(options.command);
    if (!command) return badCommandLine("unknown command " + engine::quotedForLog(options.command));
    if (!foundContent()) return 1;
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
    // Without a script nobody can answer the first game's pages, and the run would never end.
    if (playing && options.headless && options.script.empty()) {
        Tutorial::skipGamePages(true);
        engine::log("play: headless without --script: the tutorial pages are skipped");
    }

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
        // Input still to come (a look at the ranking, say) keeps the result on the screen for it.
        if (headlessPlay && playRunIsOver() && script.empty()) return false;
        policy.beforeFrame(frame, script);
        script.deliver(frame);
        return true;
    };
    int status = engine::runApplication(app, platform);
    const GameOutcome& outcome = lastGameOutcome();
    // The seed of the game that ended (the one the command named, unless no game started).
    const std::uint64_t gameSeed = outcome.stage != 0 ? GameRecorder::currentSeed() : seed;
    const std::string result = resultLine(outcome, static_cast<unsigned>(gameSeed));
    if (headlessPlay && status == 0) {
        if (play.json) {
            std::printf("%s\n", gameJsonLine(result, PlayPolicy::name(play.policy), outcome).c_str());
        } else {
            std::printf("%s\n", result.c_str());
        }
    }
    // A replay file asked for by name is part of the run's output.
    if (status == 0 && !play.replayFile.empty() && GameRecorder::replayWriteFailed()) status = 1;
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
