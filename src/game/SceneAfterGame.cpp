/*
 * Keeps one maker function, null until set, and calls it anew for each scene asked for.
 */
#include "game/SceneAfterGame.h"

#include "engine/base/Log.h"

namespace {
SceneMaker s_maker = nullptr;
}  // namespace

void setSceneAfterGame(SceneMaker maker) { s_maker = maker; }

engine::Scene* createSceneAfterGame() {
    if (!s_maker) {
        engine::log("no scene is set to follow a game");
        return nullptr;
    }
    return s_maker();
}
