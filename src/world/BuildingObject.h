/*
 * Ties one sprite to a world position, from which its place on the screen and its depth are taken.
 */
#pragma once
// One building of the route map's landscape.

#include <string>

#include "world/BaseObject.h"

#include "world/GameSprite.h"

class BuildingObject : public BaseObject {
public:
    static BuildingObject* create(const std::string& name);
    ~BuildingObject() override;
    bool init(const std::string& name);

    GameSprite* getSprite() const override { return sprite; }
    void setAnchorPoint(const Vector2& anchor, int index);
    void setScale(float scale);
    void setZOrder() override;

private:
    // Null when init got an empty name; the setters then leave it alone.
    GameSprite* sprite = nullptr;  // retained
};
