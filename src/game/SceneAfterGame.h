#pragma once
// Where the result dialog's "back" button leads: the route map.

namespace engine {
class Scene;
}

// The next scene after a game, created and initialised; null when it cannot be made.
engine::Scene* createSceneAfterGame();
