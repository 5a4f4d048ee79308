#pragma once
// The floor pictures of one cell: an upper picture drawn in band 0 and a lower one in band 1,
// either possibly absent. Its depth is the cell's far corner, so whatever stands on the cell
// draws in front of its floor.

#include <string>

#include "world/BaseObject.h"
#include "world/GroundPicture.h"

#include "world/GameSprite.h"

class GroundObject : public BaseObject, public GroundPicture {
public:
    static GroundObject* create(const std::string& upper, const std::string& lower);
    ~GroundObject() override;
    bool init(const std::string& upper, const std::string& lower);

    // (Re)creates picture `index` (an empty name leaves it as it is).
    void createSprite(const std::string& name, int index);
    GameSprite* getSprite(int index) const { return sprites[index]; }
    void setAnchorPoint(const Vector2& anchor, int index);
    void setZOrder() override;
    // Full opacity on its own floor; on another floor the upper picture faint and the lower hidden.
    void setTargetFloor(int floor) override;
    void onUpdate(float dt) override {}

    // Shows another floor picture through the object manager.
    void changeFloorPicture(const std::string& file) override;

private:
    GameSprite* sprites[2] = {};  // retained
};
