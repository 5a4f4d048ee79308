#include "game/SceneAfterGame.h"

#include "scenes/MapScene.h"

engine::Scene* createSceneAfterGame() { return MapScene::create(); }
