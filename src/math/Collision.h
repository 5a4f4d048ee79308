#pragma once
// Exact shape tests of the collision pass. Cylinders and spheres are both tested as spheres.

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

    // True when the boxes overlap or touch on all three axes. Inline and without early outs: the
    // collision pass runs it on every candidate pair, and most pairs fail at random axes.
    static bool IsAABBHit(const AABB& a, const AABB& b) {
        using F4 = float __attribute__((vector_size(16)));
        using I4 = int __attribute__((vector_size(16)));
        // Lanes 0-2 hold x, y, z; lane 3 is whatever comes along and is masked out.
        F4 aMin, bMin, aMaxRaw, bMaxRaw;
        __builtin_memcpy(&aMin, &a.min.x, sizeof aMin);
        __builtin_memcpy(&bMin, &b.min.x, sizeof bMin);
        __builtin_memcpy(&aMaxRaw, &a.min.z, sizeof aMaxRaw);
        __builtin_memcpy(&bMaxRaw, &b.min.z, sizeof bMaxRaw);
        const F4 aMax = __builtin_shufflevector(aMaxRaw, aMaxRaw, 1, 2, 3, 3);
        const F4 bMax = __builtin_shufflevector(bMaxRaw, bMaxRaw, 1, 2, 3, 3);
        const I4 ok = (aMin <= bMax) & (bMin <= aMax);
        return ok[0] & ok[1] & ok[2];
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
