#pragma once
// TEMPORARY: the first screen until the title scene exists. It says that the game's screens are
// being built and shows the Shibuya floors behind the text when their maps are there. Replace
// it with TitleScene::create() in main.cpp's subcommand table and delete these two files.

#include "engine/scene/Scene.h"

class TemporaryStartScene : public engine::Scene {
public:
    static TemporaryStartScene* create();
    bool init() override;
};
