#pragma once
// The phases of a game at one station, registered by the game scene: the start caption ("init"),
// the tutorial pages ("tutorial"), play ("game"), the short rush phases ("rush") and the end
// ("gameover"); "clear" and "pause" are registered but never entered. The states keep nothing of
// their own: they work on the game scene's fields and on GlobalParam.

#include <string>

#include "scene/SceneState.h"

class SceneState_Init : public SceneState {
public:
    void onInit(BaseScene* scene) override;
    void onMain(BaseScene* scene) override;
    // Stops and removes the start caption, so that its end cannot move a later state on.
    void onDestroy(BaseScene* scene) override;
};

class SceneState_Tutorial : public SceneState {
public:
    void onInit(BaseScene* scene) override;
    void onMain(BaseScene* scene) override;
    void onDestroy(BaseScene*) override {}
};

class SceneState_Game : public SceneState {
public:
    void onInit(BaseScene*) override {}
    void onMain(BaseScene* scene) override;
    void onDestroy(BaseScene*) override {}
};

class SceneState_Rush : public SceneState {
public:
    void onInit(BaseScene* scene) override;
    void onMain(BaseScene* scene) override;
    // Removes the rush caption when the rush ends early (the end of the game).
    void onDestroy(BaseScene* scene) override;
};

class SceneState_GameOver : public SceneState {
public:
    void onInit(BaseScene* scene) override;
    void onMain(BaseScene* scene) override;
    void onDestroy(BaseScene*) override {}

    // Hands the score to the station's leaderboard, keeps it among the station's best three and
    // returns the result dialog's text.
    static std::string _calc_score(int stage, int score);
};

class SceneState_Clear : public SceneState {
public:
    void onInit(BaseScene*) override {}
    void onMain(BaseScene*) override {}
    void onDestroy(BaseScene*) override {}
};

class SceneState_Pause : public SceneState {
public:
    void onInit(BaseScene*) override {}
    void onMain(BaseScene*) override {}
    void onDestroy(BaseScene*) override {}
};

// Registers the seven states, in their order, with the scene state manager.
void registerGameStates();
