#pragma once
// The direction code of the ground grid: 0 "upper" (0, -1), 1 "right" (1, 0), 2 "down" (0, 1),
// 3 "left" (-1, 0) as (x, z), and 4 for none (also the number of directions).
// A direction's angle t has the vector (-sin t, -cos t).

#include "math/Vector.h"

namespace State {

inline constexpr int SIM_DIR_UPPER = 0;
inline constexpr int SIM_DIR_RIGHT = 1;
inline constexpr int SIM_DIR_DOWN = 2;
inline constexpr int SIM_DIR_LEFT = 3;
inline constexpr int SIM_DIR_NUM = 4;

namespace detail {
struct DirStep {
    int x;
    int z;
};
// Indexed by code; entry 4 is the zero step of "no direction".
inline constexpr DirStep kDirSteps[SIM_DIR_NUM + 1] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {0, 0}};
constexpr bool isDir(int d) { return d >= 0 && d < SIM_DIR_NUM; }
constexpr int stepIndex(int d) { return isDir(d) ? d : SIM_DIR_NUM; }
}  // namespace detail

// The code that v points to: the first of 0..3 within 45 degrees after dropping the height of the
// normalised v (an exact diagonal gets the lower code); 4 for the zero vector or a steep one.
int vector2SimDir(const Vector3& v);
// The same for a ground vector (x, z).
int vector2SimDir(const Vector2& v);

// The opposite direction; 4 stays 4.
int getDirRev(int d);
// The opposite, left and right of a code 0..3.
int getRevDirIndex(int d);
int getDirLeft(int d);
int getDirRight(int d);

// The angle of a code 0..3 (0 for any other).
float getDir(int d);
// The code whose wrapped angle equals the wrapped angle t exactly; 4 for none.
int getRot2SimDir(float t);

// Unit vectors; code 4 (and any unknown code) gives the zero vector.
Vector2 getDirVector(int d);
void simDir2Dir(Vector2& out, int d);
// Inline: every walker steps along one every frame.
inline int getDirX(int d) { return detail::kDirSteps[detail::stepIndex(d)].x; }
inline int getDirZ(int d) { return detail::kDirSteps[detail::stepIndex(d)].z; }
inline Vector3 simDir2Vector(int d) { return {static_cast<float>(getDirX(d)), 0.0f, static_cast<float>(getDirZ(d))}; }
// The sum of two directions' vectors, a diagonal such as (1, -1).
Vector2 getDirSlantVector(int d1, int d2);

}  // namespace State
