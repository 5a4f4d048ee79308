/*
 * Checks the collision tests for round shapes and for axis-aligned boxes. A shape is filled by a
 * SetShapeData call that also sets its kind; CalcCollision then compares two shapes of the same
 * kind and can write a result for each side. The two results share the distance and the contact
 * point, and their push vectors are opposite.
 */
#include <gtest/gtest.h>

#include "math/CMath_ios.h"
#include "math/Collision.h"
#include "support/NearVector.h"

namespace {

using Result = CCollision_ios::Result;
using ShapeData = CCollision_ios::ShapeData;

// With the default radius two shapes touch at centre distances up to 0.05 + 0.05 = 0.1.
ShapeData cylinder(const Vector3& centre, float r = 0.05f) {
    ShapeData shape;
    CCollision_ios::SetShapeData_Cylinder(shape, centre, r);
    return shape;
}

TEST(CollisionTest, PassengerShapesTouchUpToTheSumOfTheirRadii) {
    struct Case {
        Vector3 a, b;
        bool touch;
    };
    // The distance runs over all three axes: (0.07, 0, 0.07) is about 0.099 away and touches,
    // (0.071, 0, 0.071) is about 0.1004 away and does not. Two centres at one point give no
    // direction to push along.
    const Case cases[] = {
        {{0, 0, 0}, {0.1f, 0, 0}, true},                                      // exactly touching
        {{0, 0, 0}, {0.1001f, 0, 0}, false},  {{0, 0, 0}, {0, 0, 0}, false},  // the same point never touches
        {{3, 1, 4}, {3, 1, 4}, false},        {{0, 0, 0}, {0.06f, 0, 0}, true},
        {{0, 0, 0}, {0, 0.08f, 0}, true},  // heights take part in the exact test
        {{0, 0, 0}, {0.07f, 0, 0.07f}, true}, {{0, 0, 0}, {0.071f, 0, 0.071f}, false},
    };
    for (const Case& c : cases) {
        Result ra;
        Result rb;
        const bool hit = CCollision_ios::CalcCollision(cylinder(c.a), cylinder(c.b), &ra, &rb);
        EXPECT_EQ(hit, c.touch) << c.b.x << ", " << c.b.y << ", " << c.b.z;
        EXPECT_EQ(ra.hit, c.touch);
        EXPECT_EQ(rb.hit, c.touch);
    }
}

TEST(CollisionTest, ContactPointAndPushVector) {
    Result ra;
    Result rb;
    ASSERT_TRUE(CCollision_ios::CalcCollision(cylinder({0, 0, 0}), cylinder({0.06f, 0, 0}), &ra, &rb));
    EXPECT_FLOAT_EQ(ra.distance, 0.06f);
    // The overlap is 0.1 - 0.06 = 0.04, and the push in the first shape's result points towards
    // the second shape.
    EXPECT_TRUE(nearVector(ra.push, {0.04f, 0, 0}, 1e-6f));
    EXPECT_TRUE(nearVector(ra.contact, {0.03f, 0, 0}, 1e-6f));
    EXPECT_FLOAT_EQ(rb.distance, 0.06f);
    EXPECT_TRUE(nearVector(rb.push, {-0.04f, 0, 0}, 1e-6f));
    EXPECT_TRUE(nearVector(rb.contact, {0.03f, 0, 0}, 1e-6f));
}

TEST(CollisionTest, ContactWithUnequalRadii) {
    Vector3 contact;
    Vector3 push;
    // The radii 1.5 and 0.5 add up to the distance 2, so the shapes touch without overlap and the
    // push is zero.
    CCollision_ios::CalcContactPosAndPushVec_Sphere(contact, push, {0, 0, 0}, {0, 0, 2}, 1.5f, 0.5f);
    EXPECT_TRUE(nearVector(contact, {0, 0, 1.5f}, 1e-6f));
    EXPECT_TRUE(nearVector(push, {0, 0, 0}, 1e-6f));
    // The contact splits the line between the centres in the ratio of the radii, here 1 to 1, so
    // it lies at 0.5. The overlap is 2 - 1 = 1.
    CCollision_ios::CalcContactPosAndPushVec_Sphere(contact, push, {1, 0, 0}, {0, 0, 0}, 1.0f, 1.0f);
    EXPECT_TRUE(nearVector(contact, {0.5f, 0, 0}, 1e-6f));
    EXPECT_TRUE(nearVector(push, {-1, 0, 0}, 1e-6f));
}

TEST(CollisionTest, OnlyMatchingKindsAreTested) {
    ShapeData sphere;
    CCollision_ios::SetShapeData_Sphere(sphere, {0.05f, 0, 0}, 0.05f);
    EXPECT_EQ(sphere.kind, SHAPE_KIND_SPHERE);
    EXPECT_FALSE(CCollision_ios::CalcCollision(sphere, sphere, nullptr, nullptr));  // same point
    ShapeData other;
    CCollision_ios::SetShapeData_Sphere(other, {0, 0, 0}, 0.05f);
    EXPECT_TRUE(CCollision_ios::CalcCollision(sphere, other, nullptr, nullptr));
    // The centres are 0.05 apart, well within reach, so it is the differing kinds that rule out a
    // hit.
    EXPECT_FALSE(CCollision_ios::CalcCollision(sphere, cylinder({0, 0, 0}), nullptr, nullptr));

    ShapeData none;
    EXPECT_EQ(none.kind, SHAPE_KIND_NONE);
    EXPECT_FALSE(CCollision_ios::CalcCollision(none, none, nullptr, nullptr));
}

TEST(CollisionTest, ResultsAreOptional) {
    Result rb;
    EXPECT_TRUE(CCollision_ios::CalcCollision(cylinder({0, 0, 0}), cylinder({0.05f, 0, 0}), nullptr, &rb));
    EXPECT_TRUE(rb.hit);
    EXPECT_TRUE(nearVector(rb.push, {-0.05f, 0, 0}, 1e-6f));
}

TEST(CollisionTest, BoxesHitWhenTheyOverlapOrTouchOnEveryAxis) {
    const AABB unit{{0, 0, 0}, {1, 1, 1}};
    struct Case {
        AABB other;
        bool hit;
    };
    const Case cases[] = {
        {{{0.5f, 0.5f, 0.5f}, {2, 2, 2}}, true}, {{{1, 0, 0}, {2, 1, 1}}, true},       // touching faces
        {{{1.01f, 0, 0}, {2, 1, 1}}, false},     {{{0, 1.01f, 0}, {1, 2, 1}}, false},  // apart in height only
        {{{0, 0, -2}, {1, 1, -0.01f}}, false},   {{{0.2f, 0.2f, 0.2f}, {0.3f, 0.3f, 0.3f}}, true},  // inside
    };
    for (const Case& c : cases) {
        // Both orders are asked, as the answer must not depend on which box comes first.
        EXPECT_EQ(CCollision_ios::IsAABBHit(unit, c.other), c.hit);
        EXPECT_EQ(CCollision_ios::IsAABBHit(c.other, unit), c.hit);
    }
}

}  // namespace
