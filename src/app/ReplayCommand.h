#pragma once
// `ekimae replay FILE`: a recorded game played back through the same input path, on its seed and
// its frame times, with the tutorial pages as its player had seen them, in a data folder of its
// own so that nothing of the player's is changed; it ends with the original game's result line.

#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "game/ReplayFile.h"

namespace engine {
class Scene;
}

inline constexpr const char* kReplayCommand = "replay";

// Reads the replay named by the arguments; the problem in one line, or "".
std::string checkReplayArguments(const std::vector<std::string>& arguments);
// The game scene of the replay read last.
engine::Scene* makeReplayScene(const std::vector<std::string>& arguments);
// The replay read last and its actions.
const Replay& loadedReplay();
engine::InputScript& loadedReplayScript();
// A fresh data folder in which the tutorial pages of the bits of `tutorialSeen` have been seen,
// made the store's folder; "" (with `problem`) on failure.
std::string makeScratchDataFolder(int tutorialSeen, std::string& problem);
