#pragma once
// A collision shape carried by a world object, and the shape descriptions it is made from.

#include <string>
#include <string_view>

#include "math/AABB.h"
#include "math/Collision.h"
#include "math/Liner4Tree.h"
#include "math/List.h"
#include "math/Vector.h"

// Which shapes may touch which (0 to 10; passengers use their floor + 2).
using OBJHIT_ATTR = int;
inline constexpr int OBJHIT_ATTR_NUM = 11;

// A shape description, shared by every shape made from it.
struct ObjHitDt {
    std::string name;
    SHAPE_KIND kind = SHAPE_KIND_NONE;
    OBJHIT_ATTR attribute = 1;
    Vector3 offset;  // from the owner's position
    float radius = 0.0f;
};

// The description named `name` ("chara_hit" is the passengers'), or null.
const ObjHitDt* getObjHitDt(std::string_view name);

// Chained into the collision manager's list; its tree link registers it in the quadtree.
// The owner keeps the shape and marks it moved whenever it moves.
class ObjHit : public List {
  public:
    // Called for each contact with (owner, this shape, the other shape). The pass is still walking
    // the registered shapes, so it must not add, remove or delete any.
    using Callback = void (*)(void* owner, ObjHit* mine, ObjHit* other);

    ObjHit() : treeLink(this) {}

    // Copies the description, takes its attribute and marks the shape moved.
    void setObjHitDt(const ObjHitDt& description);
    // Recomputes shape and box from the owner's position when the shape is marked moved.
    void updateShapeData();
    // box = centre +- r on all three axes.
    void updateAABBSphere(const Vector3& centre, float r);

    bool moved = false;
    OBJHIT_ATTR attribute = 1;
    AABB box;
    ObjHitDt dt;
    const Vector3* position = nullptr;  // the owner's world position, read at every recomputation
    CCollision_ios::ShapeData shape;
    CCollision_ios::Result result;  // of the last contact in this pass
    int hitCount = 0;               // contacts in this pass
    CTreeList treeLink;
    void* owner = nullptr;
    Callback callback = nullptr;
};
