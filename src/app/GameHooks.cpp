/*
 * Passes lower layers two functions; the map scene is created only when the second runs.
 */
#include "app/GameHooks.h"

#include "frontend/MapScene.h"
#include "game/SceneAfterGame.h"
#include "sim/SimStates.h"
#include "world/SimStateManager.h"

void installGameHooks() {
    SimStateManager::setCatalogue(addSimStates);
    setSceneAfterGame([]() -> engine::Scene* { return MapScene::create(); });
}
