/*
 * Sends a pair of shapes of equal kind to one sphere test and, on a hit, describes the contact
 * from each side. CalcCollision picks the test by kind, and both kinds end in CC_SphereVsSphere,
 * which rules out coincident centres before any division by their distance. Results are written
 * only on a hit, so after a miss they still hold whatever the caller left in them.
 */
#include "math/Collision.h"

#include "math/CMath_ios.h"

namespace {

void setShape(CCollision_ios::ShapeData& shape, SHAPE_KIND kind, const Vector3& centre, float r) {
    shape.kind = kind;
    shape.sphere.centre = centre;
    shape.sphere.radius = r;
}

void fillResult(CCollision_ios::Result* result, float distance, const CCollision_ios::Sphere& self,
                const CCollision_ios::Sphere& other) {
    if (!result) return;
    result->hit = true;
    result->distance = distance;
    CCollision_ios::CalcContactPosAndPushVec_Sphere(result->contact, result->push, self.centre, other.centre,
                                                    self.radius, other.radius);
}

}  // namespace

void CCollision_ios::SetShapeData_Cylinder(ShapeData& shape, const Vector3& centre, float r) {
    setShape(shape, SHAPE_KIND_CYLINDER, centre, r);
}

void CCollision_ios::SetShapeData_Sphere(ShapeData& shape, const Vector3& centre, float r) {
    setShape(shape, SHAPE_KIND_SPHERE, centre, r);
}

bool CCollision_ios::CalcCollision(const ShapeData& a, const ShapeData& b, Result* resultA, Result* resultB) {
    // Shapes of different kinds do not collide, even where they overlap.
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case SHAPE_KIND_CYLINDER:
            return CC_Cylinder(resultA, resultB, a, b);
        case SHAPE_KIND_SPHERE:
            return CC_Sphere(resultA, resultB, a, b);
        default:
            return false;
    }
}

bool CCollision_ios::CC_Cylinder(Result* resultA, Result* resultB, const ShapeData& a, const ShapeData& b) {
    // Passengers are short and stand on one floor: their bounding spheres are close enough.
    return CC_SphereVsSphere(resultA, resultB, a.sphere, b.sphere);
}

bool CCollision_ios::CC_Sphere(Result* resultA, Result* resultB, const ShapeData& a, const ShapeData& b) {
    return CC_SphereVsSphere(resultA, resultB, a.sphere, b.sphere);
}

bool CCollision_ios::CC_SphereVsSphere(Result* resultA, Result* resultB, const Sphere& a, const Sphere& b) {
    const Vector3 v = b.centre - a.centre;
    // Equal centres give no direction to push along, and the push calculation would divide by
    // zero.
    if (CMath_ios::isZeroVector(v)) return false;
    const float len = CMath_ios::vector3Length(v);
    if (len > a.radius + b.radius) return false;
    fillResult(resultA, len, a, b);
    // The roles are swapped, so the push in this result points the opposite way.
    fillResult(resultB, len, b, a);
    return true;
}

// Scales the line between the centres to the length of the overlap. With centres 3 apart and both
// radii 2, the factor is 4 / 3 - 1, so the push is 1 long, and zero when the spheres just touch.
// The contact divides the line in the ratio of the radii, here 1.5 from c1, and swapping the
// spheres gives the same point up to rounding.
void CCollision_ios::CalcContactPosAndPushVec_Sphere(Vector3& contact, Vector3& push, const Vector3& c1,
                                                     const Vector3& c2, float r1, float r2) {
    const Vector3 v = c2 - c1;
    const float reach = r1 + r2;
    push = v;
    CMath_ios::vectorSetLength(push, reach / CMath_ios::vector3Length(v) - 1.0f);
    contact = c1 + v * (r1 / reach);
}
