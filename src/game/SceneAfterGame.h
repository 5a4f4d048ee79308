#pragma once
// Where the result dialog's "back" button leads: the route map. The route map stands above the
// game, so the program names the scene once at start instead of the game including it.

namespace engine {
class Scene;
}

using SceneMaker = engine::Scene* (*)();

// The maker of the scene after a game.
void setSceneAfterGame(SceneMaker maker);
// The next scene after a game, created and initialised; null when it cannot be made or none was set.
engine::Scene* createSceneAfterGame();
