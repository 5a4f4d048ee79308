#include "game/RetryScene.h"

#include "engine/scene/Director.h"
#include "game/GameScene.h"
#include "game/SceneAfterGame.h"

RetryScene* RetryScene::create(int stageId) { return engine::createObject<RetryScene>(stageId); }

bool RetryScene::init(int stageId) {
    stage = stageId;
    return BaseScene::init(&RetryScene::onUpdate);
}

void RetryScene::onUpdate(float dt) {
    BaseScene::onUpdate(dt);
    engine::Director* director = engine::Director::getInstance();
    // While the fade runs the old game is still there.
    if (started || director->isInTransition()) return;
    started = true;
    engine::Scene* next = GameScene::create(stage);
    // A station that cannot be built again (logged) leaves for the route map instead.
    if (!next) next = createSceneAfterGame();
    if (next) director->replaceScene(next);
}
