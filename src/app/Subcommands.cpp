#include "app/Subcommands.h"

#include "app/MapViewerScene.h"
#include "app/TemporaryStartScene.h"

const std::vector<Subcommand>& subcommands() {
    static const std::vector<Subcommand> table = {
        {"", "", "play the game", 0, 0, [](const std::vector<std::string>&) -> engine::Scene* {
             return TemporaryStartScene::create();
         }},
        {"view", "FILE.tmx...", "look at TMX maps, one per floor from the lowest", 1, 64,
         [](const std::vector<std::string>& files) -> engine::Scene* { return MapViewerScene::create(files); }},
    };
    return table;
}

const Subcommand* findSubcommand(const std::string& name) {
    for (const Subcommand& command : subcommands()) {
        if (name == command.name) return &command;
    }
    return nullptr;
}

std::string subcommandUsage() {
    std::string text = "\nCommands:\n";
    for (const Subcommand& command : subcommands()) {
        if (!*command.name) continue;
        std::string head = std::string("  ") + command.name + " " + command.arguments;
        if (head.size() < 22) head.resize(22, ' ');
        text += head + command.summary + "\n";
    }
    return text;
}
