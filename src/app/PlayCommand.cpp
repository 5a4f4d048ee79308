/*
 * Reads the words of the play command into PlayArguments, builds the scene from them, and writes a
 * finished game as JSON. A stage must come from exactly one of two options, which hasStage and a
 * nonzero dailyDate track together. gameJsonLine works on the text of the result line, adding what
 * that line lacks from the outcome.
 */
#include "app/PlayCommand.h"

#include <charconv>
#include <cstdio>
#include <set>
#include <sstream>

#include "engine/base/Log.h"
#include "game/DailyChallenge.h"
#include "game/GameOutcome.h"
#include "game/GameScene.h"
#include "stage/StageData.h"

namespace {

// Today's station is the daily one: a score of another station must not become today's best.
constexpr const char* kDailyOrStage = "play takes --stage ID or --daily, not both";

}  // namespace

std::string parsePlayArguments(const std::vector<std::string>& arguments, PlayArguments& play) {
    play = PlayArguments();
    bool hasStage = false;
    std::set<std::string> given;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        // Only options reach this set: the branches that take a value step over it with ++i, so a
        // file named like an option is not counted as a repeat.
        if (!given.insert(option).second) return "play: " + engine::quotedForLog(option) + " is given twice";
        if (option == "--stage" && hasValue) {
            const std::string& word = arguments[++i];
            const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), play.stage);
            // "12a" parses as 12 but stops before the end of the word, so it is refused rather
            // than played as stage 12.
            if (word.empty() || error != std::errc{} || end != word.data() + word.size()) {
                return "play: " + engine::quotedForLog(word) + " is not a stage id";
            }
            // An id of 0 in the record found marks an unknown stage.
            if (StageData::Param::find(play.stage).id == 0) return "play: there is no stage " + word;
            // Catches --daily followed by --stage; the --daily branch catches the opposite order.
            if (play.dailyDate) return kDailyOrStage;
            hasStage = true;
        } else if (option == "--daily") {
            if (hasStage) return kDailyOrStage;
            const DailyChallenge today = todaysChallenge();
            play.stage = today.stage;
            play.dailyDate = today.date;
            play.dailySeed = today.seed;
            hasStage = true;
        } else if (option == "--policy" && hasValue) {
            if (!PlayPolicy::parse(arguments[++i], play.policy))
                return "play: the policies are idle, even, greedy and strong";
            play.hasPolicy = true;
        } else if (option == "--replay-file" && hasValue) {
            play.replayFile = arguments[++i];
        } else if (option == "--no-replay") {
            play.noReplay = true;
        } else if (option == "--json") {
            play.json = true;
        } else {
            // An option missing its value at the end of the line also lands here, since hasValue
            // is false.
            return "play takes --stage ID or --daily, then [--policy idle|even|greedy|strong] [--replay-file FILE] "
                   "[--no-replay] [--json]";
        }
    }
    if (!hasStage) return "play takes --stage ID or --daily";
    return "";
}

engine::Scene* makePlayScene(const std::vector<std::string>& arguments) {
    PlayArguments play;
    // The words are parsed afresh because a scene maker is handed nothing else.
    if (!parsePlayArguments(arguments, play).empty()) return nullptr;
    return GameScene::create(play.stage);
}

bool playRunIsOver() {
    return lastGameOutcome().resultShown;
}

std::string gameJsonLine(const std::string& result, const char* policy, const GameOutcome& outcome) {
    // The result line's fields, "key=value" apart by spaces, become the object's members.
    std::istringstream fields(result);
    std::string json = "{";
    for (std::string field; fields >> field;) {
        const size_t equals = field.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = field.substr(0, equals);
        const std::string value = field.substr(equals + 1);
        // Values other than that of "end" go in unquoted, so they must already be valid JSON, such
        // as numbers.
        const bool text = key == "end";
        json += "\"" + key + "\":" + (text ? "\"" + value + "\"" : value) + ",";
        // With policy idle, "seed=7 end=x" gives "seed":7,"policy":"idle","end":"x", and the last
        // comma leads into "spot".
        if (key == "seed") json += std::string("\"policy\":\"") + policy + "\",";
    }
    json += "\"spot\":" + (outcome.overflowSpot < 0 ? std::string("null") : std::to_string(outcome.overflowSpot)) +
            ",\"warned\":[";
    const std::vector<double>& warningLeads = outcome.warningLeads;
    for (size_t i = 0; i < warningLeads.size(); ++i) {
        char lead[32];
        // Leads of 1.5 and 3 become 1.50,3.00, with a comma before each but the first.
        std::snprintf(lead, sizeof lead, "%s%.2f", i ? "," : "", warningLeads[i]);
        json += lead;
    }
    return json + "]}";
}
