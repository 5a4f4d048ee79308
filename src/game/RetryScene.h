#pragma once
// Between a game and the same station again: a blank scene that starts the new game only once the
// old one is gone. The old game's exit, at the end of the fade, deletes the per-game singletons
// (passengers, trains, states, the tile graph), which a game scene made before it would already
// be building on; so the new game is made after that exit, never beside it.

#include "scene/BaseScene.h"

class RetryScene : public BaseScene {
public:
    static RetryScene* create(int stage);
    using BaseScene::init;
    bool init(int stage);
    void onUpdate(float dt) override;
    int getStage() const { return stage; }

private:
    int stage = 0;
    bool started = false;
};
