#include "math/Liner4Tree.h"

#include <algorithm>
#include <bit>

namespace {

// A position on the finest grid, truncated; positions before the start of the space give 0.
std::uint32_t toGrid(float offset, float unit) {
    const float g = offset / unit;
    if (!(g > 0.0f)) return 0;  // also catches NaN
    if (g >= 65535.0f) return 65535;
    return static_cast<std::uint32_t>(g);
}

}  // namespace

int CTreeList::getCellIndex() const {
    return cell_ ? cell_->getIndex() : -1;
}

CCell::~CCell() {
    while (List* node = head_.getNext()) onRemove(static_cast<CTreeList*>(node));
}

void CCell::push(CTreeList* link) {
    head_.add(link);
    link->cell_ = this;
    countInSubtrees(1);
}

void CCell::onRemove(CTreeList* link) {
    if (link->cell_ != this) return;
    link->unLink();
    link->cell_ = nullptr;
    countInSubtrees(-1);
}

void CCell::countInSubtrees(int delta) {
    CCell* const first = this - index_;
    for (int i = index_;; i = (i - 1) / 4) {
        first[i].linksInSubtree_ += delta;
        if (i == 0) break;
    }
}

bool CLiner4TreeManager::init(int level, float left, float top, float right, float bottom) {
    if (level < 0 || level > MAX_LEVEL) return false;
    pow4_[0] = 1;
    for (int i = 1; i < MAX_LEVEL + 2; ++i) pow4_[i] = pow4_[i - 1] * 4;

    level_ = level;
    cellCount_ = static_cast<int>((pow4_[level + 1] - 1) / 3);
    cells_ = std::make_unique<CCell[]>(static_cast<size_t>(cellCount_));
    for (int i = 0; i < cellCount_; ++i) cells_[static_cast<size_t>(i)].index_ = i;

    left_ = left;
    top_ = top;
    unitWidth_ = (right - left) / static_cast<float>(1 << level);
    unitHeight_ = (bottom - top) / static_cast<float>(1 << level);
    return true;
}

void CLiner4TreeManager::CreateStack(int n) {
    // At least one pair, so that a full list always has room again after a flush.
    const auto entries = static_cast<size_t>(n > 2 ? n : 2);
    pairs_.assign(entries & ~size_t{1}, nullptr);
    pairLength_ = 0;
    stack_ = {};
    stack_.reserve(entries);
}

bool CLiner4TreeManager::regist(float left, float top, float right, float bottom, CTreeList* link) {
    const int cell = getMortonNumber(left, top, right, bottom);
    if (cell < 0 || cell >= cellCount_) return false;
    cells_[static_cast<size_t>(cell)].push(link);
    return true;
}

int CLiner4TreeManager::calcAllCollisionList(CCollisionListener& listener) {
    if (pairs_.empty()) CreateStack(DEFAULT_STACK_ENTRIES);
    listener_ = &listener;
    pairLength_ = 0;
    listed_ = 0;
    stack_.clear();
    if (cellCount_ > 0) getCollisionList(0);
    _flush();
    listener_ = nullptr;
    return listed_;
}

void CLiner4TreeManager::_addPairs(ObjHit* a, ObjHit* const* others, size_t n) {
    // Most pairs of a crowd are a shape with its ancestors: fill them in runs, not one by one.
    while (n > 0) {
        if (pairLength_ == pairs_.size()) _flush();
        const size_t run = std::min(n, (pairs_.size() - pairLength_) / 2);
        ObjHit** out = pairs_.data() + pairLength_;
        for (size_t i = 0; i < run; ++i) {
            out[2 * i] = a;
            out[2 * i + 1] = others[i];
        }
        pairLength_ += 2 * run;
        others += run;
        n -= run;
    }
}

void CLiner4TreeManager::_flush() {
    if (pairLength_ == 0) return;
    listed_ += static_cast<int>(pairLength_);
    listener_->onCollisionList(std::span<ObjHit* const>(pairs_.data(), pairLength_));
    pairLength_ = 0;
}

void CLiner4TreeManager::getCollisionList(int e) {
    CCell& cell = cells_[static_cast<size_t>(e)];
    // Most of the grid is empty: a subtree without links gives no pairs.
    if (cell.linksInSubtree_ == 0) return;
    for (List* a = cell.getFirstObj()->getNext(); a; a = a->getNext()) {
        ObjHit* objA = static_cast<CTreeList*>(a)->getObjHit();
        for (List* b = a->getNext(); b; b = b->getNext()) {
            ObjHit* objB = static_cast<CTreeList*>(b)->getObjHit();
            _addPairs(objA, &objB, 1);
        }
        _addPairs(objA, stack_.data(), stack_.size());
    }

    // Children see this cell's links as ancestors.
    const size_t stackBefore = stack_.size();
    bool pushed = false;
    for (int c = 4 * e + 1; c <= 4 * e + 4 && c < cellCount_; ++c) {
        if (!pushed) {
            for (List* a = cell.getFirstObj()->getNext(); a; a = a->getNext()) {
                stack_.push_back(static_cast<CTreeList*>(a)->getObjHit());
            }
            pushed = true;
        }
        getCollisionList(c);
    }
    stack_.resize(stackBefore);
}

std::uint32_t CLiner4TreeManager::_gridX(float x) const {
    return toGrid(x - left_, unitWidth_);
}

std::uint32_t CLiner4TreeManager::_gridZ(float z) const {
    return toGrid(z - top_, unitHeight_);
}

std::uint32_t CLiner4TreeManager::getPointElem(float x, float z) const {
    return _morton(_gridX(x), _gridZ(z));
}

std::uint32_t CLiner4TreeManager::_morton(std::uint32_t u, std::uint32_t v) {
    return get2DMortonNumber(static_cast<std::uint16_t>(u), static_cast<std::uint16_t>(v)) & 0xFFFFu;
}

int CLiner4TreeManager::getMortonNumber(float left, float top, float right, float bottom) const {
    const std::uint32_t l = _gridX(left);
    const std::uint32_t t = _gridZ(top);
    const std::uint32_t r = _gridX(right);
    const std::uint32_t b = _gridZ(bottom);
    // A corner past the far edges would alias into an unrelated cell of the grid.
    const std::uint32_t side = 1u << level_;
    if (r >= side || b >= side) return -1;

    const std::uint32_t lt = _morton(l, t);
    const std::uint32_t rb = _morton(r, b);
    // h: how many levels above the finest the corners first share a cell, i.e. the highest bit
    // pair (2(i - 1), 2i - 1) in which the corners differ.
    const int h = (std::bit_width(lt ^ rb) + 1) / 2;
    const std::uint32_t number = rb >> (2 * h);
    return static_cast<int>(number + (pow4_[level_ - h] - 1) / 3);
}
