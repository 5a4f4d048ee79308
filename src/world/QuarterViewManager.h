#pragma once
// The quarter-view projection: ground positions (cells) to screen positions and drawing depth,
// and back. A fixed orthographic camera looks down at 45 degrees of yaw and about 30 degrees of
// pitch, giving the 2:1 diamond grid. Floor heights are not projected: each floor is drawn in its
// own sub-layer, shifted by the sprite layer.

#include "core/Singleton.h"
#include "math/CMath_ios.h"
#include "math/Matrix.h"
#include "math/Vector.h"

class QuarterViewManager : public Singleton<QuarterViewManager> {
  public:
    // Builds the projection, view and ground matrices.
    bool init();

    // The station map's size in cells (columns, rows).
    void setMapDataSize(const Vector2& size) { mapDataSize_ = size; }
    // One map tile's size in pixels; also sets the ground unit.
    void setTilePixelSize(const Vector2& size);
    // The sprite layer's zoom, used to turn drags into ground vectors.
    void setScale(float scale) { scale_ = scale; }

    const Vector2& getMapDataSize() const { return mapDataSize_; }
    const Vector2& getTilePixelSize() const { return tilePixelSize_; }
    // The length of one cell on the projection plane.
    float getGroundUnit() const { return groundUnit_; }
    float getScale() const { return scale_; }

    // Ground position to the floor sub-layer's screen position (x, y) and depth (z, larger is
    // nearer the viewer). The height is ignored. Inline: every passenger and train is projected
    // every frame.
    void calc(Vector3& out, const Vector3& position) const {
        const Vector3 ground{position.x * groundUnit_, 0.0f, position.z * groundUnit_};
        Vector3 t;
        CMath_ios::matrixTransform(t, viewProjection_, ground);
        out.x = t.x + mapDataSize_.x * tilePixelSize_.x * 0.5f;
        out.y = mapDataSize_.y * tilePixelSize_.y - t.y;
        out.z = kDepthScale * t.z;
    }
    // Screen position to cell coordinates (column, row).
    void calcRev(Vector2& out, const Vector2& screen) const;
    // The exact inverse of calc over the ground: the floor sub-layer's screen position to the
    // ground point (column, row) drawn there, as fractions (a cell's centre is whole).
    void calcGround(Vector2& out, const Vector2& screen) const;
    // A drag on the screen to a vector over the ground, in cells.
    void calcDataVector(Vector2& out, const Vector2& screenDelta) const;
    // The normalised anchor of the whole map at which a cell lies: (0.5, 1) is cell (0, 0).
    void calcMapAnchor(Vector2& out, const Vector2& cell) const;
    void onUpdate() {}

  private:
    friend class Singleton<QuarterViewManager>;
    static constexpr float kDepthScale = -1000.0f;
    QuarterViewManager() = default;

    Vector2 mapDataSize_;
    float groundUnit_ = 0.0f;
    Vector2 tilePixelSize_;
    float scale_ = 1.0f;
    Matrix projection_ = MATRIX_ONE;
    Matrix view_ = MATRIX_ONE;
    Matrix viewProjection_ = MATRIX_ONE;
    Matrix inverseView_ = MATRIX_ONE;
    Matrix groundToMap_ = MATRIX_ONE;
};
