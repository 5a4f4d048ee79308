/*
 * Converts between ground cells and screen pixels with matrices that init builds once: calcGround
 * inverts the header's calc, calcRev goes through its own rotate-and-stretch matrix, and
 * calcDataVector turns drags with the inverse view. The map size and tile pixel size must be set
 * before converting, since the offsets and divisors come from them.
 */
#include "world/QuarterViewManager.h"

#include "math/CMath_ios.h"

namespace {

constexpr double kSqrt2 = 1.4142135623730951;
// The camera: about 30 degrees of pitch from this height over a 45-degree diagonal.
constexpr Vector3 kEye{100.0f, 81.71001434326172f, 100.0f};
constexpr float kQuarterTurn = 0.7853982f;  // pi / 4

}  // namespace

bool QuarterViewManager::init() {
    // Bottom 1 and top -1, in this order, turn the y axis over.
    CMath_ios::createOrthoMatrix(projection_, -1.0f, 1.0f, 1.0f, -1.0f, 0.1f, 1000.0f);
    CMath_ios::createViewMatrix(view_, kEye, VECTOR3_ZERO, VECTOR3_AXIS_Y);
    CMath_ios::matrixMultiply(viewProjection_, projection_, view_);
    inverseView_ = view_;
    CMath_ios::matrixInverse(inverseView_);

    Matrix rotate;
    Matrix stretch;
    CMath_ios::matrixRotateY(rotate, kQuarterTurn);
    CMath_ios::matrixScale(stretch, 1.0f, 1.0f, 2.0f);
    CMath_ios::matrixMultiply(groundToMap_, rotate, stretch);
    return true;
}

void QuarterViewManager::setTilePixelSize(const Vector2& size) {
    tilePixelSize_ = size;
    // The diagonal of a square cell spans the tile's width, so its side is half that width times
    // √2: 64 pixels give 32 × 1.414 = 45.25.
    groundUnit_ = static_cast<float>(static_cast<double>(size.x) * 0.5 * kSqrt2);
}

void QuarterViewManager::calcRev(Vector2& out, const Vector2& screen) const {
    const Vector3 v{screen.x - mapDataSize_.x * tilePixelSize_.x * 0.5f, 0.0f,
                    mapDataSize_.y * tilePixelSize_.y * 0.5f - screen.y};
    Vector3 t;
    CMath_ios::matrixTransform(t, groundToMap_, v);
    out.x = t.x / groundUnit_ + (mapDataSize_.x * 0.5f - 1.0f);
    out.y = t.z / groundUnit_ + (mapDataSize_.y * 0.5f - 1.0f);
}

void QuarterViewManager::calcGround(Vector2& out, const Vector2& screen) const {
    // calc is affine over the ground: invert the 2 × 2 map from (column, row) to (x, y).
    Vector3 origin, alongX, alongZ;
    calc(origin, {0, 0, 0});
    calc(alongX, {1, 0, 0});
    calc(alongZ, {0, 0, 1});
    // These are the pixel steps for one column (a, c) and one row (b, d). While no tile size is
    // set the ground unit is 0, the three points coincide and det is 0.
    const float a = alongX.x - origin.x, b = alongZ.x - origin.x;
    const float c = alongX.y - origin.y, d = alongZ.y - origin.y;
    const float det = a * d - b * c;
    if (det == 0.0f) {
        out = VECTOR2_ZERO;
        return;
    }
    const float sx = screen.x - origin.x, sy = screen.y - origin.y;
    out.x = (d * sx - b * sy) / det;
    out.y = (a * sy - c * sx) / det;
}

void QuarterViewManager::calcDataVector(Vector2& out, const Vector2& screenDelta) const {
    const Vector3 a{screenDelta.x * 1.4f / (scale_ * tilePixelSize_.x),
                    screenDelta.y * 2.8f / (scale_ * tilePixelSize_.y), 1.0f};
    const Vector3 b{0.0f, 0.0f, 1.0f};
    Vector3 ta;
    Vector3 tb;
    CMath_ios::matrixTransform(ta, inverseView_, a);
    CMath_ios::matrixTransform(tb, inverseView_, b);
    // Subtracting the second point cancels the inverse view's translation and leaves a pure
    // direction; the minus makes it run against the drag.
    out.x = -(ta.x - tb.x);
    out.y = -(ta.z - tb.z);
}

void QuarterViewManager::calcMapAnchor(Vector2& out, const Vector2& cell) const {
    // On a 10 × 10 map, cell (10, 0) gives (1, 0.5) and cell (10, 10) gives (0.5, 0).
    const float a = cell.y * 0.5f / mapDataSize_.y;
    out.x = cell.x * 0.5f / mapDataSize_.x + 0.5f - a;
    out.y = 1.0f - (a + cell.x * 0.5f / mapDataSize_.x);
}
