#pragma once
// `ekimae play --stage ID | --daily`: a station played directly, without the route map. Headless,
// the run ends by itself once the result dialog has opened (or when --frames runs out) and prints
// one result line. Batches of games add a policy that plays, a replay file of their own and a
// JSON line instead of the result line.

#include <string>
#include <vector>

#include "game/PlayPolicy.h"

struct GameOutcome;

namespace engine {
class Scene;
}

inline constexpr const char* kPlayCommand = "play";

struct PlayArguments {
    int stage = 0;
    int dailyDate = 0;  // YYYYMMDD of a daily station, else 0
    unsigned dailySeed = 0;
    PlayPolicy::Kind policy = PlayPolicy::Kind::Idle;
    bool hasPolicy = false;
    std::string replayFile;  // "": the data folder's replays/
    bool noReplay = false;
    bool json = false;
};

// Reads "--stage ID | --daily [--policy P] [--replay-file FILE | --no-replay] [--json]"; the
// problem in one line (an unknown stage among them), or "".
std::string parsePlayArguments(const std::vector<std::string>& arguments, PlayArguments& play);
// The game scene of that stage; null (with a log line) when it cannot be built.
engine::Scene* makePlayScene(const std::vector<std::string>& arguments);
// Whether a headless play run has seen all it needs: the result dialog is open.
bool playRunIsOver();
// A game as one JSON object on one line: stage, seed, policy, score, seconds, trains, end, spot
// (the target index of the spot that overflowed, or null) and "warned": the seconds each warning
// step gave before the overflow ([] without one).
std::string gameJsonLine(const std::string& result, const char* policy, const GameOutcome& outcome);
