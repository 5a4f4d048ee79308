#pragma once
// The title scene's two states: "title_init" puts the camera on the demo's starting point and
// hands over at once to "title_main", the demo loop of rushes, trains and trouble.

#include "scene/SceneState.h"

class SceneState_TitleInit : public SceneState {
public:
    void onInit(BaseScene* scene) override;
    void onMain(BaseScene*) override {}
    void onDestroy(BaseScene*) override {}
};

class SceneState_TitleMain : public SceneState {
public:
    void onInit(BaseScene* scene) override;
    void onMain(BaseScene* scene) override;
    void onDestroy(BaseScene*) override {}
};
