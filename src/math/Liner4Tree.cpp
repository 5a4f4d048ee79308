#include "math/Liner4Tree.h"

namespace {

// A position on the finest grid, truncated; positions before the start of the space give 0.
std::uint32_t toGrid(float offset, float unit) {
    const float g = offset / unit;
    if (!(g > 0.0f)) return 0;  // also catches NaN
    if (g >= 65535.0f) return 65535;
    return static_cast<std::uint32_t>(g);
}

}  // namespace

int CTreeList::getCellIndex() const { return cell_ ? cell_->getIndex() : -1; }

CCell::~CCell() {
    while (List* node = head_.getNext()) onRemove(static_cast<CTreeList*>(node));
}

void CCell::push(CTreeList* link) {
    head_.add(link);
    link->cell_ = this;
}

void CCell::onRemove(CTreeList* link) {
    if (link->cell_ != this) return;
    link->unLink();
    link->cell_ = nullptr;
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
    width_ = right - left;
    height_ = bottom - top;
    unitWidth_ = width_ / static_cast<float>(1 << level);
    unitHeight_ = height_ / static_cast<float>(1 << level);
    return true;
}

void CLiner4TreeManager::CreateStack(int n) {
    const auto entries = static_cast<size_t>(n > 0 ? n : 0);
    pairs_ = {};
    stack_ = {};
    pairs_.reserve(entries);
    stack_.reserve(entries);
}

bool CLiner4TreeManager::regist(float left, float top, float right, float bottom, CTreeList* link) {
    const int cell = getMortonNumber(left, top, right, bottom);
    if (cell < 0 || cell >= cellCount_) return false;
    cells_[static_cast<size_t>(cell)].push(link);
    return true;
}

int CLiner4TreeManager::calcAllCollisionList() {
    pairs_.clear();
    stack_.clear();
    if (cellCount_ > 0) getCollisionList(0);
    return static_cast<int>(pairs_.size());
}

void CLiner4TreeManager::getCollisionList(int e) {
    CCell& cell = cells_[static_cast<size_t>(e)];
    for (List* a = cell.getFirstObj()->getNext(); a; a = a->getNext()) {
        auto* linkA = static_cast<CTreeList*>(a);
        for (List* b = a->getNext(); b; b = b->getNext()) {
            pairs_.push_back(linkA);
            pairs_.push_back(static_cast<CTreeList*>(b));
        }
        for (CTreeList* ancestor : stack_) {
            pairs_.push_back(linkA);
            pairs_.push_back(ancestor);
        }
    }

    // Children see this cell's links as ancestors.
    const size_t stackBefore = stack_.size();
    bool pushed = false;
    for (int c = 4 * e + 1; c <= 4 * e + 4 && c < cellCount_; ++c) {
        if (!pushed) {
            for (List* a = cell.getFirstObj()->getNext(); a; a = a->getNext()) {
                stack_.push_back(static_cast<CTreeList*>(a));
            }
            pushed = true;
        }
        getCollisionList(c);
    }
    stack_.resize(stackBefore);
}

std::uint32_t CLiner4TreeManager::bitSeparate32(std::uint32_t n) {
    n = (n | n << 8) & 0x00FF00FFu;
    n = (n | n << 4) & 0x0F0F0F0Fu;
    n = (n | n << 2) & 0x33333333u;
    return (n | n << 1) & 0x55555555u;
}

std::uint32_t CLiner4TreeManager::get2DMortonNumber(std::uint16_t x, std::uint16_t y) {
    return bitSeparate32(x) | bitSeparate32(y) << 1;
}

std::uint32_t CLiner4TreeManager::_gridX(float x) const { return toGrid(x - left_, unitWidth_); }

std::uint32_t CLiner4TreeManager::_gridZ(float z) const { return toGrid(z - top_, unitHeight_); }

std::uint32_t CLiner4TreeManager::getPointElem(float x, float z) const {
    return get2DMortonNumber(static_cast<std::uint16_t>(_gridX(x)), static_cast<std::uint16_t>(_gridZ(z))) &
           0xFFFFu;
}

int CLiner4TreeManager::getMortonNumber(float left, float top, float right, float bottom) const {
    // A corner past the far edges would alias into an unrelated cell of the grid.
    const std::uint32_t side = 1u << level_;
    if (_gridX(right) >= side || _gridZ(bottom) >= side) return -1;

    const std::uint32_t lt = getPointElem(left, top);
    const std::uint32_t rb = getPointElem(right, bottom);
    const std::uint32_t d = lt ^ rb;
    // h: how many levels above the finest the two corners first share a cell.
    int h = 0;
    for (int i = 1; i <= level_; ++i) {
        if ((d >> (2 * (i - 1))) & 3u) h = i;
    }
    const std::uint32_t number = rb >> (2 * h);
    return static_cast<int>(number + (pow4_[level_ - h] - 1) / 3);
}
