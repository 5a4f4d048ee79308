#pragma once
// The sprite of every world picture: a sheet frame or, failing that, an image file, anchored by
// default 16 pixels above its bottom edge, where the picture touches the ground.

#include <string>

#include "engine/scene/Sprite.h"
#include "math/Vector.h"

class GameSprite : public engine::Sprite {
public:
    static GameSprite* create(const std::string& name);
    // Fails when neither a sheet frame nor an image file has that name.
    bool init(const std::string& name);

    virtual void setFlip(bool flip) { setFlippedX(flip); }
    virtual void setSize(int width, int height);
    // The anchor in pixels of the picture.
    virtual void setAnchor(int x, int y);
    void setAnchorPoint(const engine::Vec2& anchor) override;
    virtual void onUpdate(float dt) {}

    const Vector2& getSize() const { return size; }
    const Vector2& getAnchor() const { return anchor; }

protected:
    bool initPicture(const std::string& name);

private:
    Vector2 size;
    Vector2 anchor;
};
