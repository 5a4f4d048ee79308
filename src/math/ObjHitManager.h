#pragma once
// The collision manager: once per frame it finds every pair of registered shapes that touch and
// reports the contact to both owners. Pairs come from a quadtree over the ground plane, filtered
// by an attribute matrix and by boxes, and are confirmed by exact shape tests.

#include <array>

#include "core/Singleton.h"
#include "math/Liner4Tree.h"
#include "math/List.h"
#include "math/ObjHit.h"

class ObjHitManager : public Singleton<ObjHitManager>, private CCollisionListener {
  public:
    // The space of a station floor with a margin: finest cells of 2.3125 world units.
    static constexpr float DEFAULT_LEFT = -10.0f;
    static constexpr float DEFAULT_TOP = -10.0f;
    static constexpr float DEFAULT_RIGHT = 138.0f;
    static constexpr float DEFAULT_BOTTOM = 138.0f;
    static constexpr int TREE_LEVEL = 6;

    // Sets up the default space.
    bool init();
    virtual ~ObjHitManager() = default;
    // Runs the collision pass when enabled; called once per frame after the objects moved.
    virtual bool onMain();
    virtual bool onDestroy() { return true; }

    // Builds the quadtree over the space (x from left to right, z from top to bottom).
    bool onInit(float left, float top, float right, float bottom);
    // Moves the quadtree to a new space; registered shapes are registered again in it.
    bool resizeBB(float left, float top, float right, float bottom);

    void setEnable(bool enabled) { enabled_ = enabled; }
    bool isEnable() const { return enabled_; }
    // Lets shapes of attributes a and b touch (both ways).
    void setHitAttr(int a, int b, bool on);
    bool isHitAttr(int a, int b) const;

    // Chains the shape in and registers it with its current box; the owner keeps it.
    void addObjHit(ObjHit* shape);
    void removeObjHit(ObjHit* shape);
    // Registers the shape in the cell of its box (x and z), leaving any cell it was in.
    bool registTree(ObjHit* shape);

    // Entries in the last pass's pair list (twice the number of pairs).
    int getCollisionListLength() const { return collisionListLength_; }
    const CLiner4TreeManager& getTree() const { return tree_; }

  private:
    friend class Singleton<ObjHitManager>;
    ObjHitManager() = default;

    void objhitCalc();
    // Tests one batch of candidate pairs, in list order.
    void onCollisionList(std::span<ObjHit* const> entries) override;
    void _unregistTree(ObjHit* shape);

    bool enabled_ = false;
    List head_;
    std::array<std::array<bool, OBJHIT_ATTR_NUM>, OBJHIT_ATTR_NUM> hitAttr_{};
    CLiner4TreeManager tree_;
    int collisionListLength_ = 0;
};
