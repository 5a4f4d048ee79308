#pragma once
// A linear quadtree over the ground plane (x, z) that lists the candidate pairs of the collision
// pass. Cells are numbered level by level from the root (cell 0); a box lives in the smallest cell
// that holds it, so two boxes can only touch when their cells lie on one root-to-leaf path.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "math/List.h"

class CCell;
class ObjHit;

// The link that registers one shape in one cell.
class CTreeList : public List {
  public:
    explicit CTreeList(ObjHit* obj = nullptr) : obj_(obj) {}

    // The index of the cell the link is registered in, or -1.
    int getCellIndex() const;
    CCell* getCell() const { return cell_; }
    ObjHit* getObjHit() const { return obj_; }

  private:
    friend class CCell;
    CCell* cell_ = nullptr;
    ObjHit* obj_ = nullptr;
};

// One cell: the links registered in it are chained after its head.
class CCell {
  public:
    CCell() = default;
    CCell(const CCell&) = delete;
    CCell& operator=(const CCell&) = delete;
    // Releases every link still registered, so none keeps pointing at a dead cell.
    ~CCell();

    int getIndex() const { return index_; }
    // Registers the link here, directly after the head.
    void push(CTreeList* link);
    // Unregisters the link when it is registered in this cell.
    void onRemove(CTreeList* link);
    CTreeList* getFirstObj() { return &head_; }

  private:
    friend class CLiner4TreeManager;
    // Adds `delta` to the link count of this cell's subtree here and in every ancestor, which
    // stand before it in the manager's array (the parent of cell i is (i - 1) / 4).
    void countInSubtrees(int delta);

    int index_ = 0;
    int linksInSubtree_ = 0;  // links registered here or in any descendant: 0 lets a listing skip it
    CTreeList head_;
};

// Takes the candidate pairs of a listing, flat: entries 2i and 2i + 1 are the shapes of pair i.
class CCollisionListener {
  public:
    virtual void onCollisionList(std::span<ObjHit* const> entries) = 0;

  protected:
    ~CCollisionListener() = default;
};

class CLiner4TreeManager {
  public:
    static constexpr int MAX_LEVEL = 8;
    // 32768 pairs: a pass over a station's passengers needs one list, a large crowd several.
    static constexpr int DEFAULT_STACK_ENTRIES = 65536;

    // Builds the cells of a tree of `level` levels below the root over the space; false for a level
    // outside 0..8, which keeps the cells there were.
    bool init(int level, float left, float top, float right, float bottom);
    // Allocates the pair list with n entries (a pair takes two) and room for n shapes in the
    // ancestor stack; the first listing allocates the default when this was not called.
    void CreateStack(int n);
    // Registers the link in the smallest cell that holds the box; false when the box lies outside
    // the space.
    bool regist(float left, float top, float right, float bottom, CTreeList* link);
    // Lists every candidate pair, in order, to the listener: the pair list goes to it whenever it
    // is full and once at the end, so a crowd of any size loses no pair and the list stays small
    // enough for the cache. Returns the number of entries listed (twice the number of pairs).
    int calcAllCollisionList(CCollisionListener& listener);

    // Spreads the low 16 bits of n to the even bit positions.
    static constexpr std::uint32_t bitSeparate32(std::uint32_t n) {
        n = (n | n << 8) & 0x00FF00FFu;
        n = (n | n << 4) & 0x0F0F0F0Fu;
        n = (n | n << 2) & 0x33333333u;
        return (n | n << 1) & 0x55555555u;
    }
    // Interleaves x (even bits) and y (odd bits).
    static constexpr std::uint32_t get2DMortonNumber(std::uint16_t x, std::uint16_t y) {
        return bitSeparate32(x) | bitSeparate32(y) << 1;
    }
    // The finest-level Morton number of the cell under a point.
    std::uint32_t getPointElem(float x, float z) const;
    // The cell number of the smallest cell that holds the box, or -1 when the box reaches past the
    // right or bottom edge of the space (positions left of or above the space count as its edge).
    int getMortonNumber(float left, float top, float right, float bottom) const;

    int getLevel() const { return level_; }
    int getCellCount() const { return cellCount_; }
    CCell* getCell(int index) {
        return index >= 0 && index < cellCount_ ? &cells_[static_cast<size_t>(index)] : nullptr;
    }
    float getUnitWidth() const { return unitWidth_; }
    float getUnitHeight() const { return unitHeight_; }

  private:
    void getCollisionList(int e);
    // Pairs a with each of n other shapes.
    void _addPairs(ObjHit* a, ObjHit* const* others, size_t n);
    void _flush();
    std::uint32_t _gridX(float x) const;
    std::uint32_t _gridZ(float z) const;
    // The finest-level Morton number of grid cell (u, v).
    static std::uint32_t _morton(std::uint32_t u, std::uint32_t v);

    std::unique_ptr<CCell[]> cells_;
    std::uint32_t pow4_[MAX_LEVEL + 2] = {};
    float left_ = 0.0f;
    float top_ = 0.0f;
    float unitWidth_ = 0.0f;
    float unitHeight_ = 0.0f;
    int cellCount_ = 0;
    int level_ = 0;
    // The pair list names the shapes rather than their links: the pair tests then read each
    // shape without a detour through its link.
    std::vector<ObjHit*> pairs_;  // fixed size, filled up to pairLength_
    size_t pairLength_ = 0;
    int listed_ = 0;
    CCollisionListener* listener_ = nullptr;
    std::vector<ObjHit*> stack_;  // the shapes of the cells above the one being listed
};
