#pragma once
// `ekimae play --stage ID`: a station played directly, without the route map. Headless, the run
// ends by itself once the result dialog has opened (or when --frames runs out) and prints one
// result line.

#include <string>
#include <vector>

namespace engine {
class Scene;
}

inline constexpr const char* kPlayCommand = "play";

// Reads "--stage ID"; the problem in one line (an unknown stage among them), or "".
std::string parsePlayArguments(const std::vector<std::string>& arguments, int& stage);
// The game scene of that stage; null (with a log line) when it cannot be built.
engine::Scene* makePlayScene(const std::vector<std::string>& arguments);
// Whether a headless play run has seen all it needs: the result dialog is open.
bool playRunIsOver();
