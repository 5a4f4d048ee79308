#pragma once
// The game's small value types: 2- and 3-component vectors, and the constant vectors.

#include "engine/base/Types.h"

// A 2-D point that the engine accepts wherever it takes a point.
class Vector2 : public engine::Vec2 {
  public:
    constexpr Vector2() = default;
    constexpr Vector2(float px, float py) : engine::Vec2(px, py) {}
    constexpr Vector2(const engine::Vec2& v) : engine::Vec2(v) {}  // NOLINT: implicit, as the engine's point
    Vector2(const Vector2&) = default;
    Vector2& operator=(const Vector2&) = default;
    virtual ~Vector2() = default;
};

// World coordinates: x the map column, y the floor level, z the map row.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float px, float py, float pz) : x(px), y(py), z(pz) {}
    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
    constexpr Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
};

// Constant-initialised, so they are ready before any other start-up code reads them.
inline constinit const Vector2 VECTOR2_ZERO{0.0f, 0.0f};
inline constinit const Vector2 VECTOR2_ONE{1.0f, 1.0f};
inline constinit const Vector2 VECTOR2_AXIS_X{1.0f, 0.0f};
inline constinit const Vector2 VECTOR2_AXIS_Y{0.0f, 1.0f};
inline constexpr Vector3 VECTOR3_ZERO{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 VECTOR3_ONE{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 VECTOR3_AXIS_X{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 VECTOR3_AXIS_Y{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 VECTOR3_AXIS_Z{0.0f, 0.0f, 1.0f};
