/*
 * Holds the table of subcommands and what is read from it: lookup by name, the command list of the
 * general help and the help of a single command. A row pairs a function that makes the first scene
 * with an optional one that checks the arguments. Both parse the same words separately, so nothing
 * parsed is passed from the check to the scene.
 */
#include "app/Subcommands.h"

#include <cctype>

#include "app/CommandLine.h"
#include "app/PlayCommand.h"
#include "app/ReplayCommand.h"
#include "frontend/TitleScene.h"
#include "viewers/MapViewerScene.h"
#include "viewers/StationViewerScene.h"
#include "viewers/UiGalleryScene.h"

// Built on the first call and kept until the program ends, so pointers to its rows stay valid. The
// two numbers in a row are the fewest and the most arguments, counted as words: "--stage 3" is
// two.
const std::vector<Subcommand>& subcommands() {
    static const std::vector<Subcommand> table = {
        {"", "", "play the game", 0, 0, [](const std::vector<std::string>&) -> engine::Scene* {
             return TitleScene::create();
         },
         nullptr},
        {"view", "FILE.tmx... | --stage ID [--floor N] [--title] [--crowd N]",
         "look at TMX maps (one per floor from the lowest), or at a stage built as the game builds it", 1, 64,
         [](const std::vector<std::string>& arguments) -> engine::Scene* {
             if (!isStationViewerCall(arguments)) return MapViewerScene::create(arguments);
             StationViewerScene::Options options;
             // The problem text is dropped here; the row's check is what reports it.
             parseStationViewerArguments(arguments, options);
             return StationViewerScene::create(options);
         },
         [](const std::vector<std::string>& arguments) -> std::string {
             // File names are not looked at here, so a bad one shows only when the map viewer
             // opens it.
             if (!isStationViewerCall(arguments)) return "";
             StationViewerScene::Options options;
             return parseStationViewerArguments(arguments, options);
         }},
        {kPlayCommand, "--stage ID | --daily [--policy P] [--replay-file FILE | --no-replay] [--json]",
         "play a station directly, or today's daily station (headless: until its result, then one result line)", 1, 9,
         makePlayScene,
         [](const std::vector<std::string>& arguments) -> std::string {
             // Only the problem text is wanted; makePlayScene gets the raw words again.
             PlayArguments play;
             return parsePlayArguments(arguments, play);
         }},
        {"replay", "FILE", "play a recorded game back (headless: then its result line)", 1, 1,
         makeReplayScene, checkReplayArguments},
        {"ui-gallery", "[--dialog ok|yesno|choice|none]",
         "look at the slider, dialogs, outlined texts, captions and gauges (--lang ja|en picks the texts)", 0, 2,
         [](const std::vector<std::string>& arguments) -> engine::Scene* {
             UiGalleryScene::Dialog first;
             parseUiGalleryArguments(arguments, first);
             return UiGalleryScene::create(first);
         },
         [](const std::vector<std::string>& arguments) -> std::string {
             UiGalleryScene::Dialog first;
             return parseUiGalleryArguments(arguments, first);
         }},
    };
    return table;
}

// The name must match exactly. An empty one finds the first row, the game itself. The row belongs
// to the table and must not be deleted.
const Subcommand* findSubcommand(const std::string& name) {
    for (const Subcommand& command : subcommands()) {
        if (name == command.name) return &command;
    }
    return nullptr;
}

std::string subcommandUsage() {
    std::string text = "\nCommands:\n";
    for (const Subcommand& command : subcommands()) {
        // The game's own row has no name to list.
        if (!*command.name) continue;
        text += usageLine(std::string(command.name) + " " + command.arguments, command.summary);
    }
    return text;
}

// Adds the capital and the full stop, so summaries in the table are written without either: "play
// the game" becomes "Play the game."
std::string subcommandHelp(const Subcommand& command) {
    std::string summary = command.summary;
    // toupper is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast to unsigned char.
    if (!summary.empty()) summary[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(summary[0])));
    return std::string("Usage: ekimae [options] ") + command.name + " " + command.arguments + "\n\n" + summary +
           ".\n\nThe options and the controls: ekimae --help\n";
}
