/*
 * Lets a test assert that two vectors agree within a tolerance; the 2D form defers to the 3D one.
 */
#pragma once
// Component-wise comparison of vectors with a tolerance, printing both on failure.

#include <gtest/gtest.h>

#include <cmath>

#include "math/Vector.h"

inline ::testing::AssertionResult nearVector(const Vector3& actual, const Vector3& expected,
                                             float tolerance) {
    // The bound is inclusive and applies to each axis, not to the distance. A NaN component fails,
    // since comparing it is false.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << tolerance
           << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

inline ::testing::AssertionResult nearVector(const Vector2& actual, const Vector2& expected,
                                             float tolerance) {
    // Both z values are 0, so only x and y decide; a failure message still prints three
    // components.
    return nearVector(Vector3(actual.x, actual.y, 0.0f), Vector3(expected.x, expected.y, 0.0f), tolerance);
}
