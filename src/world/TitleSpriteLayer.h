#pragma once
// The sprite layer of the title demo: every floor stays in place (nothing animates floors),
// sprites keep their look when they change floor, a drag pans anywhere on the screen and the zoom
// stays within 1 to 4.

#include "world/GameSpriteLayer.h"

class TitleSpriteLayer : public GameSpriteLayer {
public:
    static TitleSpriteLayer* create();

    void setTargetFloor(int floor) override {}
    void moveTargetFloor(int floor) override {}
    void _updateFloor(float displayed) override {}
    void changeSprite(engine::Node* sprite, int fromFloor, int toFloor, int band) override;

protected:
    bool isDragArea(float y) const override { return true; }
    void clampZoom(float& zoom) const override;
};
