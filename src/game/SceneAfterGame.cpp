#include "game/SceneAfterGame.h"

#include "app/TemporaryStartScene.h"

engine::Scene* createSceneAfterGame() { return TemporaryStartScene::create(); }
