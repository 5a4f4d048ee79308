#pragma once
// Where the result dialog's "back" button leads: the route map. Until the route map scene is in
// the game, the start screen stands in for it.

namespace engine {
class Scene;
}

// The next scene after a game, created and initialised; null when it cannot be made.
engine::Scene* createSceneAfterGame();
