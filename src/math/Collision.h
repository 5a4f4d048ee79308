#pragma once
// Exact shape tests of the collision pass. Cylinders and spheres are both tested as spheres.

#include <cstddef>
#include <cstring>

#include "math/AABB.h"
#include "math/Vector.h"

// The kind of a collision shape.
enum SHAPE_KIND : int {
    SHAPE_KIND_CYLINDER = 0,
    SHAPE_KIND_SPHERE = 1,
    SHAPE_KIND_NONE = 8,
};

class CCollision_ios {
  public:
    CCollision_ios() = delete;

    struct Sphere {
        Vector3 centre;
        float radius = 0.0f;
    };

    struct ShapeData {
        SHAPE_KIND kind = SHAPE_KIND_NONE;
        Sphere sphere;
    };

    // A contact as seen from one of the two shapes.
    struct Result {
        bool hit = false;
        float distance = 0.0f;  // between the centres
        Vector3 contact;
        Vector3 push;  // the overlap, along the line from this centre towards the other's
    };

    static void SetShapeData_Cylinder(ShapeData& shape, const Vector3& centre, float r);
    static void SetShapeData_Sphere(ShapeData& shape, const Vector3& centre, float r);

    // True when the boxes overlap or touch on all three axes. Inline and compared four lanes at a
    // time without early outs: the collision pass runs it on every candidate pair, and most pairs
    // fail on an axis that no branch predictor can guess.
    static bool IsAABBHit(const AABB& a, const AABB& b) {
        using F4 = float __attribute__((vector_size(16)));
        using I4 = int __attribute__((vector_size(16)));
        // Bytes 0-15 of a box are min x, y, z and max x; bytes 8-23 are min z and max x, y, z.
        const auto load = [](const AABB& box, size_t offset) {
            F4 lanes;
            std::memcpy(&lanes, reinterpret_cast<const char*>(&box) + offset, sizeof lanes);
            return lanes;
        };
        const F4 aMin = load(a, 0);
        const F4 bMin = load(b, 0);
        const F4 aTop = load(a, 8);
        const F4 bTop = load(b, 8);
        const F4 aMax = __builtin_shufflevector(aTop, aTop, 1, 2, 3, 3);
        const F4 bMax = __builtin_shufflevector(bTop, bTop, 1, 2, 3, 3);
        const I4 ok = (aMin <= bMax) & (bMin <= aMax);
        return ok[0] & ok[1] & ok[2];  // lane 3 compares leftovers
    }

    // Tests two shapes of the same kind; results that are given (not null) receive the contact.
    static bool CalcCollision(const ShapeData& a, const ShapeData& b, Result* resultA, Result* resultB);
    static bool CC_Cylinder(Result* resultA, Result* resultB, const ShapeData& a, const ShapeData& b);
    static bool CC_Sphere(Result* resultA, Result* resultB, const ShapeData& a, const ShapeData& b);
    // Touching spheres count as a contact; two spheres at the same point never do.
    static bool CC_SphereVsSphere(Result* resultA, Result* resultB, const Sphere& a, const Sphere& b);

    // The contact point on sphere 1's side of two overlapping spheres, and their overlap as a vector
    // from centre 1 towards centre 2.
    static void CalcContactPosAndPushVec_Sphere(Vector3& contact, Vector3& push, const Vector3& c1,
                                                const Vector3& c2, float r1, float r2);
};
