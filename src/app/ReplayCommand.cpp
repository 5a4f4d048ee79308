/*
 * Keeps one replay and its input script in a single instance shared by the functions here.
 * checkReplayArguments fills it and has to succeed before the scene or the accessors are of use.
 */
#include "app/ReplayCommand.h"

#include <filesystem>

#include "app/ScratchFolder.h"
#include "engine/platform/UserDefault.h"
#include "game/GameScene.h"
#include "save/SaveParam.h"

namespace {

struct Loaded {
    Replay replay;
    engine::InputScript script;
};

Loaded& loaded() {
    static Loaded instance;
    return instance;
}

}  // namespace

std::string checkReplayArguments(const std::vector<std::string>& arguments) {
    // Needs at least one argument. If no absolute path can be formed, the word is used as given.
    std::error_code error;
    // Absolute, so that the file utilities do not look for it among the assets.
    const std::string path = std::filesystem::absolute(arguments[0], error).string();
    std::string problem;
    if (!readReplayFile(error ? arguments[0] : path, loaded().replay, loaded().script, problem))
        return problem;
    return "";
}

engine::Scene* makeReplayScene(const std::vector<std::string>&) {
    return GameScene::create(loaded().replay.stage);
}

const Replay& loadedReplay() {
    return loaded().replay;
}

engine::InputScript& loadedReplayScript() {
    return loaded().script;
}

std::string makeScratchDataFolder(int tutorialSeen, std::string& problem) {
    const std::string folder = makeScratchFolder(problem);
    if (folder.empty()) return "";
    // Comes before the save is fetched, so that the flags below go to the new folder.
    engine::UserDefault::setDirectory(folder);
    Lib::SaveParam* save = Lib::SaveParam::getInstance();
    for (int i = 0; i < kGameTutorialPages; ++i) {
        // A value of 5, binary 101, sets game_init0 and game_init2.
        if (tutorialSeen & (1 << i)) save->set("game_init" + std::to_string(i), 1);
    }
    save->save();
    return folder;
}
