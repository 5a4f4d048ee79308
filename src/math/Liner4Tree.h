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
    int index_ = 0;
    CTreeList head_;
};

class CLiner4TreeManager {
public:
    static constexpr int MAX_LEVEL = 8;

    // Builds the cells of a tree of `level` levels below the root over the space; false for a level
    // outside 0..8, which keeps the cells there were.
    bool init(int level, float left, float top, float right, float bottom);
    // Sets aside room for n entries in the pair list (a pair takes two) and in the ancestor stack.
    // Both grow when a crowd needs more, so no pair is ever lost.
    void CreateStack(int n);
    // Registers the link in the smallest cell that holds the box; false when the box lies outside
    // the space.
    bool regist(float left, float top, float right, float bottom, CTreeList* link);
    // Lists every candidate pair; returns the number of entries (twice the number of pairs).
    int calcAllCollisionList();
    // The pairs of the last calcAllCollisionList, flat: entries 2i and 2i + 1 form pair i.
    std::span<CTreeList* const> getPairList() const { return pairs_; }

    // Spreads the low 16 bits of n to the even bit positions.
    static std::uint32_t bitSeparate32(std::uint32_t n);
    // Interleaves x (even bits) and y (odd bits).
    static std::uint32_t get2DMortonNumber(std::uint16_t x, std::uint16_t y);
    // The finest-level Morton number of the cell under a point.
    std::uint32_t getPointElem(float x, float z) const;
    // The cell number of the smallest cell that holds the box, or -1 when the box reaches past the
    // right or bottom edge of the space (positions left of or above the space count as its edge).
    int getMortonNumber(float left, float top, float right, float bottom) const;

    int getLevel() const { return level_; }
    int getCellCount() const { return cellCount_; }
    CCell* getCell(int index) { return index >= 0 && index < cellCount_ ? &cells_[static_cast<size_t>(index)] : nullptr; }
    float getUnitWidth() const { return unitWidth_; }
    float getUnitHeight() const { return unitHeight_; }

private:
    void getCollisionList(int e);
    std::uint32_t _gridX(float x) const;
    std::uint32_t _gridZ(float z) const;

    std::unique_ptr<CCell[]> cells_;
    std::uint32_t pow4_[MAX_LEVEL + 2] = {};
    float left_ = 0.0f;
    float top_ = 0.0f;
    float width_ = 0.0f;
    float height_ = 0.0f;
    float unitWidth_ = 0.0f;
    float unitHeight_ = 0.0f;
    int cellCount_ = 0;
    int level_ = 0;
    std::vector<CTreeList*> pairs_;
    std::vector<CTreeList*> stack_;
};
