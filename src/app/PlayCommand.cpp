#include "app/PlayCommand.h"

#include <charconv>

#include "game/GameOutcome.h"
#include "game/GameScene.h"
#include "game/StageData.h"

std::string parsePlayArguments(const std::vector<std::string>& arguments, int& stage) {
    if (arguments.size() != 2 || arguments[0] != "--stage") return "play takes --stage ID";
    const std::string& word = arguments[1];
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), stage);
    if (word.empty() || error != std::errc{} || end != word.data() + word.size()) {
        return "play: \"" + word + "\" is not a stage id";
    }
    if (StageData::Param::find(stage).id == 0) return "play: there is no stage " + word;
    return "";
}

engine::Scene* makePlayScene(const std::vector<std::string>& arguments) {
    int stage = 0;
    if (!parsePlayArguments(arguments, stage).empty()) return nullptr;
    return GameScene::create(stage);
}

bool playRunIsOver() { return lastGameOutcome().resultShown; }
