/*
 * Fills a shape from its description and, once it is marked moved, derives the collision shape and
 * box from the owner's position.
 */
#include "math/ObjHit.h"

const ObjHitDt* getObjHitDt(std::string_view name) {
    // Radius 0.05: passengers touch when their centres are a tenth of a cell apart.
    static const ObjHitDt charaHit{"chara_hit", SHAPE_KIND_CYLINDER, 1, VECTOR3_ZERO, 0.05f};
    return name == charaHit.name ? &charaHit : nullptr;
}

void ObjHit::setObjHitDt(const ObjHitDt& description) {
    dt = description;
    attribute = description.attribute;
    moved = true;
}

void ObjHit::updateShapeData() {
    // Without a position the mark stays set, so the first call after one is assigned still
    // computes the shape.
    if (!moved || !position) return;
    moved = false;
    const Vector3 centre = *position + dt.offset;
    switch (dt.kind) {
        case SHAPE_KIND_CYLINDER:
            CCollision_ios::SetShapeData_Cylinder(shape, centre, dt.radius);
            break;
        case SHAPE_KIND_SPHERE:
            CCollision_ios::SetShapeData_Sphere(shape, centre, dt.radius);
            break;
        default:
            return;
    }
    updateAABBSphere(centre, dt.radius);
}

void ObjHit::updateAABBSphere(const Vector3& centre, float r) {
    const Vector3 extent{r, r, r};
    // A centre at x = 5 with radius 0.05 gives 4.95 to 5.05 in x.
    box.min = centre - extent;
    box.max = centre + extent;
}
